// The conversion of a block of lines against the conversion of each line, on random blocks
// with mixed line ends and identifiers of every kind (empty, with "*", longer than one byte).

#include <gtest/gtest.h>

#include <random>

#include "engine/line_walker.h"
#include "engine/nmea.h"

namespace ostrelvane {
namespace {

TEST(NmeaBlock, AgreesWithLineByLineConversion) {
    std::mt19937 random(41);
    const std::string_view identifiers[] = {"$", "", "*", "!AI", "$G", "a*", "$$"};
    const std::string_view ends[] = {"\n", "\r\n", "\r"};
    for (int round = 0; round < 20000; ++round) {
        std::string block;
        for (std::size_t i = random() % 6; i > 0; --i) {
            std::string line(random() % 12, 'x');
            for (char& c : line) c = "$*GA!I,a"[random() % 8];
            block += line;
            if (i > 1 || random() % 2) block += ends[random() % 3];
        }
        const std::string_view identifier = identifiers[round % 7];
        std::string expected;
        NmeaOutcome expectedOutcome;
        forEachLine(block, [&](std::string_view line, std::string_view end) {
            ++expectedOutcome.lines;
            if (!appendNmeaLine(line, identifier, expected)) expectedOutcome.tooShort = true;
            expected.append(end);
        });
        std::string actual = "kept";
        NmeaOutcome outcome;
        convertNmeaBlock(block, identifier, actual, outcome);
        ASSERT_EQ("kept" + expected, actual) << "block '" << block << "' identifier '" << identifier << "'";
        ASSERT_EQ(expectedOutcome.lines, outcome.lines);
        ASSERT_EQ(expectedOutcome.tooShort, outcome.tooShort) << "block '" << block << "'";
    }
}

}  // namespace
}  // namespace ostrelvane
