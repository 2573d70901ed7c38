/*
 * Tests washLines, which applies a WashScript of search and replace pairs to a LineList in place.
 * It returns a WashReport with per-pair counts and the old and new lengths. washReportLines
 * renders that report as fixed text, and the ProgressSink calls are recorded. listOf and linesOf
 * convert between vectors and LineList, so the examples can be written as plain vectors.
 */
#include "engine/wash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/global_lists.h"

namespace ostrelvane {
namespace {

LineList listOf(const std::vector<std::string>& lines) {
    LineList list;
    for (const auto& line : lines) list.add(line);
    return list;
}

std::vector<std::string> linesOf(const LineList& list) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < list.count(); ++i) lines.push_back(list.get(i));
    return lines;
}

struct Washed {
    std::vector<std::string> text;
    WashReport report;
};

// Runs the whole wash with progress ignored and returns the changed lines with the report.
Washed wash(const std::vector<std::string>& text, const std::vector<std::string>& script) {
    LineList lines = listOf(text);
    NoProgress progress;
    WashReport report = washLines(WashScript::fromLines(listOf(script)), lines, progress);
    return {linesOf(lines), report};
}

struct Example {
    const char* name;
    std::vector<std::string> text;
    std::vector<std::string> script;
    std::vector<std::string> washed;
    std::vector<std::uint64_t> replaced;
    std::uint64_t oldLength, newLength;
};

class WashExamples : public testing::TestWithParam<Example> {};

TEST_P(WashExamples, GiveTextCountsAndLengths) {
    const Example& e = GetParam();
    const Washed result = wash(e.text, e.script);
    EXPECT_EQ(e.washed, result.text);
    std::vector<std::uint64_t> replaced;
    for (const auto& pair : result.report.pairs) replaced.push_back(pair.replaced);
    EXPECT_EQ(e.replaced, replaced);
    EXPECT_EQ(e.oldLength, result.report.oldLength);
    EXPECT_EQ(e.newLength, result.report.newLength);
}

// In RunsCollapse, replacing aa with a in xaaaa gives xaaa. The scan steps back and finds aa twice
// more, so three replacements leave xa, with lengths 5 and 2. In RescanIntoReplacement, the
// replacement's tail a joins the next b into a new ab. EmptyScript reports lengths 0 and 0 even
// though its text holds four bytes.
INSTANTIATE_TEST_SUITE_P(
    Wash, WashExamples,
    testing::Values(
        Example{"CaseSensitive", {"Hello hello"}, {"hello", "bye"}, {"Hello bye"}, {1}, 11, 9},
        Example{"Repeated", {"abab"}, {"ab", "x"}, {"xx"}, {2}, 4, 2},
        Example{"RunsCollapse", {"xaaaa"}, {"aa", "a"}, {"xa"}, {3}, 5, 2},
        Example{"StepBackJoinsWhatRemovalLeft", {"xaabb"}, {"ab", ""}, {"x"}, {2}, 5, 1},
        Example{"LongerReplaceMovesOn", {"aaa"}, {"a", "aa"}, {"aaaaaa"}, {3}, 3, 6},
        Example{"SameTextStillCounts", {"aaa"}, {"a", "a"}, {"aaa"}, {3}, 3, 3},
        Example{"DeleteEverywhere", {"abc x abc"}, {"abc", ""}, {" x "}, {2}, 9, 3},
        Example{"TrailingBlankMatters", {"a b"}, {"a b ", "z"}, {"a b"}, {0}, 3, 3},
        Example{"Tab", {"Tab\there"}, {"\t", "    "}, {"Tab    here"}, {1}, 8, 11},
        Example{"LaterPairSeesEarlierResult",
                {"one two", "two"}, {"two", "2", "2", "II"}, {"one II", "II"}, {2, 2}, 6, 8},
        Example{"Chain", {"cat"}, {"c", "b", "bat", "rat"}, {"rat"}, {1, 1}, 3, 3},
        Example{"OddScriptDeletes", {"abc", "", "xabcx"}, {"abc"}, {"", "", "xx"}, {2}, 8, 2},
        Example{"EmptySearchItem", {"abc"}, {"", "z"}, {"abc"}, {0}, 3, 3},
        Example{"EmptyScript", {"abc", "d"}, {}, {"abc", "d"}, {}, 0, 0},
        Example{"EmptyText", {}, {"a", "b"}, {}, {0}, 0, 0},
        // The replace item's tail and the following text form a new occurrence.
        Example{"RescanIntoReplacement", {"abb"}, {"ab", "xa"}, {"xxa"}, {2}, 3, 3},
        // A replacement at the start of the line steps back below position 1.
        Example{"StepBackBelowFirstPosition", {"aabbb"}, {"aab", ""}, {"bb"}, {1}, 5, 2},
        Example{"CollapseAtLineStart", {"ababab"}, {"ab", ""}, {""}, {3}, 6, 0},
        Example{"BytesAbove127AndZero",
                {std::string("\xC4\0x", 3)}, {std::string("\0", 1), "0"}, {"\xC4" "0x"}, {1}, 3, 3}),
    [](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// The layout is fixed byte for byte. That covers the leading blanks, the two blanks after done,
// the different spacing of the two length lines, and the blank after ready.
TEST(WashReport, LinesAreExact) {
    const Washed result = wash({"one two", "two"}, {"two", "2", "2", "II"});
    const std::vector<std::string> expected = {
        " Wash List",
        " ========",
        " ",
        " done  String 'two' : 2 replaced",
        " done  String '2' : 2 replaced",
        " ",
        " old text length  : 6",
        " new text length: 8",
        " ",
        " ",
        " Wash process ready. ",
    };
    EXPECT_EQ(expected, washReportLines(result.report));
}

// With no pairs, only the heading, the lengths and the closing lines remain.
TEST(WashReport, EmptyScriptStillReports) {
    const std::vector<std::string> expected = {
        " Wash List", " ========", " ", " ", " old text length  : 0", " new text length: 0",
        " ", " ", " Wash process ready. "};
    EXPECT_EQ(expected, washReportLines(wash({"text"}, {}).report));
}

TEST(WashReport, SearchItemStandsAsTheScriptHoldsIt) {
    // The search item is written between quotes exactly as it stands; its quote mark and tab are
    // not escaped.
    const auto lines = washReportLines(wash({"x"}, {"it's \t", ""}).report);
    EXPECT_EQ(" done  String 'it's \t' : 0 replaced", lines[3]);
}

// makeWashReport builds the report from the given counts and initial length. 5000000000
// replacements of a by bb add one byte each, so the new length is 10000000000.
TEST(WashReport, LengthsAreSixtyFourBit) {
    // Counts past 2^32 must not wrap: build the report from counts directly.
    const WashScript script = WashScript::fromLines(listOf({"a", "bb"}));
    const std::uint64_t many = 5'000'000'000ULL;
    const WashReport report = makeWashReport(script, std::vector<std::uint64_t>{many}, many);
    EXPECT_EQ(" done  String 'a' : 5000000000 replaced", washReportLines(report)[3]);
    EXPECT_EQ(10'000'000'000ULL, report.newLength);
}

// Records what the wash tells the progress indicator.
class RecordingProgress : public ProgressSink {
public:
    void start() override { calls.push_back("start"); }
    void setMaximum(std::int64_t m) override { calls.push_back("max " + std::to_string(m)); }
    void setPosition(std::int64_t p) override {
        calls.push_back("pos " + std::to_string(p));
        positions.push_back(p);
    }
    void finish() override { calls.push_back("finish"); }
    std::vector<std::string> calls;
    std::vector<std::int64_t> positions;
};

// On a small text each pair sets a maximum of the line count plus one, then sets positions 2 up to
// that maximum, one per line.
TEST(WashProgress, FollowsEveryLineOfEveryPairOnSmallTexts) {
    LineList text = listOf({"a", "b", "c"});
    RecordingProgress progress;
    washLines(WashScript::fromLines(listOf({"a", "x", "b", "y"})), text, progress);
    const std::vector<std::string> expected = {"start", "max 4", "pos 2", "pos 3", "pos 4",
                                               "max 4", "pos 2", "pos 3", "pos 4", "finish"};
    EXPECT_EQ(expected, progress.calls);
}

// With no pairs, only start and finish are called.
TEST(WashProgress, EmptyScriptNeverSetsAMaximum) {
    LineList text = listOf({"a"});
    RecordingProgress progress;
    washLines(WashScript(), text, progress);
    EXPECT_EQ((std::vector<std::string>{"start", "finish"}), progress.calls);
}

// 300000 lines take the coalesced path: between 2 and 300 positions, never decreasing, and ending
// at 300001, the line count plus one.
TEST(WashProgress, CoalescesOnLargeTextsAndStillRisesToTheMaximum) {
    LineList text;
    for (int i = 0; i < 300000; ++i) text.add("line " + std::to_string(i));
    RecordingProgress progress;
    washLines(WashScript::fromLines(listOf({"line", "row", "row 1", "first"})), text, progress);
    ASSERT_GE(progress.positions.size(), 2u);
    EXPECT_LE(progress.positions.size(), 300u);
    EXPECT_EQ("start", progress.calls.front());
    EXPECT_EQ("max 300001", progress.calls[1]);
    EXPECT_EQ("finish", progress.calls.back());
    EXPECT_GE(progress.positions.front(), 2);
    EXPECT_EQ(300001, progress.positions.back());
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_EQ("first0", text.get(10));
}

// The shared lists declared in global_lists.h hold no lines when nothing has been added to them.
TEST(GlobalLists, StartEmpty) {
    EXPECT_EQ(0u, OriginalText.count());
    EXPECT_EQ(0u, WashedText.count());
}

}  // namespace
}  // namespace ostrelvane
