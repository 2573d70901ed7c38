#pragma once
// Checks the checksum that a line already carries, without changing the line: the checksum is
// what follows the first "*" once the identifier's first occurrence is removed, and it is right
// when it is the two hexadecimal digits of the XOR of the body (lowercase digits count too).

#include <string>
#include <string_view>

namespace ostrelvane {

struct NmeaLineCheck {
    enum class Verdict { right, wrong, missing, tooShort };
    Verdict verdict = Verdict::right;
    std::string found;     // the checksum the line carries (empty when missing)
    std::string expected;  // the two uppercase digits it should carry (empty when too short)
};

NmeaLineCheck checkNmeaLine(std::string_view line, std::string_view identifier);

}  // namespace ostrelvane
