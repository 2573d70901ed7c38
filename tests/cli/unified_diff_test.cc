/*
 * Checks UnifiedDiff, which receives matching before and after blocks through add and appends
 * unified diff text, completed by finish. Exact cases fix the headers, the hunk ranges, three
 * lines of context, the merging of nearby changes and the no-newline marker. A random test checks
 * that cutting the input into blocks at any line boundaries gives the same output as one add. A
 * large test checks that a long run of changes is split into hunks whose ranges follow on from
 * each other.
 */
#include "cli/unified_diff.h"

#include <gtest/gtest.h>

#include <random>

namespace ostrelvane::cli {
namespace {

// Diffs two whole texts with one add and a finish, under the file name "f".
std::string diffOf(std::string_view before, std::string_view after) {
    UnifiedDiff diff("f");
    std::string out;
    diff.add(before, after, out);
    diff.finish(out);
    return out;
}

// n numbered lines "1\n" .. "n\n", with the lines in `changed` ending in "x".
std::string lines(int n, std::initializer_list<int> changed = {}) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += std::to_string(i);
        // A changed line gets an "x" before its break, e.g. lines(3, {2}) gives "1\n2x\n3\n".
        if (std::find(changed.begin(), changed.end(), i) != changed.end()) text += "x";
        text += "\n";
    }
    return text;
}

// Changes 1 and 8 have six unchanged lines between them, which three lines of context after and
// three before just cover, so they share a hunk; seven lines apart give two hunks. A one-line
// range is written without a count, and a line ended by a lone CR is written with an LF after it.
TEST(UnifiedDiff, Hunks) {
    struct Case {
        const char* name;
        std::string before, after, expected;
    } cases[] = {
        {"NoChange", lines(5), lines(5), ""},
        {"FirstLine", lines(5), lines(5, {1}), "--- f\n+++ f\n@@ -1,4 +1,4 @@\n-1\n+1x\n 2\n 3\n 4\n"},
        {"LastLine", lines(5), lines(5, {5}), "--- f\n+++ f\n@@ -2,4 +2,4 @@\n 2\n 3\n 4\n-5\n+5x\n"},
        {"OneLineFile", "a", "b", "--- f\n+++ f\n@@ -1 +1 @@\n-a\n\\ No newline at end of file\n+b\n\\ No newline at end of file\n"},
        {"RunOfChanges", lines(4), lines(4, {2, 3}), "--- f\n+++ f\n@@ -1,4 +1,4 @@\n 1\n-2\n-3\n+2x\n+3x\n 4\n"},
        {"SixLinesApartShareAHunk", lines(9), lines(9, {1, 8}),
         "--- f\n+++ f\n@@ -1,9 +1,9 @@\n-1\n+1x\n 2\n 3\n 4\n 5\n 6\n 7\n-8\n+8x\n 9\n"},
        {"SevenLinesApartDoNot", lines(10), lines(10, {1, 9}),
         "--- f\n+++ f\n@@ -1,4 +1,4 @@\n-1\n+1x\n 2\n 3\n 4\n@@ -6,5 +6,5 @@\n 6\n 7\n 8\n-9\n+9x\n 10\n"},
        {"CrLfAndCr", "a\r\nb\rc\n", "a\r\nB\rc\n", "--- f\n+++ f\n@@ -1,3 +1,3 @@\n a\r\n-b\r\n+B\r\n c\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, diffOf(c.before, c.after)) << c.name;
}

TEST(UnifiedDiff, BlocksMayEndAnywhereBetweenLines) {
    std::mt19937 random(9);
    for (int round = 0; round < 300; ++round) {
        std::string before, after;
        // 1 to 60 lines drawn from only five values, so equal lines repeat often.
        const int n = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            const std::string line = std::to_string(random() % 5);
            before += line + "\n";
            // About one line in six is changed by appending "!"; both texts keep the same line
            // count.
            after += (random() % 6 == 0 ? line + "!" : line) + "\n";
        }
        const std::string whole = diffOf(before, after);
        UnifiedDiff diff("f");
        std::string out;
        std::size_t a = 0, b = 0;
        while (a < before.size()) {
            // Each block takes 1 to 5 lines, or fewer at the end of the text.
            std::size_t lines = 1 + random() % 5, a2 = a, b2 = b;
            for (; lines > 0 && a2 < before.size(); --lines) {
                // Both texts have the same number of lines, so b2 steps line by line with a2.
                a2 = before.find('\n', a2) + 1;
                b2 = after.find('\n', b2) + 1;
            }
            diff.add(std::string_view(before).substr(a, a2 - a), std::string_view(after).substr(b, b2 - b), out);
            a = a2;
            b = b2;
        }
        diff.finish(out);
        // The blocked diff must equal the one-block diff byte for byte.
        ASSERT_EQ(whole, out) << "round " << round;
    }
}

TEST(UnifiedDiff, AHugeChangeIsSplitIntoHunksThatStillApply) {
    // Every line changed: hunks are closed at a size limit, each starting where the last ended.
    std::string before, after;
    for (int i = 0; i < 400000; ++i) {
        before += "line " + std::to_string(i) + "\n";
        after += "LINE " + std::to_string(i) + "\n";
    }
    const std::string out = diffOf(before, after);
    std::size_t hunks = 0, minus = 0, plus = 0;
    std::uint64_t nextStart = 1;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        const std::string_view line(out.data() + at, end - at);
        if (line.starts_with("@@ -")) {
            ++hunks;
            // Reads the old start after "@@ -"; stoull stops at the comma.
            const std::uint64_t start = std::stoull(std::string(line.substr(4)));
            EXPECT_EQ(nextStart, start);
            // The next hunk must start at this start plus this hunk's old count, so hunks leave no
            // gap and do not overlap.
            nextStart = start + std::stoull(std::string(line.substr(line.find(',') + 1)));
        } else if (line.starts_with("-") && !line.starts_with("---")) {
            ++minus;
        } else if (line.starts_with("+") && !line.starts_with("+++")) {
            ++plus;
        }
        at = end + 1;
    }
    // More than one hunk shows that a limit closed at least one hunk; still, every line appears
    // once as removed and once as added.
    EXPECT_GT(hunks, 1u);
    EXPECT_EQ(400000u, minus);
    EXPECT_EQ(400000u, plus);
}

}  // namespace
}  // namespace ostrelvane::cli
