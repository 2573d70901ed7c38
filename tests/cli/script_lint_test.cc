/*
 * Checks lintScript, which reads a wash script as pairs of lines (search, then replace) and
 * reports warnings tagged with the 1-based line of the pair's search item. Table cases fix the
 * wording and order of each kind of warning. A randomized test checks the "can never match"
 * warning against the real literal wash. An end-to-end test runs the command-line lint command to
 * check its output format and exit statuses.
 */
#include "cli/script_lint.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/literal_wash.h"
#include "tests/cli/run_program.h"

namespace ostrelvane::cli {
namespace {

// Builds a LineList from plain strings, in order.
LineList linesOf(const std::vector<std::string>& lines) {
    LineList list;
    for (const std::string& line : lines) list.add(line);
    return list;
}

std::vector<std::string> warningsOf(const std::vector<std::string>& script) {
    std::vector<std::string> texts;
    // Each warning is flattened to "line: message", so a whole case compares as one vector.
    for (const LintWarning& w : lintScript(linesOf(script))) texts.push_back(std::to_string(w.line) + ": " + w.message);
    return texts;
}

struct LintCase {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> warnings;
};

// Test names say enough; without this ctest lists the bytes of each case.
void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

class Lint : public ::testing::TestWithParam<LintCase> {};

// Expected warnings must match exactly, in count and in order.
TEST_P(Lint, Warns) { EXPECT_EQ(GetParam().warnings, warningsOf(GetParam().script)); }

// Each case name becomes the test name through the final lambda. The Chained case is pair 1 "c" ->
// "bat" followed by the search item "bat". The Unreachable case is pair 1 "a" -> "b", which
// removes every "a" before "xay" is searched.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Lint,
    ::testing::Values(
        LintCase{"Clean", {"cat", "dog", "red", "blue"}, {}},
        LintCase{"Empty", {}, {}},
        LintCase{"EmptySearchItem", {"a", "b", "", "x"}, {"3: pair 2 has an empty search item, which matches nothing"}},
        LintCase{"Repeated", {"a", "b", "c", "d", "a", "e"}, {"5: the search item 'a' of pair 3 repeats pair 1 (line 1)"}},
        LintCase{"OddLastLine", {"a", "b", "tmp"}, {"3: odd last line: pair 2 has no replace line, so 'tmp' is deleted"}},
        LintCase{"Chained", {"c", "bat", "bat", "rat"},
                 {"3: the search item 'bat' of pair 2 occurs in the replace item of pair 1 (line 1): chained replacement"}},
        LintCase{"Unreachable", {"a", "b", "xay", "z"},
                 {"3: pair 2 can never match: pair 1 (line 1) replaces every 'a' before it, and its search item 'xay' "
                  "contains 'a'"}},
        // The earlier pair can leave its item behind ("a" -> "aa" keeps every "a"), or a pair in
        // between can make it again: no warning.
        LintCase{"ReachableWhenTheItemSurvives", {"a", "aa", "xay", "z"}, {}},
        LintCase{"ReachableWhenAPairInBetweenMakesTheItem", {"ab", "c", "q", "a", "xaby", "z"}, {}},
        LintCase{"ReachableWhenTheScanSkipsAWindow", {"ab", "b", "xaby", "z"}, {}},
        LintCase{"SeveralInLineOrder", {"", "", "x", "y", "x", "y", "q"},
                 {"1: pair 1 has an empty search item, which matches nothing",
                  "5: the search item 'x' of pair 3 repeats pair 2 (line 3)",
                  "7: odd last line: pair 4 has no replace line, so 'q' is deleted"}}),
    [](const ::testing::TestParamInfo<LintCase>& info) { return std::string(info.param.name); });

TEST(LintUnreachable, OnlyWhenTheWashReallyLeavesNoOccurrence) {
    // Whenever lint says a pair removes every occurrence of its item, washing random lines with
    // that pair must leave none.
    std::mt19937 random(3);
    // Random words of 0 to maxLength letters over "a" and "b"; the two-letter alphabet makes
    // overlaps between search and replace frequent.
    auto word = [&](std::size_t maxLength) {
        std::string w(random() % (maxLength + 1), ' ');
        for (char& c : w) c = "ab"[random() % 2];
        return w;
    };
    int warned = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string search = word(4), replace = word(4);
        // Pair 2 searches for search + "#", which contains search. Since '#' never occurs in the
        // a/b words, pair 2 can neither repeat pair 1 nor be made by its replace item, so a "can
        // never match" warning rests on pair 1 alone.
        const bool unreachable = !warningsOf({search, replace, search + "#", "z"}).empty() &&
                                 warningsOf({search, replace, search + "#", "z"}).back().find("can never match") !=
                                     std::string::npos;
        if (!unreachable) continue;
        ++warned;
        for (int line = 0; line < 40; ++line) {
            std::string text = word(12);
            // The line is washed with pair 1 only; the warning's claim means no occurrence of
            // search may remain.
            washLineLiterally(text, search, replace);
            ASSERT_EQ(std::string::npos, text.find(search)) << "'" << search << "' -> '" << replace << "'";
        }
    }
    // More than 100 of the 3000 rounds must warn, so the check above is not vacuous.
    EXPECT_GT(warned, 100);
}

TEST(LintCommand, PrintsFileLineWarningsAndExitsWithOneWhenThereAreAny) {
    testing::TemporaryFolder folder;
    testing::writeFileBytes(folder / "bad.txt", "a\r\nb\r\n\r\nx\r\n");
    testing::writeFileBytes(folder / "good.txt", "a\nb\n");
    testing::ProgramResult r = testing::runProgram(OSTRELVANE_CLI, {"lint", "bad.txt"}, folder.path());
    EXPECT_EQ(1, r.exitStatus);
    // Warnings go to standard output as file:line: warning: message, and any warning makes the
    // exit status 1.
    EXPECT_EQ("bad.txt:3: warning: pair 2 has an empty search item, which matches nothing\n", r.out);
    r = testing::runProgram(OSTRELVANE_CLI, {"lint", "good.txt"}, folder.path());
    EXPECT_EQ(0, r.exitStatus);
    EXPECT_EQ("", r.out);
    r = testing::runProgram(OSTRELVANE_CLI, {"lint", "missing.txt"}, folder.path());
    EXPECT_EQ(1, r.exitStatus);
    // A file that cannot be read also gives status 1, with the system's error text on standard
    // error.
    EXPECT_EQ("ostrelvane-cli: missing.txt: No such file or directory\n", r.err);
    r = testing::runProgram(OSTRELVANE_CLI, {"lint"}, folder.path());
    // No file argument gives exit status 2.
    EXPECT_EQ(2, r.exitStatus);
}

}  // namespace
}  // namespace ostrelvane::cli
