// The real ostrelvane-cli binary on temporary files.

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/cli/run_program.h"

namespace ostrelvane {
namespace {

using testing::describe;
using testing::ProgramResult;
using testing::TemporaryFolder;
using testing::writeFileBytes;

class Cli : public ::testing::Test {
protected:
    ProgramResult run(const std::vector<std::string>& args, const std::string& input = {}) {
        return testing::runProgram(OSTRELVANE_CLI, args, folder_.path(), input);
    }
    // Returns the full path, so arguments and error messages carry the folder's absolute name.
    std::string file(const std::string& name, const std::string& bytes) {
        writeFileBytes(folder_ / name, bytes);
        return (folder_ / name).string();
    }
    TemporaryFolder folder_;
};

struct WashCase {
    const char* name;
    std::string script;
    std::string input;
    std::string expected;
};

class CliWash : public Cli, public ::testing::WithParamInterface<WashCase> {};

// Each case runs once on a named file and once on standard input, and both must give the same
// bytes.
TEST_P(CliWash, KeepsEveryLineEnd) {
    const WashCase& c = GetParam();
    const std::string script = file("script.txt", c.script);
    const ProgramResult fromFile = run({"wash", script, file("input.txt", c.input)});
    EXPECT_EQ(0, fromFile.exitStatus) << describe(fromFile);
    EXPECT_EQ(c.expected, fromFile.out);
    const ProgramResult fromStdin = run({"wash", script}, c.input);
    EXPECT_EQ(c.expected, fromStdin.out) << describe(fromStdin);
}

// Script lines may end in CR. The odd last line 'c' has no replacement, and 'abc' ending as 'aB'
// shows its matches are removed. Inputs with NUL are built with an explicit length so the literal
// is not cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Wash, CliWash,
    ::testing::Values(
        WashCase{"MixedLineEnds", "1\n2\n", "a1\r\nb1\nc1\rd1", "a2\r\nb2\nc2\rd2"},
        WashCase{"FinalBreakKept", "1\n2\n", "a1\nb1\n", "a2\nb2\n"},
        WashCase{"NothingChangesGivesTheBytesBack", "zz\ny\n",
                 std::string("\xC4\0\xFF\r\n\r\r\n x\t", 10), std::string("\xC4\0\xFF\r\n\r\r\n x\t", 10)},
        WashCase{"ScriptWithCrBreaksAndOddLine", "b\rB\rc", "abc\ncab\n", "aB\naB\n"},
        WashCase{"EmptyLinesStay", "a\nb\n", "\n\na\n", "\n\nb\n"},
        WashCase{"EmptyInput", "a\nb\n", "", ""}),
    [](const ::testing::TestParamInfo<WashCase>& info) { return std::string(info.param.name); });

TEST_F(Cli, WashReportGoesToStandardError) {
    // The script uses CR LF breaks, which still split it into the pairs 'two' to '2' and '2' to
    // 'II'.
    const ProgramResult r =
        run({"wash", "--report", file("s.txt", "two\r\n2\r\n2\r\nII\r\n"), file("t.txt", "one two\ntwo")});
    EXPECT_EQ(0, r.exitStatus);
    EXPECT_EQ("one II\nII", r.out);
    // Without -i and with a single input, the report has no file heading.
    EXPECT_EQ(" Wash List\n ========\n \n done  String 'two' : 2 replaced\n"
              " done  String '2' : 2 replaced\n \n old text length  : 6\n new text length: 8\n"
              " \n \n Wash process ready. \n",
              r.err);
}

TEST_F(Cli, WashAcrossBlocksMatchesTheWholeText) {
    // More than one read block, with a CR LF placed around the block size.
    std::string text;
    // About 3 MB of rows, two of every three ending in CR LF, so some CR LF falls around a block
    // boundary.
    for (int i = 0; text.size() < 3'000'000; ++i) text += "row " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    std::string expected;
    // Builds the expected text by replacing each 'row' with 'line' in one pass over the whole
    // string, independent of how the program splits it into blocks.
    for (std::size_t at = 0;;) {
        const auto hit = text.find("row", at);
        expected += text.substr(at, hit == std::string::npos ? std::string::npos : hit - at);
        if (hit == std::string::npos) break;
        expected += "line";
        at = hit + 3;
    }
    const ProgramResult r = run({"wash", "--report", file("s.txt", "row\nline\n"), file("t.txt", text)});
    EXPECT_EQ(0, r.exitStatus);
    // EXPECT_TRUE keeps a failure from printing megabytes.
    EXPECT_TRUE(expected == r.out) << "output differs from the expected wash";
    EXPECT_NE(std::string::npos, r.err.find(" replaced\n"));
}

TEST_F(Cli, NmeaConvertsWithTheIdentifier) {
    const std::string input = file("log.nmea", "$GPGGA,1*00\r\nGPRMC,A\n");
    // With the default identifier '$', a line lacking it gets it added, existing checksums are
    // recomputed, and CR LF is kept.
    ProgramResult r = run({"nmea", input});
    EXPECT_EQ(0, r.exitStatus);
    EXPECT_EQ("$GPGGA,1*4B\r\n$GPRMC,A*26\n", r.out);
    EXPECT_EQ("", r.err);

    // An empty identifier adds nothing, so 'GPRMC,A' stays without '$', and the '$' line gets a
    // different checksum than with the default.
    r = run({"nmea", "--id", "", input});
    EXPECT_EQ("$GPGGA,1*6F\r\nGPRMC,A*26\n", r.out);

    // The input has no final break, and none is added to the output.
    r = run({"nmea", "--id=!AI"}, "!AIVDM,1*00");
    EXPECT_EQ("!AIVDM,1*42", r.out);
}

TEST_F(Cli, NmeaTooShortOrEmptyInputGivesTheMessageAndStillSucceeds) {
    const std::string message = "Calculation was not possible for some lines.\nMinimum length are two characters.\n";
    // '$A' is too short for a checksum and passes through as it is. The message goes to standard
    // error, yet the exit status stays 0, and the same message appears for empty input.
    ProgramResult r = run({"nmea"}, "$AB*00\n$A\n");
    EXPECT_EQ(0, r.exitStatus);
    EXPECT_EQ("$AB*03\n$A\n", r.out);
    EXPECT_EQ(message, r.err);
    r = run({"nmea"}, "");
    EXPECT_EQ(0, r.exitStatus);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(message, r.err);
}

TEST_F(Cli, UnreadableArgumentsFailWithThePathAndTheReason) {
    const std::string script = file("s.txt", "a\nb\n");
    std::filesystem::create_directory(folder_ / "folder");
    const std::string missing = (folder_ / "missing.txt").string();
    const std::string folder = (folder_ / "folder").string();
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"wash", missing, script}, missing + ": No such file or directory"},
        {{"wash", script, missing}, missing + ": No such file or directory"},
        {{"wash", folder, script}, folder + ": Is a directory"},
        {{"wash", script, folder}, folder + ": Is a directory"},
        {{"nmea", folder}, folder + ": Is a directory"},
        {{"nmea", missing}, missing + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        // Every case is given standard input, but the unreadable path must still fail with 1 and
        // print nothing on standard output, whichever argument position it holds.
        const ProgramResult r = run(c.args, "a\n");
        EXPECT_EQ(1, r.exitStatus) << describe(r);
        EXPECT_EQ("", r.out);
        EXPECT_EQ("ostrelvane-cli: " + c.error + "\n", r.err);
    }
}

TEST_F(Cli, UnreadableFileFails) {
    // root reads files regardless of permission bits.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    const std::string locked = file("locked.txt", "a\n");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const ProgramResult r = run({"wash", file("s.txt", "a\nb\n"), locked});
    EXPECT_EQ(1, r.exitStatus);
    EXPECT_EQ("ostrelvane-cli: " + locked + ": Permission denied\n", r.err);
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
    // The cases are no arguments, an unknown command, wash without a script, an unknown option,
    // --in-place on standard input, --check with -i, and --id without a value.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"rinse"}, {"wash"}, {"wash", "--bogus", "s"}, {"wash", "--in-place", "s"},
        {"nmea", "--check", "-i", "a"}, {"nmea", "--id"},
    };
    for (const auto& args : cases) {
        const ProgramResult r = run(args);
        EXPECT_EQ(2, r.exitStatus) << describe(r);
        EXPECT_EQ("", r.out);
        EXPECT_NE(std::string::npos, r.err.find("Usage: ostrelvane-cli wash")) << describe(r);
    }
}

TEST_F(Cli, HelpAndVersion) {
    ProgramResult r = run({"--help"});
    EXPECT_EQ(0, r.exitStatus);
    // The help text must start with the wash usage line, and 'wash --help' must print the same
    // text.
    EXPECT_EQ(0u, r.out.find("Usage: ostrelvane-cli wash [--report] SCRIPT [FILE]\n"));
    EXPECT_EQ(r.out, run({"wash", "--help"}).out);
    r = run({"--version"});
    EXPECT_EQ(0, r.exitStatus);
    EXPECT_EQ("0.6.0\n", r.out);
}

}  // namespace
}  // namespace ostrelvane
