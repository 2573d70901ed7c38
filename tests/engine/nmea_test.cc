/*
 * Tests the NMEA checksum conversion. appendNmeaLine rebuilds a line as the identifier, the body
 * up to the first "*", a "*", and hexcalc's two hex digits of the XOR of the body.
 * convertNmeaLines rewrites a LineList in place while driving a ProgressSink, and convertNmeaBlock
 * does the same on a raw block while keeping each line end. The capture tests compare against a
 * plain byte-wise checksum and skip when their files are absent.
 */
#include "engine/nmea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/line_walker.h"

namespace ostrelvane {
namespace {

struct Conversion {
    const char* name;
    std::string identifier;
    std::string line;
    std::string expected;
    bool converted;
};

class NmeaLines : public testing::TestWithParam<Conversion> {};

// Each case checks both the returned flag and the appended text. A false return still appends the
// line unchanged, as BodyOfOne shows.
TEST_P(NmeaLines, Convert) {
    const Conversion& c = GetParam();
    std::string out;
    EXPECT_EQ(c.converted, appendNmeaLine(c.line, c.identifier, out));
    EXPECT_EQ(c.expected, out);
}

// In X$Y*ZZ the first "$" is taken out wherever it stands and the body ends at the first "*",
// giving XY. 0x58 XOR 0x59 is 01, so the result is $XY*01. In NothingTrimmed the leading blank
// stays in the body: 0x20^0x41^0x42 is 0x23. Bodies shorter than two bytes return false and come
// out as they went in.
INSTANTIATE_TEST_SUITE_P(
    Nmea, NmeaLines,
    testing::Values(
        Conversion{"OldChecksumReplaced", "$", "$GPGGA,1*00", "$GPGGA,1*4B", true},
        Conversion{"IdentifierPutInFront", "$", "GPRMC,A", "$GPRMC,A*26", true},
        Conversion{"SecondRunChangesNothing", "$", "$GPGGA,1*4B", "$GPGGA,1*4B", true},
        Conversion{"LeadingZero", "$", "$AB*", "$AB*03", true},
        Conversion{"BodyOfOne", "$", "$A", "$A", false},
        Conversion{"BodyOfOneWithChecksum", "$", "$A*7F", "$A*7F", false},
        Conversion{"EmptyBody", "$", "*12", "*12", false},
        Conversion{"BodyEndsAtFirstStar", "$", "$AB*CD*EF", "$AB*03", true},
        Conversion{"IdentifierInTheMiddle", "$", "X$Y*ZZ", "$XY*01", true},
        Conversion{"IdentifierBehindTheStar", "$", "AB*$", "$AB*03", true},
        Conversion{"OnlyFirstIdentifierRemoved", "$", "$$AB", "$$AB*27", true},
        Conversion{"NothingTrimmed", "$", " $AB*00", "$ AB*23", true},
        Conversion{"EmptyIdentifier", "", "$GPGGA,1*00", "$GPGGA,1*6F", true},
        Conversion{"EmptyIdentifierPlainLine", "", "AB", "AB*03", true},
        Conversion{"LongIdentifier", "!AI", "!AIVDM,1*00", "!AIVDM,1*42", true},
        Conversion{"ShortIdentifier", "!", "!AIVDM,1*00", "!AIVDM,1*4A", true},
        Conversion{"StarAsIdentifier", "*", "*AB*CD", "*AB*03", true},
        Conversion{"BytesAbove127", "$", "A\xC4", "$A\xC4*85", true},
        Conversion{"ZeroByteCounts", "$", std::string("A\0", 2), std::string("$A\0*41", 6), true}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// hexcalc XORs the first count bytes of its text and writes two uppercase digits. A alone is 0x41,
// A^B is 0x03, and two equal halves cancel to 00.
TEST(Hexcalc, DigitsOfTheXor) {
    EXPECT_EQ("03", hexcalc("AB", 2));
    EXPECT_EQ("41", hexcalc("A", 1));
    EXPECT_EQ("4B", hexcalc("GPGGA,1", 7));
    EXPECT_EQ("41", hexcalc("AB", 1));  // only the first count bytes
    EXPECT_EQ("00", hexcalc("abcdefghabcdefgh", 16));
    EXPECT_EQ("FF", hexcalc("\xFF", 1));
}

// A count of zero, or one past the text's length, throws std::out_of_range instead of giving
// digits.
TEST(Hexcalc, OutsideItsRangeThrows) {
    EXPECT_THROW(hexcalc("AB", 3), std::out_of_range);
    EXPECT_THROW(hexcalc("AB", 0), std::out_of_range);
    EXPECT_THROW(hexcalc("", 1), std::out_of_range);
}

// Records each callback as text, so the whole sequence can be compared as one string.
class RecordingProgress : public ProgressSink {
public:
    void start() override { calls += "start;"; }
    void setMaximum(std::int64_t m) override { calls += "max " + std::to_string(m) + ";"; }
    void setPosition(std::int64_t p) override { calls += "pos " + std::to_string(p) + ";"; }
    void finish() override { calls += "finish;"; }
    std::string calls;
};

// Three lines give a maximum of 4, the line count plus one, and one position per line from 2 to 4.
// "$A" has a one-byte body, so it stays as it is and sets tooShort, and that makes needsMessage
// true.
TEST(NmeaText, ConvertsInPlaceFlagsShortLinesAndDrivesProgress) {
    LineList text;
    for (const char* line : {"$AB*00", "$A", "GPRMC,A"}) text.add(line);
    RecordingProgress progress;
    const NmeaOutcome outcome = convertNmeaLines("$", text, progress);
    EXPECT_EQ("$AB*03\n$A\n$GPRMC,A*26\n", text.joined());
    EXPECT_TRUE(outcome.tooShort);
    EXPECT_TRUE(outcome.needsMessage());
    EXPECT_EQ("start;max 4;pos 2;pos 3;pos 4;finish;", progress.calls);
}

// With no lines the maximum is still 1 and no position is set. needsMessage is true even though no
// line was too short.
TEST(NmeaText, EmptyTextNeedsTheMessage) {
    LineList text;
    RecordingProgress progress;
    const NmeaOutcome outcome = convertNmeaLines("$", text, progress);
    EXPECT_FALSE(outcome.tooShort);
    EXPECT_TRUE(outcome.needsMessage());
    EXPECT_EQ("start;max 1;finish;", progress.calls);
}

TEST(NmeaBlock, KeepsEveryLineEnd) {
    std::string out;
    NmeaOutcome outcome;
    // LF, CRLF and CR are each copied back after their converted line. The final $A has no end and
    // a one-byte body, so it stays unchanged, counts as the fourth line and sets tooShort.
    convertNmeaBlock("GPRMC,A\r\n$AB\rX$Y*ZZ\n$A", "$", out, outcome);
    EXPECT_EQ("$GPRMC,A*26\r\n$AB*03\r$XY*01\n$A", out);
    EXPECT_EQ(4u, outcome.lines);
    EXPECT_TRUE(outcome.tooShort);
}

// CR followed by LF is one CRLF end, two CRs give an empty line between them, and a last line with
// no break comes with an empty end.
TEST(LineWalker, SplitsOnEveryKindOfBreak) {
    std::string seen;
    forEachLine("a\r\rb\n\r\nc", [&](std::string_view line, std::string_view end) {
        seen += "[" + std::string(line) + "|" + (end == "\r\n" ? "CRLF" : end == "\n" ? "LF" : end == "\r" ? "CR" : "") + "]";
    });
    EXPECT_EQ("[a|CR][|CR][b|LF][|CRLF][c|]", seen);
}

// Real receiver captures (shared/data/nmea beside the repository); skipped when absent.
std::string readCapture(const std::string& name) {
    // Binary mode keeps CR bytes, so line ends reach forEachLine unchanged. A file that cannot be
    // opened gives an empty string, which the tests treat as absent.
    std::ifstream file(std::string(OSTRELVANE_SHARED_DATA) + "/nmea/" + name, std::ios::binary);
    if (!file) return {};
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

// A plain byte loop, independent of the engine's word-wise XOR.
std::string referenceChecksum(std::string_view body) {
    unsigned value = 0;
    for (unsigned char c : body) value ^= c;
    char digits[3];
    // The three-byte buffer holds two uppercase digits and the terminator. value stays below 256,
    // since it only XORs bytes.
    std::snprintf(digits, sizeof digits, "%02X", value);
    return digits;
}

TEST(NmeaCaptures, SentencesWithARightChecksumComeBackUnchanged) {
    const std::string capture = readCapture("sentences.txt");
    if (capture.empty()) GTEST_SKIP() << "shared NMEA captures not found";
    std::size_t checked = 0;
    forEachLine(capture, [&](std::string_view line, std::string_view) {
        const auto star = line.find('*');
        // Only lines shaped as "$", a body, "*" and exactly two bytes, at least four bytes long,
        // are kept. Lines whose stated digits differ from the reference are skipped, so every
        // checked line must come back byte for byte.
        if (line.size() < 4 || line[0] != '$' || star == std::string_view::npos || star + 3 != line.size()) return;
        if (referenceChecksum(line.substr(1, star - 1)) != line.substr(star + 1)) return;
        std::string out;
        ASSERT_TRUE(appendNmeaLine(line, "$", out));
        ASSERT_EQ(line, out);
        ++checked;
    });
    // The threshold makes a truncated or missing-content capture fail instead of passing on a few
    // lines.
    EXPECT_GT(checked, 60000u);
}

TEST(NmeaCaptures, WrongChecksumsAreReplacedByTheComputedOnes) {
    // Each row: file, line, stated checksum, computed checksum, sentence.
    const std::string details = readCapture("bad-details.tsv");
    if (details.empty()) GTEST_SKIP() << "shared NMEA captures not found";
    std::size_t checked = 0;
    forEachLine(details, [&](std::string_view row, std::string_view) {
        std::vector<std::string_view> fields;
        // Splits the row on tabs and keeps empty fields. The last field runs to the row's end.
        for (std::size_t from = 0;;) {
            const auto tab = row.find('\t', from);
            fields.push_back(row.substr(from, tab == std::string_view::npos ? row.npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        // Skips the header row, whose first field is file, and any row that does not have five
        // fields.
        if (fields.size() != 5 || fields[0] == "file") return;
        const std::string_view sentence = fields[4];
        const auto star = sentence.find('*');
        if (sentence.empty() || star == std::string_view::npos || star + 3 != sentence.size()) return;
        std::string out;
        // The sentence's own first byte serves as the identifier. The expected output keeps
        // everything through the first "*" and appends the computed checksum from the fourth
        // field, while the return value is ignored.
        appendNmeaLine(sentence, sentence.substr(0, 1), out);
        EXPECT_EQ(std::string(sentence.substr(0, star + 1)) + std::string(fields[3]), out);
        ++checked;
    });
    EXPECT_GT(checked, 100u);
}

}  // namespace
}  // namespace ostrelvane
