#include "engine/nmea_check.h"

#include "engine/nmea.h"

namespace ostrelvane {
namespace {

char upper(char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

NmeaLineCheck checkNmeaLine(std::string_view line, std::string_view identifier) {
    NmeaLineCheck check;
    // The expected sentence is what the conversion would write; its last two bytes are the
    // checksum, and a line it leaves alone has a body too short for one.
    std::string converted;
    if (!appendNmeaLine(line, identifier, converted)) {
        check.verdict = NmeaLineCheck::Verdict::tooShort;
        return check;
    }
    check.expected = converted.substr(converted.size() - 2);

    // The line without the identifier's first occurrence; what follows its first "*" is the
    // checksum the line carries.
    std::string rest(line);
    if (!identifier.empty()) {
        if (const std::size_t at = rest.find(identifier); at != std::string::npos) rest.erase(at, identifier.size());
    }
    const std::size_t star = rest.find('*');
    if (star == std::string::npos) {
        check.verdict = NmeaLineCheck::Verdict::missing;
        return check;
    }
    check.found = rest.substr(star + 1);
    const bool right = check.found.size() == 2 && upper(check.found[0]) == check.expected[0] &&
                       upper(check.found[1]) == check.expected[1];
    check.verdict = right ? NmeaLineCheck::Verdict::right
                          : check.found.empty() ? NmeaLineCheck::Verdict::missing : NmeaLineCheck::Verdict::wrong;
    return check;
}

}  // namespace ostrelvane
