// The fast wash against the literal step-by-step scan, on random texts over small alphabets
// where occurrences overlap, runs collapse and the scan steps back.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/literal_wash.h"
#include "engine/pair_washer.h"
#include "engine/wash.h"

namespace ostrelvane {
namespace {

// Seeded source of words, each of random length up to maxLength over a given alphabet. Each test
// uses its own seed, so failures repeat.
class RandomText {
public:
    explicit RandomText(unsigned seed) : random_(seed) {}

    std::string word(std::size_t maxLength, std::string_view alphabet) {
        std::string w(random_() % (maxLength + 1), ' ');
        for (char& c : w) c = alphabet[random_() % alphabet.size()];
        return w;
    }
    std::size_t below(std::size_t n) { return random_() % n; }

private:
    std::mt19937 random_;
};

// Short lines over two or three letters make search items overlap, runs collapse and the scan step
// back. The search and replace items may be empty. PairWasher must give the same text and count as
// washLineLiterally.
TEST(WashDifferential, OneLineOnePairAgreesWithTheLiteralScan) {
    RandomText random(1);
    for (int round = 0; round < 60000; ++round) {
        const std::string_view alphabet = round % 3 == 0 ? "ab" : "abc";
        const std::string line = random.word(24, alphabet);
        const std::string search = random.word(4, alphabet);
        const std::string replace = random.word(5, alphabet);

        std::string expected = line;
        const std::uint64_t expectedCount = washLineLiterally(expected, search, replace);
        std::string actual = "prefix\n";  // the wash appends and must not look before its start
        const std::uint64_t actualCount = PairWasher(search, replace).wash(line, actual);

        ASSERT_EQ("prefix\n" + expected, actual)
            << "line '" << line << "' search '" << search << "' replace '" << replace << "'";
        ASSERT_EQ(expectedCount, actualCount) << "line '" << line << "'";
    }
}

// Washes each line with each pair, pair after pair, by the literal scan.
std::vector<std::uint64_t> washLiterally(std::vector<std::string>& lines, const WashScript& script) {
    // Each count is for one pair, summed over all lines, in script order. That is the layout
    // BlockWasher fills.
    std::vector<std::uint64_t> counts;
    for (const WashPair& pair : script.pairs()) {
        std::uint64_t n = 0;
        for (std::string& line : lines) n += washLineLiterally(line, pair.search, pair.replace);
        counts.push_back(n);
    }
    return counts;
}

TEST(WashDifferential, BlocksWithMixedLineEndsAgreeWithTheLiteralScan) {
    RandomText random(2);
    const std::string_view ends[] = {"\n", "\r\n", "\r"};
    for (int round = 0; round < 8000; ++round) {
        // Up to five lines, each with its own end: LF, CRLF or CR. Half the time the last line has
        // no end, so the washer also meets a block that stops mid-line.
        std::vector<std::string> lines(random.below(6));
        std::string block;
        std::vector<std::string_view> lineEnds;
        for (std::string& line : lines) {
            line = random.word(12, "abc");
            lineEnds.push_back(ends[random.below(3)]);
        }
        const bool lastLacksEnd = !lines.empty() && random.below(2) == 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            block += lines[i];
            if (!(lastLacksEnd && i + 1 == lines.size())) block += lineEnds[i];
        }
        LineList scriptLines;
        // Script lines pair up as search and replace. An odd count leaves a final search with no
        // replace, which deletes, and items may be empty.
        for (std::size_t i = random.below(7); i > 0; --i) scriptLines.add(random.word(3, "abc"));
        const WashScript script = WashScript::fromLines(scriptLines);

        // washLiterally changes the lines in place, so the expected block is rebuilt from them
        // afterwards with the original ends.
        const std::vector<std::uint64_t> expectedCounts = washLiterally(lines, script);
        std::string expected;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            expected += lines[i];
            if (!(lastLacksEnd && i + 1 == lines.size())) expected += lineEnds[i];
        }

        BlockWasher washer(script);
        std::string actual;
        // Starts at zero for every pair, because wash adds its counts into this vector.
        std::vector<std::uint64_t> counts(script.pairs().size(), 0);
        washer.wash(block, actual, counts);
        ASSERT_EQ(expected, actual) << "block '" << block << "'";
        ASSERT_EQ(expectedCounts, counts) << "block '" << block << "'";
    }
}

TEST(WashDifferential, SmallAndLargeTextsTakeDifferentPathsToTheSameResult) {
    // Above a size the wash runs block by block with coalesced progress; the text, the counts
    // and the lengths must not depend on that.
    RandomText random(3);
    for (int round = 0; round < 6; ++round) {
        // Between 20000 and 79999 lines of up to 20 bytes over four letters, with eight items of
        // up to three bytes.
        std::vector<std::string> lines(20000 + random.below(60000));
        for (std::string& line : lines) line = random.word(20, "abcd");
        LineList scriptLines;
        for (int i = 0; i < 8; ++i) scriptLines.add(random.word(3, "abcd"));
        const WashScript script = WashScript::fromLines(scriptLines);

        LineList text;
        for (const std::string& line : lines) text.add(line);
        // Taken before the wash, because washLines changes text in place. The expected report is
        // built from the literal counts and this length.
        const std::uint64_t initialLength = text.lineBytes();
        NoProgress progress;
        const WashReport report = washLines(script, text, progress);

        const std::vector<std::uint64_t> counts = washLiterally(lines, script);
        const WashReport expected = makeWashReport(script, counts, initialLength);
        LineList expectedText;
        for (const std::string& line : lines) expectedText.add(line);
        ASSERT_EQ(expectedText, text);
        for (std::size_t p = 0; p < counts.size(); ++p) ASSERT_EQ(counts[p], report.pairs[p].replaced);
        ASSERT_EQ(expected.oldLength, report.oldLength);
        ASSERT_EQ(expected.newLength, report.newLength);
        // newLength must also equal the bytes actually left in the washed text.
        ASSERT_EQ(text.lineBytes(), report.newLength);
    }
}

}  // namespace
}  // namespace ostrelvane
