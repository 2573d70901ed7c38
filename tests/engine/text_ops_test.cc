/*
 * Tests the one-based helpers of ostrelvane::text. position returns a 1-based index or 0. copy,
 * remove and insert clamp out-of-range positions instead of failing. character throws
 * std::out_of_range outside 1 to length.
 */
#include "engine/text_ops.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrelvane::text {
namespace {

TEST(TextOps, Position) {
    EXPECT_EQ(0, position("", "abc"));
    EXPECT_EQ(0, position("b", ""));
    // The needle comes first, so "bc" in "abcbc" is at 2. A needle that is empty, absent or longer
    // than the text gives 0.
    EXPECT_EQ(2, position("bc", "abcbc"));
    EXPECT_EQ(0, position("B", "abc"));
    EXPECT_EQ(0, position("abcd", "abc"));
    EXPECT_EQ(1, position("abc", "abc"));
    EXPECT_EQ(3, position(std::string("\0x", 2), std::string("ab\0x", 4)));
}

TEST(TextOps, Copy) {
    EXPECT_EQ("bc", copy("abc", 2, 5));
    EXPECT_EQ("", copy("abc", 4, 1));
    EXPECT_EQ("", copy("abc", 2, 0));
    // A start below 1 becomes 1 while the count stays as given, so a start of 0 with count 2 takes
    // "ab". A start past the end gives an empty result.
    EXPECT_EQ("ab", copy("abc", 0, 2));  // p below 1 counts as 1, n not reduced
    EXPECT_EQ("ab", copy("abc", -5, 2));
    EXPECT_EQ("", copy("", 1, 3));
    EXPECT_EQ("abc", copy("abc", 1, 3));
}

TEST(TextOps, Remove) {
    EXPECT_EQ("abc", remove("abc", 0, 1));
    EXPECT_EQ("abc", remove("abc", 4, 1));
    EXPECT_EQ("abc", remove("abc", 2, 0));
    // A count running past the end removes up to the end. A start of 0 or past the length leaves
    // the text as it is.
    EXPECT_EQ("a", remove("abc", 2, 10));
    EXPECT_EQ("", remove("abc", 1, 3));
    EXPECT_EQ("", remove("", 1, 1));
    EXPECT_EQ("ac", remove("abc", 2, 1));
}

TEST(TextOps, Insert) {
    EXPECT_EQ("xabc", insert("x", "abc", 1));
    EXPECT_EQ("abcx", insert("x", "abc", 4));
    // A position above length plus one appends, and one below 1 prepends.
    EXPECT_EQ("abcx", insert("x", "abc", 9));
    EXPECT_EQ("xabc", insert("x", "abc", 0));
    EXPECT_EQ("abc", insert("", "abc", 2));
    EXPECT_EQ("axybc", insert("xy", "abc", 2));
    EXPECT_EQ("x", insert("x", "", 5));
}

TEST(TextOps, EqualityConcatDecimal) {
    EXPECT_FALSE(equal("a", "A"));
    EXPECT_FALSE(equal("ab", "ab "));
    EXPECT_TRUE(equal("", ""));
    EXPECT_EQ("ab", concat("a", "b"));
    EXPECT_EQ("0", decimal(0));
    EXPECT_EQ("-17", decimal(-17));
    // 4294967296 is 2^32, so decimal takes a 64-bit value without wrapping.
    EXPECT_EQ("4294967296", decimal(4294967296LL));
}

TEST(TextOps, CharacterAndOneCharText) {
    EXPECT_EQ('b', character("abc", 2));
    EXPECT_EQ(0xC4, character("\xC4", 1));  // bytes above 127 read unsigned
    EXPECT_THROW(character("abc", 0), std::out_of_range);
    EXPECT_THROW(character("abc", 4), std::out_of_range);
    EXPECT_THROW(character("", 1), std::out_of_range);
    // oneCharText(0) is a one-byte string holding the zero byte, not an empty string.
    EXPECT_EQ(std::string(1, '\0'), oneCharText(0));
    EXPECT_EQ(1, length(oneCharText('z')));
}

}  // namespace
}  // namespace ostrelvane::text
