/*
 * Checks LineList, a list of lines that may not contain line feeds. The tests cover adding,
 * reading and replacing single lines, appending and clearing, the joined form with an LF after
 * every line, and building a list back from such text.
 */
#include "engine/line_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrelvane {
namespace {

LineList listOf(std::initializer_list<std::string_view> lines) {
    LineList list;
    for (auto line : lines) list.add(line);
    return list;
}

TEST(LineList, AddGetCountAndCompactForm) {
    LineList list = listOf({"a", "", "\t  ", "b"});
    EXPECT_EQ(4u, list.count());
    EXPECT_EQ("", list.get(1));
    EXPECT_EQ("\t  ", list.get(2));  // blanks and tabs are kept as they are
    EXPECT_EQ("a\n\n\t  \nb\n", list.joined());
    // lineBytes counts line contents without breaks: 1 + 0 + 3 + 1 = 5.
    EXPECT_EQ(5u, list.lineBytes());
}

TEST(LineList, GetAndPutOutsideTheListThrow) {
    LineList list = listOf({"a"});
    // Indexes are 0-based, and an index equal to count is out of range for get and put alike.
    EXPECT_THROW(list.get(1), std::out_of_range);
    EXPECT_THROW(list.put(1, "x"), std::out_of_range);
    EXPECT_THROW(LineList().get(0), std::out_of_range);
}

TEST(LineList, PutReplacesOneLineAndKeepsTheOthers) {
    LineList list = listOf({"one", "two", "three"});
    list.put(1, "2nd line");
    list.put(0, "");
    EXPECT_EQ(3u, list.count());
    EXPECT_EQ("", list.get(0));
    EXPECT_EQ("2nd line", list.get(1));
    EXPECT_EQ("three", list.get(2));
}

TEST(LineList, AddAllAssignAndClear) {
    LineList a = listOf({"x", "y"});
    LineList b = listOf({"1"});
    b.addAll(a);
    // addAll appends after the existing lines, keeping their order.
    EXPECT_EQ(listOf({"1", "x", "y"}), b);
    b.addAll(b);  // appending a list to itself doubles it
    EXPECT_EQ(6u, b.count());
    b.assign(a);
    EXPECT_EQ(a, b);
    b.clear();
    EXPECT_EQ(0u, b.count());
    EXPECT_EQ("", b.joined());
}

TEST(LineList, FromJoinedAddsAMissingFinalBreak) {
    // A final line without a break is still a line, and a trailing break ends the last line
    // instead of starting a new one, so "a\n\n" gives "a" and "".
    EXPECT_EQ(listOf({"a", "b"}), LineList::fromJoined("a\nb"));
    EXPECT_EQ(listOf({"a", ""}), LineList::fromJoined("a\n\n"));
    // Empty text has no lines.
    EXPECT_EQ(0u, LineList::fromJoined("").count());
}

TEST(LineList, RejectsLineFeedsInsideALine) {
    LineList list;
    // An LF inside a line is rejected, since the joined form uses LF to separate lines.
    EXPECT_THROW(list.add("a\nb"), std::invalid_argument);
}

}  // namespace
}  // namespace ostrelvane
