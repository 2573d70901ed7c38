#include "engine/nmea_check.h"

#include <gtest/gtest.h>

namespace ostrelvane {
namespace {

using Verdict = NmeaLineCheck::Verdict;

struct CheckCase {
    std::string line, identifier;
    Verdict verdict;
    std::string found, expected;
};

TEST(NmeaCheck, Verdicts) {
    const CheckCase cases[] = {
        {"$GPGGA,1*4B", "$", Verdict::right, "4B", "4B"},
        {"$GPGGA,1*4b", "$", Verdict::right, "4b", "4B"},    // lowercase digits count
        {"$GPGGA,1*00", "$", Verdict::wrong, "00", "4B"},
        {"$GPGGA,1", "$", Verdict::missing, "", "4B"},        // no "*"
        {"$GPGGA,1*", "$", Verdict::missing, "", "4B"},       // nothing after it
        {"$GPGGA,1*4B7", "$", Verdict::wrong, "4B7", "4B"},   // more than the two digits
        {"$AB*CD*EF", "$", Verdict::wrong, "CD*EF", "03"},    // the body ends at the first "*"
        {"GPRMC,A*26", "$", Verdict::right, "26", "26"},      // no identifier, right checksum
        {"AB*$03", "$", Verdict::right, "03", "03"},          // the identifier goes wherever it is
        {"$GPGGA,1*6F", "", Verdict::right, "6F", "6F"},      // empty identifier: "$" counts
        {"!AIVDM,1*42", "!AI", Verdict::right, "42", "42"},
        {"$A*7F", "$", Verdict::tooShort, "", ""},
        {"", "$", Verdict::tooShort, "", ""},
    };
    for (const CheckCase& c : cases) {
        const NmeaLineCheck check = checkNmeaLine(c.line, c.identifier);
        EXPECT_EQ(c.verdict, check.verdict) << c.line;
        EXPECT_EQ(c.expected, check.expected) << c.line;
        if (c.verdict != Verdict::tooShort) {
            EXPECT_EQ(c.found, check.found) << c.line;
        }
    }
}

}  // namespace
}  // namespace ostrelvane
