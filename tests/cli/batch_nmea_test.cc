// nmea on many files: --check on good, bad, lowercase and missing checksums, in place, diff and
// exit statuses. The real binary on temporary folders.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/run_program.h"

namespace ostrelvane {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::ProgramResult;
using testing::readFileBytes;
using testing::TemporaryFolder;
using testing::writeFileBytes;

// Runs the built binary with the temporary folder as working directory, so files are named
// relative to it and appear that way in the output.
class BatchNmea : public ::testing::Test {
protected:
    ProgramResult run(const std::vector<std::string>& args, const std::string& input = {}) {
        return testing::runProgram(OSTRELVANE_CLI, args, folder_.path(), input);
    }
    std::string put(const std::string& name, const std::string& bytes) {
        writeFileBytes(folder_ / name, bytes);
        return name;
    }
    std::string read(const std::string& name) { return readFileBytes(folder_ / name); }

    TemporaryFolder folder_;
};

struct CheckCase {
    const char* name;
    std::string log;
    std::string listed;  // the lines --check prints for the file "log"
    // Expected exit status: 1 when any line is listed, 0 otherwise.
    int exitStatus;
};

// Test names say enough; without this ctest lists the bytes of each case.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class BatchNmeaCheck : public BatchNmea, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BatchNmeaCheck, ListsMissingAndWrongChecksumsAndWritesNothing) {
    const CheckCase& c = GetParam();
    put("log", c.log);
    const ProgramResult r = run({"nmea", "--check", "log"});
    EXPECT_EQ(c.exitStatus, r.exitStatus) << describe(r);
    EXPECT_EQ(c.listed, r.out);
    // --check must leave the file byte for byte as it was.
    EXPECT_EQ(c.log, read("log"));
}

// Lowercase hex digits count as correct, and the last line may lack a break. A wrong checksum is
// shown as everything after the first '*'. A line with no '*', or nothing after it, is listed as
// having no checksum. Lines too short to sum are passed over without a listing.
INSTANTIATE_TEST_SUITE_P(
    Checks, BatchNmeaCheck,
    ::testing::Values(
        CheckCase{"Good", "$GPGGA,1*4B\r\n$GPRMC,A*26\n", "", 0},
        CheckCase{"Lowercase", "$GPGGA,1*4b\n$AB*03", "", 0},
        CheckCase{"Bad", "$GPGGA,1*4B\n$GPGGA,1*00\n$AB*CD*EF\n", "log:2: found 00, expected 4B\nlog:3: found CD*EF, expected 03\n", 1},
        CheckCase{"Missing", "$GPGGA,1\r$GPGGA,1*\r\n$GPRMC,A*26",
                  "log:1: found no checksum, expected 4B\nlog:2: found no checksum, expected 4B\n", 1},
        CheckCase{"TooShortIsNotListed", "$A\n$AB*03\n", "", 0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(BatchNmea, CheckNumbersLinesAcrossFilesBlocksAndStandardInput) {
    std::string big;
    for (int i = 0; i < 60000; ++i) big += i == 45000 ? "$GPGGA,1*00\n" : "$GPGGA,1*4B\n";
    put("big.nmea", big);
    put("small.nmea", "$AB*00\n");
    const ProgramResult r = run({"nmea", "--check", "-j", "3", "small.nmea", "big.nmea", "-"}, "\n$AB*FF\n");
    EXPECT_EQ(1, r.exitStatus) << describe(r);
    EXPECT_EQ("small.nmea:1: found 00, expected 03\nbig.nmea:45001: found 00, expected 4B\n"
              "standard input:2: found FF, expected 03\n",
              r.out);
}

TEST_F(BatchNmea, CheckWithAnotherIdentifier) {
    // With --id !AI, lines starting with '!AI' are checked the same way as '$' lines.
    put("ais", "!AIVDM,1*42\n!AIVDM,1*4A\n");
    const ProgramResult r = run({"nmea", "--check", "--id", "!AI", "ais"});
    EXPECT_EQ(1, r.exitStatus);
    EXPECT_EQ("ais:2: found 4A, expected 42\n", r.out);
}

TEST_F(BatchNmea, InPlaceConvertsAndLeavesConvertedFilesAlone) {
    put("a.nmea", "$GPGGA,1*00\r\nGPRMC,A\n");
    put("b.nmea", "$GPGGA,1*4B\n");
    const auto before = fs::last_write_time(folder_ / "b.nmea");
    // a.nmea gets its checksum corrected and '$' added to its second line, and its CR LF is kept.
    // b.nmea is already right, so an unchanged modification time shows it was not rewritten.
    const ProgramResult r = run({"nmea", "-i", "a.nmea", "b.nmea"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("$GPGGA,1*4B\r\n$GPRMC,A*26\n", read("a.nmea"));
    EXPECT_EQ(before, fs::last_write_time(folder_ / "b.nmea"));
}

TEST_F(BatchNmea, DiffAndCrlf) {
    put("a.nmea", "$GPGGA,1*00\n$GPGGA,1*4B\n");
    const ProgramResult r = run({"nmea", "--diff", "a.nmea"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    // One hunk covers both lines; only the first changes and the second is context.
    EXPECT_EQ("--- a.nmea\n+++ a.nmea\n@@ -1,2 +1,2 @@\n-$GPGGA,1*00\n+$GPGGA,1*4B\n $GPGGA,1*4B\n", r.out);
    // --crlf without -i prints the converted text with every line ending in CR LF.
    const ProgramResult crlf = run({"nmea", "--crlf", "a.nmea"});
    EXPECT_EQ("$GPGGA,1*4B\r\n$GPGGA,1*4B\r\n", crlf.out);
}

TEST_F(BatchNmea, ExitStatuses) {
    put("good.nmea", "$GPGGA,1*4B\n");
    // A missing file gives 1 while the others are still handled. Combining --check with --diff or
    // --crlf, -i with standard input, or a negative job count are usage errors and give 2.
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
    } cases[] = {
        {{"nmea", "good.nmea", "good.nmea"}, 0},
        {{"nmea", "good.nmea", "missing.nmea"}, 1},
        {{"nmea", "--check", "good.nmea", "missing.nmea"}, 1},
        {{"nmea", "--check", "--diff", "good.nmea"}, 2},
        {{"nmea", "--check", "--crlf", "good.nmea"}, 2},
        {{"nmea", "-i", "-"}, 2},
        {{"nmea", "--jobs", "-1", "good.nmea"}, 2},
    };
    for (const Case& c : cases) {
        const ProgramResult r = run(c.args);
        EXPECT_EQ(c.exitStatus, r.exitStatus) << describe(r);
    }
}

}  // namespace
}  // namespace ostrelvane
