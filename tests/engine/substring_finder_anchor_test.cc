// The finder on haystacks long enough for its thirty-two-byte steps, with needles whose rare
// bytes stand anywhere, repeat, or are all alike.

#include <gtest/gtest.h>

#include <random>

#include "engine/substring_finder.h"

namespace ostrelvane {
namespace {

// Haystacks of up to 299 bytes and needles of 1 to 9 bytes are compared with std::string::find
// from a random start that may equal the size. Every fourth round plants the needle so that
// matches occur. The last alphabet holds a zero byte and 0xff.
TEST(SubstringFinderAnchors, AgreesWithStringFindOnLongHaystacks) {
    std::mt19937 random(17);
    const std::string_view alphabets[] = {"ab", "aZ", "e \n", "zzzzq", std::string_view("a\0\xff~", 4)};
    for (int round = 0; round < 20000; ++round) {
        const std::string_view alphabet = alphabets[round % 5];
        std::string haystack(random() % 300, 'a');
        for (char& c : haystack) c = alphabet[random() % alphabet.size()];
        std::string needle(1 + random() % 9, 'a');
        for (char& c : needle) c = alphabet[random() % alphabet.size()];
        if (round % 4 == 0 && haystack.size() > needle.size()) {
            haystack.replace(random() % (haystack.size() - needle.size()), needle.size(), needle);
        }
        const size_t from = haystack.empty() ? 0 : random() % (haystack.size() + 1);
        ASSERT_EQ(haystack.find(needle, from), SubstringFinder(needle).find(haystack, from))
            << "needle '" << needle << "' haystack size " << haystack.size() << " from " << from;
    }
}

// For every size from 2 to 99 the match lies in the last two bytes, whatever the alignment. The
// three-byte needle would run past the end and must not be found.
TEST(SubstringFinderAnchors, NeedleAtTheVeryEnd) {
    for (std::size_t size = 2; size < 100; ++size) {
        std::string haystack(size, ' ');
        haystack.replace(size - 2, 2, "#q");
        EXPECT_EQ(size - 2, SubstringFinder("#q").find(haystack)) << size;
        EXPECT_EQ(size - 1, SubstringFinder("q").find(haystack)) << size;
        EXPECT_EQ(SubstringFinder::npos, SubstringFinder("#q ").find(haystack)) << size;
    }
}

}  // namespace
}  // namespace ostrelvane
