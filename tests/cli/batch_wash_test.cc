// wash on many files: in place, folders, filters, diff, dry run, reports, exit statuses, failing
// files among good ones, line ends and threads. The real binary on temporary folders.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "tests/cli/run_program.h"

namespace ostrelvane {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::ProgramResult;
using testing::readFileBytes;
using testing::TemporaryFolder;
using testing::writeFileBytes;

// Every test starts with script.txt holding one pair, 'cat' to 'dog'; the lines of a script
// alternate between a search text and its replacement.
class BatchWash : public ::testing::Test {
protected:
    void SetUp() override { put("script.txt", "cat\ndog\n"); }

    ProgramResult run(const std::vector<std::string>& args, const std::string& input = {}) {
        return testing::runProgram(OSTRELVANE_CLI, args, folder_.path(), input);
    }
    // Writes a file under the temporary folder (creating folders) and returns its relative path.
    std::string put(const std::string& name, const std::string& bytes) {
        fs::create_directories((folder_ / name).parent_path());
        writeFileBytes(folder_ / name, bytes);
        return name;
    }
    std::string read(const std::string& name) { return readFileBytes(folder_ / name); }
    fs::file_time_type timeOf(const std::string& name) { return fs::last_write_time(folder_ / name); }
    // Sets the time two days back, so a rewrite during the test would move it to now and the
    // timestamp comparison catches it even with coarse file time resolution.
    void makeOld(const std::string& name) {
        fs::last_write_time(folder_ / name, fs::file_time_type::clock::now() - std::chrono::hours(48));
    }

    TemporaryFolder folder_;
};

TEST_F(BatchWash, InPlaceReplacesChangedFilesKeepsPermissionsAndLeavesOthersAlone) {
    // a.txt mixes LF, CR LF and a missing final break, which must all survive. run.sh carries exec
    // bits, whose loss would show after replacement.
    put("a.txt", "a cat\nno\r\nthe cat");
    put("b.txt", "nothing here\n");
    put("run.sh", "echo cat\n");
    fs::permissions(folder_ / "a.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::permissions(folder_ / "run.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
    makeOld("b.txt");
    const auto before = timeOf("b.txt");

    const ProgramResult r = run({"wash", "-i", "script.txt", "a.txt", "b.txt", "run.sh"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("a dog\nno\r\nthe dog", read("a.txt"));
    EXPECT_EQ("echo dog\n", read("run.sh"));
    EXPECT_EQ("nothing here\n", read("b.txt"));
    EXPECT_EQ(before, timeOf("b.txt")) << "an unchanged file must not be rewritten";
    // Permissions are compared exactly, so the replaced file must carry the mode bits of the file
    // it stands in for.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
              fs::status(folder_ / "a.txt").permissions());
    EXPECT_EQ(fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec,
              fs::status(folder_ / "run.sh").permissions());
    // No file whose name starts with '.ostrelvane' may remain in the folder once the run ends.
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".ostrelvane")) << "temporary file left behind";
    }
}

TEST_F(BatchWash, InPlaceFollowsASymbolicLinkAndWashesItsTargetOnce) {
    // "cat" -> "cat cat" would show a second wash of the same file. The link is replaced
    // through before the file is reached under its own name (one thread), or while it is
    // (several).
    put("double.txt", "cat\ncat cat\n");
    fs::create_symlink("real.txt", folder_ / "link.txt");
    for (const std::string jobs : {"1", "4"}) {
        // real.txt is rewritten each round, so both job counts start from 'one cat'.
        put("real.txt", "one cat\n");
        const ProgramResult r = run({"wash", "--in-place", "-j", jobs, "double.txt", "link.txt", "real.txt", "./link.txt"});
        EXPECT_EQ(0, r.exitStatus) << describe(r);
        // The link must stay a link to the same relative name rather than being replaced by a
        // regular file.
        EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
        EXPECT_EQ("real.txt", fs::read_symlink(folder_ / "link.txt").string());
        EXPECT_EQ("one cat cat\n", read("real.txt")) << "-j " << jobs;
    }
}

// Without -i, each input's result is written to standard output in argument order, with '-' taking
// the given input at its place. 3.txt lacks a final break and still lacks it afterwards.
TEST_F(BatchWash, SeveralFilesWithoutInPlaceGoToStandardOutputInOrder) {
    put("1.txt", "cat\n");
    put("2.txt", "no\n");
    put("3.txt", "cat");
    const ProgramResult r = run({"wash", "script.txt", "1.txt", "2.txt", "-", "3.txt"}, "stdin cat\n");
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("dog\nno\nstdin dog\ndog", r.out);
    EXPECT_EQ("cat\n", read("1.txt"));
}

struct WalkCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> changed;  // the files that get washed, all others stay
};

// Test names say enough; without this ctest lists the bytes of each case.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class BatchWashWalk : public BatchWash, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(BatchWashWalk, ChangesExactlyTheTakenFiles) {
    // bin.dat has NUL bytes right after 'cat', while late-zero.txt has one only after 9003 bytes.
    // Lengths are given because the literals hold NULs.
    const std::map<std::string, std::string> files = {
        {"tree/a.txt", "cat\n"},         {"tree/b.md", "cat\n"},
        {"tree/sub/c.txt", "cat\n"},     {"tree/sub/deep/d.txt", "cat\n"},
        {"tree/.hidden.txt", "cat\n"},   {"tree/.git/e.txt", "cat\n"},
        {"tree/bin.dat", std::string("cat\0\1\2\n", 7)},
        {"tree/late-zero.txt", std::string(9000, 'x') + "cat" + std::string(1, '\0') + "\n"},
        {"tree/build/f.txt", "cat\n"},
    };
    for (const auto& [name, bytes] : files) put(name, bytes);
    // The link inside the tree points at a.txt. In IncludeAndExclude it matches '*.txt' while
    // a.txt is excluded, so a.txt staying unchanged there shows the walk does not wash through
    // links.
    fs::create_symlink(folder_ / "tree/a.txt", folder_ / "tree/sub/link.txt");

    std::vector<std::string> args = {"wash", "-i", "-r"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    // Options come before the script, and the tree folder is the only file argument, so -r walks
    // it.
    args.insert(args.end(), {"script.txt", "tree"});
    const ProgramResult r = run(args);
    ASSERT_EQ(0, r.exitStatus) << describe(r);
    const auto& changed = GetParam().changed;
    for (const auto& [name, bytes] : files) {
        const bool expectChange = std::find(changed.begin(), changed.end(), name) != changed.end();
        // A file counts as washed exactly when its bytes differ, since every file holds 'cat'.
        EXPECT_EQ(expectChange, read(name) != bytes) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder_ / "tree/sub/link.txt"));
}

// By default the walk skips names starting with '.', everything under such a folder, and files
// with an early NUL; a late NUL does not count. Includes match file names only, and any one
// suffices. Excludes drop matching files and whole folders. With both, a file is taken only if it
// passes both.
INSTANTIATE_TEST_SUITE_P(
    Walk, BatchWashWalk,
    ::testing::Values(
        WalkCase{"HiddenAndBinarySkipped", {},
                 {"tree/a.txt", "tree/b.md", "tree/sub/c.txt", "tree/sub/deep/d.txt", "tree/late-zero.txt",
                  "tree/build/f.txt"}},
        WalkCase{"BinaryTaken", {"--binary"},
                 {"tree/a.txt", "tree/b.md", "tree/sub/c.txt", "tree/sub/deep/d.txt", "tree/late-zero.txt",
                  "tree/build/f.txt", "tree/bin.dat"}},
        WalkCase{"Include", {"--include", "*.txt"},
                 {"tree/a.txt", "tree/sub/c.txt", "tree/sub/deep/d.txt", "tree/late-zero.txt", "tree/build/f.txt"}},
        WalkCase{"TwoIncludes", {"--include", "*.md", "--include=c.*"}, {"tree/b.md", "tree/sub/c.txt"}},
        WalkCase{"ExcludeFilesAndFolders", {"--exclude", "*.md", "--exclude", "build", "--exclude", "deep"},
                 {"tree/a.txt", "tree/sub/c.txt", "tree/late-zero.txt"}},
        WalkCase{"IncludeAndExclude", {"--include", "*.txt", "--exclude", "a.*"},
                 {"tree/sub/c.txt", "tree/sub/deep/d.txt", "tree/late-zero.txt", "tree/build/f.txt"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Files named on the command line bypass the hidden, binary and --include filters that apply
// during the -r walk.
TEST_F(BatchWash, NamedFilesAreTakenEvenWhenHiddenOrBinary) {
    put(".hidden", "cat\n");
    put("bin", std::string("cat\0\n", 5));
    const ProgramResult r = run({"wash", "-i", "-r", "--include", "*.none", "script.txt", ".hidden", "bin"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("dog\n", read(".hidden"));
    EXPECT_EQ(std::string("dog\0\n", 5), read("bin"));
}

TEST_F(BatchWash, DiffShowsHunksWithContextAndWritesNothing) {
    std::string text;
    for (int i = 1; i <= 20; ++i) text += (i == 2 || i == 5 || i == 16 ? "cat " : "line ") + std::to_string(i) + "\n";
    text += "last cat";
    put("t.txt", text);
    put("same.txt", "no match\n");
    makeOld("t.txt");
    const auto before = timeOf("t.txt");
    // Even with -i, --diff writes nothing. same.txt prints nothing since it would not change.
    const ProgramResult r = run({"wash", "--diff", "-i", "script.txt", "same.txt", "t.txt"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ(
        "--- t.txt\n+++ t.txt\n"
        "@@ -1,8 +1,8 @@\n line 1\n-cat 2\n+dog 2\n line 3\n line 4\n-cat 5\n+dog 5\n line 6\n line 7\n line 8\n"
        "@@ -13,9 +13,9 @@\n line 13\n line 14\n line 15\n-cat 16\n+dog 16\n line 17\n line 18\n line 19\n"
        " line 20\n-last cat\n\\ No newline at end of file\n+last dog\n\\ No newline at end of file\n",
        r.out);
    EXPECT_EQ(text, read("t.txt"));
    EXPECT_EQ(before, timeOf("t.txt"));
}

TEST_F(BatchWash, DiffOfCrlfShowsEveryChangedLineEnd) {
    put("t.txt", "a\nb\r\nc");
    // The script matches nothing here, so the diff shows only the line end change. 'a' gains a CR,
    // while 'b' already ends in CR LF and 'c' has no break, so both stay as they are.
    const ProgramResult r = run({"wash", "--diff", "--crlf", "script.txt", "t.txt"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("--- t.txt\n+++ t.txt\n@@ -1,3 +1,3 @@\n-a\n+a\r\n b\r\n c\n\\ No newline at end of file\n", r.out);
}

TEST_F(BatchWash, DiffAndDryRunOfStandardInput) {
    ProgramResult r = run({"wash", "--diff", "script.txt"}, "a cat\n");
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    // With one line on each side, the hunk header leaves out the counts.
    EXPECT_EQ("--- standard input\n+++ standard input\n@@ -1 +1 @@\n-a cat\n+a dog\n", r.out);
    r = run({"wash", "--dry-run", "script.txt", "-"}, "a cat\n");
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("standard input: would be changed\n", r.out);
}

TEST_F(BatchWash, InPlaceRefusesWhatIsNoRegularFile) {
    // /dev/null exists but is not a regular file, so -i refuses it and the run exits with 1.
    const ProgramResult r = run({"wash", "-i", "script.txt", "/dev/null"});
    EXPECT_EQ(1, r.exitStatus) << describe(r);
    EXPECT_EQ("ostrelvane-cli: /dev/null: not a regular file\n", r.err);
}

TEST_F(BatchWash, DryRunNamesTheFilesThatWouldChangeAndWritesNothing) {
    put("a.txt", "cat\n");
    put("b.txt", "dog\n");
    put("c.txt", "x cat x\n");
    makeOld("a.txt");
    const auto before = timeOf("a.txt");
    // With --dry-run the report goes to standard error even though -i is given. The total counts
    // all three files, including b.txt, which would not change.
    const ProgramResult r = run({"wash", "-i", "--dry-run", "--report", "script.txt", "a.txt", "b.txt", "c.txt"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("a.txt: would be changed\nc.txt: would be changed\n", r.out);
    EXPECT_NE(std::string::npos, r.err.find("==> total of 3 files <==\n")) << "the report goes to standard error";
    EXPECT_EQ("cat\n", read("a.txt"));
    EXPECT_EQ(before, timeOf("a.txt"));
}

TEST_F(BatchWash, ReportPerFileAndTotalGoesToStandardOutputInPlace) {
    // Two pairs, 'two' to '2' then '2' to 'II', so text produced by the first pair is caught by
    // the second: 'one two\ntwo' ends as 'one II\nII' with 2 and 2 replaced. The total block adds
    // the per-file numbers: 2+1 and 2+2 replacements, lengths 6+3 and 8+5.
    put("script.txt", "two\n2\n2\nII\n");
    put("a.txt", "one two\ntwo");
    put("b.txt", "2 two\n");
    const ProgramResult r = run({"wash", "-i", "--report", "script.txt", "a.txt", "b.txt"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    // With -i, the per-file and total reports go to standard output and standard error stays
    // empty.
    EXPECT_EQ("", r.err);
    EXPECT_EQ(
        "==> a.txt <==\n Wash List\n ========\n \n done  String 'two' : 2 replaced\n"
        " done  String '2' : 2 replaced\n \n old text length  : 6\n new text length: 8\n \n \n Wash process ready. \n"
        "==> b.txt <==\n Wash List\n ========\n \n done  String 'two' : 1 replaced\n"
        " done  String '2' : 2 replaced\n \n old text length  : 3\n new text length: 5\n \n \n Wash process ready. \n"
        "==> total of 2 files <==\n Wash List\n ========\n \n done  String 'two' : 3 replaced\n"
        " done  String '2' : 4 replaced\n \n old text length  : 9\n new text length: 13\n \n \n"
        " Wash process ready. \n",
        r.out);
}

struct FormatCase {
    const char* name;
    std::string format;
    std::string expected;
};

// Test names say enough; without this ctest lists the bytes of each case.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class BatchWashReportFormat : public BatchWash, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(BatchWashReportFormat, IsExact) {
    // The pairs 'a<TAB>b' to '1' and '"q"' to '2' exercise the escaping of a tab and of quotes in
    // each format.
    put("script.txt", "a\tb\n1\n\"q\"\n2\n");
    put("x.txt", "a\tb \"q\"\n");
    put("y.txt", "none\n");
    const ProgramResult r = run({"wash", "--report-format", GetParam().format, "script.txt", "x.txt", "y.txt"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    // Without -i the report goes to standard error, so standard output holds only the washed text.
    EXPECT_EQ("1 2\nnone\n", r.out);
    EXPECT_EQ(GetParam().expected, r.err);
}

// Each file lists every pair, even with 0 replaced. The total has an empty file column in TSV and
// a file count in JSON. TSV writes the tab as a backslash and 't' and leaves quotes alone, while
// JSON writes the tab as u0009 and escapes the quotes.
INSTANTIATE_TEST_SUITE_P(
    Formats, BatchWashReportFormat,
    ::testing::Values(
        FormatCase{"Tsv", "tsv",
                   "file\tpair\tsearch\treplaced\told_length\tnew_length\n"
                   "x.txt\t1\ta\\tb\t1\t5\t3\nx.txt\t2\t\"q\"\t1\t5\t3\n"
                   "y.txt\t1\ta\\tb\t0\t4\t4\ny.txt\t2\t\"q\"\t0\t4\t4\n"
                   "\t1\ta\\tb\t1\t9\t7\n\t2\t\"q\"\t1\t9\t7\n"},
        FormatCase{"Json", "json",
                   "{\"files\": [\n"
                   "  {\"file\": \"x.txt\", \"pairs\": [{\"search\": \"a\\u0009b\", \"replaced\": 1}, "
                   "{\"search\": \"\\\"q\\\"\", \"replaced\": 1}], \"old_length\": 5, \"new_length\": 3},\n"
                   "  {\"file\": \"y.txt\", \"pairs\": [{\"search\": \"a\\u0009b\", \"replaced\": 0}, "
                   "{\"search\": \"\\\"q\\\"\", \"replaced\": 0}], \"old_length\": 4, \"new_length\": 4}\n"
                   "], \"total\": {\"files\": 2, \"pairs\": [{\"search\": \"a\\u0009b\", \"replaced\": 1}, "
                   "{\"search\": \"\\\"q\\\"\", \"replaced\": 1}], \"old_length\": 9, \"new_length\": 7}}\n"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    int exitStatus;
};

// Test names say enough; without this ctest lists the bytes of each case.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class BatchWashExit : public BatchWash, public ::testing::WithParamInterface<ExitCase> {};

// The setup creates the files for every case, including an empty input and an empty script, so
// cases differ only in their arguments.
TEST_P(BatchWashExit, Status) {
    put("match.txt", "cat\n");
    put("none.txt", "bird\n");
    put("empty.txt", "");
    put("empty-script.txt", "");
    const ProgramResult r = run(GetParam().args);
    EXPECT_EQ(GetParam().exitStatus, r.exitStatus) << describe(r);
}

// 3 means --must-match found no replacement in any file, including when the script has no pairs. A
// failing file gives 1 instead. Usage errors such as a bad or non-numeric job count, -r without
// files, or an unknown report format give 2.
INSTANTIATE_TEST_SUITE_P(
    Statuses, BatchWashExit,
    ::testing::Values(ExitCase{"Success", {"wash", "script.txt", "none.txt"}, 0},
                      ExitCase{"MustMatchMatched", {"wash", "--must-match", "script.txt", "none.txt", "match.txt"}, 0},
                      ExitCase{"MustMatchNothing", {"wash", "--must-match", "script.txt", "none.txt", "empty.txt"}, 3},
                      ExitCase{"MustMatchEmptyScript", {"wash", "--must-match", "-i", "empty-script.txt", "match.txt"}, 3},
                      ExitCase{"FailureBeatsNoMatch", {"wash", "--must-match", "script.txt", "none.txt", "gone.txt"}, 1},
                      ExitCase{"MissingScript", {"wash", "gone.txt", "none.txt"}, 1},
                      ExitCase{"InPlaceWithStandardInput", {"wash", "-i", "script.txt", "-"}, 2},
                      ExitCase{"DryRunAndDiff", {"wash", "--dry-run", "--diff", "script.txt", "none.txt"}, 2},
                      ExitCase{"RecursiveWithoutFiles", {"wash", "-r", "script.txt"}, 2},
                      ExitCase{"BadJobs", {"wash", "-j", "0", "script.txt", "none.txt"}, 2},
                      ExitCase{"JobsNotANumber", {"wash", "--jobs=two", "script.txt", "none.txt"}, 2},
                      ExitCase{"BadReportFormat", {"wash", "--report-format", "xml", "script.txt"}, 2}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(BatchWash, AFailingFileAmongGoodOnesIsReportedAndLeftAloneWhileTheOthersAreDone) {
    put("good1.txt", "cat\n");
    put("good2.txt", "cat cat\n");
    put("plain.txt", "x\n");
    fs::create_directory(folder_ / "folder");
    // The failures are a missing file, a folder and a path through a regular file. Each is
    // reported on standard error with its reason, while the good files before and after are still
    // washed.
    const ProgramResult r = run({"wash", "-i", "--report", "script.txt", "good1.txt", "missing.txt", "folder",
                                 "plain.txt/under", "good2.txt"});
    EXPECT_EQ(1, r.exitStatus) << describe(r);
    EXPECT_EQ("dog\n", read("good1.txt"));
    EXPECT_EQ("dog dog\n", read("good2.txt"));
    EXPECT_EQ("x\n", read("plain.txt"));
    EXPECT_EQ(
        "ostrelvane-cli: missing.txt: No such file or directory\n"
        "ostrelvane-cli: folder: Is a directory\n"
        "ostrelvane-cli: plain.txt/under: Not a directory\n",
        r.err);
    EXPECT_NE(std::string::npos, r.out.find("==> total of 2 files <==\n")) << "the failing files have no report";
}

TEST_F(BatchWash, AFileThatCannotBeReplacedIsLeftWhole) {
    // root bypasses permission bits, so the folder lock would not make the replacement fail.
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    put("locked/a.txt", "cat\n");
    put("b.txt", "cat\n");
    // The folder loses its write bit, so its file can still be read but no entry in the folder can
    // be created or renamed.
    fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const ProgramResult r = run({"wash", "-i", "script.txt", "locked/a.txt", "b.txt"});
    // Permissions are restored before any expectation, so the folder can be removed afterwards
    // even when a check fails.
    fs::permissions(folder_ / "locked", fs::perms::owner_all);
    EXPECT_EQ(1, r.exitStatus) << describe(r);
    EXPECT_EQ("ostrelvane-cli: locked/a.txt: Permission denied\n", r.err);
    EXPECT_EQ("cat\n", read("locked/a.txt"));
    EXPECT_EQ("dog\n", read("b.txt"));
}

TEST_F(BatchWash, AnUnchangedFileInAReadOnlyFolderIsNoFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    put("locked/a.txt", "bird\n");
    fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const ProgramResult r = run({"wash", "-i", "script.txt", "locked/a.txt"});
    fs::permissions(folder_ / "locked", fs::perms::owner_all);
    // 'bird' does not match, so nothing has to be written and the locked folder causes no error.
    EXPECT_EQ(0, r.exitStatus) << describe(r);
}

TEST_F(BatchWash, CrlfWritesEveryLineEndAsCrlf) {
    // An LF, a CR LF and a lone CR each become CR LF. The last line has no break and gets none.
    put("t.txt", "cat\nb\r\nc\rcat");
    const ProgramResult r = run({"wash", "--crlf", "script.txt", "t.txt"});
    EXPECT_EQ(0, r.exitStatus) << describe(r);
    EXPECT_EQ("dog\r\nb\r\nc\r\ndog", r.out);
    // -i with --crlf writes the same bytes that standard output showed.
    EXPECT_EQ(0, run({"wash", "-i", "--crlf", "script.txt", "t.txt"}).exitStatus);
    EXPECT_EQ("dog\r\nb\r\nc\r\ndog", read("t.txt"));
}

TEST_F(BatchWash, ThreadCountsGiveTheSameBytesAndReport) {
    // A few megabytes, so that several blocks are on their way at once.
    std::string text;
    for (int i = 0; text.size() < 5'000'000; ++i) {
        // Every third line ends in CR LF and the rest in LF, and every seventh line has 'cow'
        // instead of 'cat', so both line ends and the chained pairs occur throughout.
        text += std::to_string(i) + (i % 7 ? " cat" : " cow") + (i % 3 ? "\n" : "\r\n");
    }
    put("big.txt", text);
    put("script.txt", "cat\ndog\ncow\ncat\n1\none\n");
    const ProgramResult one = run({"wash", "-j", "1", "--report", "script.txt", "big.txt"});
    ASSERT_EQ(0, one.exitStatus) << one.err;
    for (const std::string jobs : {"2", "3", "8"}) {
        const ProgramResult many = run({"wash", "-j", jobs, "--report", "script.txt", "big.txt"});
        EXPECT_EQ(0, many.exitStatus);
        // EXPECT_TRUE on a comparison keeps a failure from printing megabytes of output.
        EXPECT_TRUE(one.out == many.out) << "-j " << jobs << " gives other bytes";
        EXPECT_EQ(one.err, many.err) << "-j " << jobs;
        const ProgramResult fromStdin = run({"wash", "-j", jobs, "--report", "script.txt"}, text);
        EXPECT_TRUE(one.out == fromStdin.out) << "-j " << jobs << " on standard input gives other bytes";
    }
}

}  // namespace
}  // namespace ostrelvane
