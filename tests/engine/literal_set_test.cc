/*
 * Checks LiteralSet against a brute-force search that tries every literal at every offset. A
 * LiteralSet is built once from a list of literals, and its scan reports each occurrence as an
 * (offset, id) pair through a callback. The tests sort the hits before comparing them, because
 * only the offset order of the scan is asserted. The order of hits within one offset is left open.
 */
#include "engine/literal_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace ostrelvane {
namespace {

using Hits = std::vector<std::pair<std::size_t, std::uint32_t>>;

// Collects the callbacks in the order they arrive, so a test can check that order before sorting.
Hits scanAll(const LiteralSet& set, std::string_view text) {
    Hits hits;
    set.scan(text, [&](std::size_t at, std::uint32_t id) { hits.emplace_back(at, id); });
    return hits;
}

// Every occurrence of every non-empty literal, by offset then id.
Hits bruteForce(const std::vector<std::string>& literals, std::string_view text) {
    Hits hits;
    // Offsets form the outer loop and ids the inner one, so the result is already in the order
    // std::sort gives the pairs. substr clips at the text's end, so a literal running past the end
    // never matches. Empty literals are skipped, since they would match at every offset.
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (std::uint32_t id = 0; id < literals.size(); ++id) {
            const std::string& l = literals[id];
            if (!l.empty() && text.substr(at, l.size()) == l) hits.emplace_back(at, id);
        }
    }
    return hits;
}

TEST(LiteralSet, FindsEveryOccurrenceOfEveryLength) {
    // The list holds an empty literal and "abcd" twice, so each duplicate must report its own id
    // and the empty one must report nothing. longest() is 5, from "abcde".
    const std::vector<std::string> literals = {"abcd", "bc", "c", "", "abcde", "bcd", "dab", "abcd"};
    const LiteralSet set(literals);
    Hits hits = scanAll(set, "abcdabcde");
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(bruteForce(literals, "abcdabcde"), hits);
    EXPECT_EQ(5u, set.longest());
    EXPECT_FALSE(set.empty());
}

TEST(LiteralSet, NoLiteralsOrOnlyEmptyOnesFindNothing) {
    EXPECT_TRUE(scanAll(LiteralSet(std::vector<std::string>{}), "abc").empty());
    // A set whose literals are all empty reports empty(), so empty() depends on usable literals,
    // not on how many were given.
    const LiteralSet onlyEmpty(std::vector<std::string>{"", ""});
    EXPECT_TRUE(onlyEmpty.empty());
    EXPECT_TRUE(scanAll(onlyEmpty, "abc").empty());
}

TEST(LiteralSet, HitsNearTheEndAndBytesAbove127) {
    const std::vector<std::string> literals = {"\xFF\xFE", "z\x80yz", "yz", std::string(1, '\0')};
    // The explicit length 8 keeps the zero byte at offset 1 inside the string. The four hits are
    // the zero byte at 1, the two high bytes at 2, the four-byte literal at 4 and "yz" at 6, which
    // ends on the last byte.
    const std::string text("a\0\xFF\xFEz\x80yz", 8);
    Hits hits = scanAll(LiteralSet(literals), text);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(bruteForce(literals, text), hits);
    EXPECT_EQ(4u, hits.size());
}

TEST(LiteralSet, ManyLiteralsSharingTheirBeginning) {
    // Renames such as GL_TEXTURE_1D, GL_TEXTURE_2D, ...: one key, hundreds of literals.
    std::vector<std::string> literals = {"GL", "GL_", "GL_T", "GL_TEXTURE", "G"};
    // Three hundred literals share GL_TEXTURE_ and twenty share GL, so many ids hang off one
    // start. GL_TEXTURE_300 in the text is no literal, but it holds GL_TEXTURE_30 and
    // GL_TEXTURE_3.
    for (int i = 0; i < 300; ++i) literals.push_back("GL_TEXTURE_" + std::to_string(i));
    for (int i = 0; i < 20; ++i) literals.push_back("GL" + std::to_string(i));
    const std::string text = "x GL_TEXTURE_12 GL_TEXTURE_299, GL_TEXTURE_300 GL7 GL_TEXTURE_1";
    Hits hits = scanAll(LiteralSet(literals), text);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(bruteForce(literals, text), hits);
}

TEST(LiteralSet, AgreesWithBruteForceOnRandomSets) {
    // A fixed seed makes failures repeatable. The two-letter alphabet on odd rounds forces heavy
    // overlap, and word can return empty literals.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        const std::string_view alphabet = round % 2 ? "ab" : "abcdx";
        auto word = [&](std::size_t maxLength) {
            std::string w(random() % (maxLength + 1), ' ');
            for (char& c : w) c = alphabet[random() % alphabet.size()];
            return w;
        };
        std::vector<std::string> literals(1 + random() % 40);
        for (std::string& l : literals) l = word(7);
        const std::string text = word(200);
        Hits hits = scanAll(LiteralSet(literals), text);
        // Only non-decreasing offsets are required of the scan. Ids at one offset may come in any
        // order, hence the sort before comparing.
        ASSERT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
        std::sort(hits.begin(), hits.end());
        ASSERT_EQ(bruteForce(literals, text), hits) << "text '" << text << "'";
    }
}

}  // namespace
}  // namespace ostrelvane
