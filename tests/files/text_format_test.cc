#include "files/text_format.h"

#include <gtest/gtest.h>

namespace ostrelvane {
namespace {

TEST(TextFormat, EveryKindOfLineBreakEndsALine) {
    EXPECT_EQ("a\nb\nc\nd", normalizeLineBreaks("a\r\nb\nc\rd"));
    EXPECT_EQ("a\n\n", normalizeLineBreaks("a\r\r\n"));  // CR CR LF: a CR alone, then a CR LF
    EXPECT_EQ("a\n\n", normalizeLineBreaks("a\n\r"));    // LF CR: two breaks
    EXPECT_EQ(std::string("\0x\n", 3), normalizeLineBreaks(std::string("\0x\r", 3)));
}

TEST(TextFormat, LinesOfAFile) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},       // a final break adds no empty line
        {"a\r\n\r\n", {"a", ""}},          // but an empty line before it counts
        {"a\nb", {"a", "b"}},
        {"\xEF\xBB\xBFx\r", {"\xEF\xBB\xBFx"}},  // a byte-order mark is ordinary bytes
    };
    for (const Case& c : cases) {
        const LineList list = linesFromBytes(c.bytes);
        std::vector<std::string> lines;
        for (size_t i = 0; i < list.count(); ++i) lines.push_back(list.get(i));
        EXPECT_EQ(c.lines, lines) << "bytes '" << c.bytes << "'";
    }
}

TEST(TextFormat, SavedTextGetsCrLfBetweenLines) {
    EXPECT_EQ("a\r\nb", crlfFromLf("a\nb"));
    EXPECT_EQ("a\r\n\r\n", crlfFromLf("a\n\n"));
    EXPECT_EQ("", crlfFromLf(""));
}

TEST(TextFormat, Utf8Validation) {
    const std::pair<std::string, bool> cases[] = {
        {"plain ascii", true},
        {"gr\xC3\xBC\xC3\x9F" "e", true},           // ü ß
        {"\xEF\xBB\xBF" "bom", true},
        {"\xF0\x9F\x98\x80", true},                 // U+1F600
        {"\xC4" "x", false},                        // Latin-1 Ä
        {"\xC0\xAF", false},                        // overlong
        {"\xED\xA0\x80", false},                    // surrogate
        {"\xF4\x90\x80\x80", false},                // beyond U+10FFFF
        {"\xE2\x82", false},                        // cut short
        {std::string("a\0b", 3), true},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(valid, isValidUtf8(bytes)) << "bytes '" << bytes << "'";
}

}  // namespace
}  // namespace ostrelvane
