/*
 * Checks SubstringFinder, which is built from a needle and returns the first match at or after an
 * offset, or npos. It is tested on fixed cases and then against std::string::find on random texts.
 */
#include "engine/substring_finder.h"

#include <gtest/gtest.h>

#include <random>

namespace ostrelvane {
namespace {

TEST(SubstringFinder, FindsFirstOccurrenceFromAnOffset) {
    const SubstringFinder finder("abc");
    EXPECT_EQ(0u, finder.find("abcabc"));
    EXPECT_EQ(3u, finder.find("abcabc", 1));
    EXPECT_EQ(SubstringFinder::npos, finder.find("abcabc", 4));
    EXPECT_EQ(SubstringFinder::npos, finder.find("ab"));
    // An empty needle finds nothing here, while std::string::find would return 0 for it.
    EXPECT_EQ(SubstringFinder::npos, SubstringFinder("").find("abc"));
    EXPECT_EQ(2u, SubstringFinder("x").find("abx"));
}

TEST(SubstringFinder, AgreesWithStringFindOnRandomTexts) {
    // Lengths around the sixteen-byte blocks, needles that often almost match.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string haystack(random() % 80, 'a');
        // The index modulo 4 picks a, b, the zero byte or 0xff, so zero bytes and high bytes
        // appear in both haystack and needle.
        for (char& c : haystack) c = "ab\0\xff"[random() % 4];
        std::string needle(1 + random() % 5, 'a');
        for (char& c : needle) c = "ab\0\xff"[random() % 4];
        const size_t from = haystack.empty() ? 0 : random() % (haystack.size() + 1);
        ASSERT_EQ(haystack.find(needle, from), SubstringFinder(needle).find(haystack, from))
            << "needle size " << needle.size() << " haystack size " << haystack.size();
    }
}

}  // namespace
}  // namespace ostrelvane
