// Both ways of washing a block (pair by pair over pieces, and the sparse wash that visits only
// lines holding a search item) against the literal scan, on random texts with mixed line ends
// and random scripts long enough that pairs feed each other.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/literal_wash.h"
#include "engine/sparse_washer.h"
#include "engine/wash.h"

namespace ostrelvane {
namespace {

struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> ends;  // each line's own end; the last may be empty
    WashScript script;

    std::string block() const {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + ends[i];
        return text;
    }
};

class RandomCases {
public:
    explicit RandomCases(unsigned seed) : random_(seed) {}

    Case next(std::string_view alphabet, std::size_t maxLines, std::size_t maxLine, std::size_t maxPairs) {
        Case c;
        const std::string_view ends[] = {"\n", "\r\n", "\r"};
        c.lines.resize(below(maxLines + 1));
        for (std::string& line : c.lines) {
            line = word(maxLine, alphabet);
            c.ends.emplace_back(ends[below(3)]);
        }
        if (!c.ends.empty() && below(2) == 0) c.ends.back().clear();
        LineList script;
        for (std::size_t i = below(2 * maxPairs + 1); i > 0; --i) script.add(word(4, alphabet));
        c.script = WashScript::fromLines(script);
        return c;
    }
    std::size_t below(std::size_t n) { return random_() % n; }

private:
    std::string word(std::size_t maxLength, std::string_view alphabet) {
        std::string w(below(maxLength + 1), ' ');
        for (char& c : w) c = alphabet[below(alphabet.size())];
        return w;
    }
    std::mt19937 random_;
};

struct Washed {
    std::string text;
    std::vector<std::uint64_t> counts;
};

Washed washLiterally(const Case& c) {
    std::vector<std::string> lines = c.lines;
    Washed washed;
    for (const WashPair& pair : c.script.pairs()) {
        std::uint64_t n = 0;
        for (std::string& line : lines) n += washLineLiterally(line, pair.search, pair.replace);
        washed.counts.push_back(n);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) washed.text += lines[i] + c.ends[i];
    return washed;
}

// Washes the block in parts cut after random line ends, as a stream would deliver it.
Washed washInParts(const Case& c, BlockWasher::Strategy strategy, RandomCases& random) {
    const std::string block = c.block();
    BlockWasher washer(c.script, strategy);
    Washed washed;
    washed.counts.assign(c.script.pairs().size(), 0);
    std::size_t from = 0;
    std::size_t lineEnd = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        lineEnd += c.lines[i].size() + c.ends[i].size();
        if (random.below(3) == 0 || i + 1 == c.lines.size()) {
            washer.wash(std::string_view(block).substr(from, lineEnd - from), washed.text, washed.counts);
            from = lineEnd;
        }
    }
    return washed;
}

TEST(WashStrategies, SparseAndPairByPairAgreeWithTheLiteralScan) {
    RandomCases random(21);
    for (int round = 0; round < 6000; ++round) {
        const std::string_view alphabet = round % 3 == 0 ? "ab" : round % 3 == 1 ? "abc" : "abcd";
        const Case c = random.next(alphabet, 8, 14, 12);
        const Washed expected = washLiterally(c);
        for (const auto strategy : {BlockWasher::Strategy::sparse, BlockWasher::Strategy::pairByPair,
                                    BlockWasher::Strategy::automatic}) {
            const Washed actual = washInParts(c, strategy, random);
            ASSERT_EQ(expected.text, actual.text)
                << "strategy " << static_cast<int>(strategy) << " block '" << c.block() << "'";
            ASSERT_EQ(expected.counts, actual.counts) << "block '" << c.block() << "'";
        }
    }
}

TEST(WashStrategies, LongScriptsOnLongLines) {
    // Lines much longer than the items, and scripts of up to a hundred pairs, with items of
    // one to four bytes so that every kind of search key is in play.
    RandomCases random(22);
    for (int round = 0; round < 60; ++round) {
        const Case c = random.next("abcde", 30, 120, 100);
        const Washed expected = washLiterally(c);
        const Washed actual = washInParts(c, BlockWasher::Strategy::sparse, random);
        ASSERT_EQ(expected.text, actual.text) << "round " << round;
        ASSERT_EQ(expected.counts, actual.counts) << "round " << round;
    }
}

TEST(WashStrategies, ReplacementsThatMakeLaterItems) {
    struct Example {
        std::vector<std::string> script;
        std::string text, washed;
        std::vector<std::uint64_t> counts;
    } examples[] = {
        // "c" -> "b" makes "bat" for the next pair, which the first scan did not see.
        {{"c", "b", "bat", "rat", "x1", "y", "x2", "y"}, "cat\ncot\n", "rat\nbot\n", {2, 1, 0, 0}},
        // The item made by a replacement joined with what stood before it.
        {{"xy", "b", "ab", "Z", "q1", "", "q2", ""}, "axy\naxyxy", "Z\nZb", {3, 2, 0, 0}},
        // A pair that repeats an earlier item finds only what pairs in between made.
        {{"a", "b", "c", "a", "a", "d", "zz", "y"}, "ac\r\nc", "bd\r\nd", {1, 2, 2, 0}},
        // Pairs without an occurrence anywhere and an empty search item.
        {{"", "x", "k1", "k2", "k2", "k3", "k3", "k4"}, "k1 k1\n\nk\n", "k4 k4\n\nk\n", {0, 2, 2, 2}},
    };
    for (const Example& e : examples) {
        LineList scriptLines;
        for (const std::string& line : e.script) scriptLines.add(line);
        BlockWasher washer(WashScript::fromLines(scriptLines), BlockWasher::Strategy::sparse);
        std::string out;
        std::vector<std::uint64_t> counts(e.counts.size(), 0);
        washer.wash(e.text, out, counts);
        EXPECT_EQ(e.washed, out) << "text '" << e.text << "'";
        EXPECT_EQ(e.counts, counts) << "text '" << e.text << "'";
    }
}

}  // namespace
}  // namespace ostrelvane
