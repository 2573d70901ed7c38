#pragma once
// Turns lines into NMEA-style sentences: identifier + body + "*" + XOR checksum of the body as
// two uppercase hexadecimal digits. The body is what is left of a line once the first
// occurrence of the identifier and everything from the first "*" on are removed.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/line_list.h"
#include "engine/progress.h"

namespace ostrelvane {

inline constexpr std::string_view kNmeaDefaultIdentifier = "$";
inline constexpr std::string_view kNmeaTooShortMessage =
    "Calculation was not possible for some lines.\nMinimum length are two characters.";
inline constexpr std::size_t kNmeaMinimumBody = 2;

/// Two hexadecimal digits of the XOR of the first count bytes of text. Throws
/// std::out_of_range unless 1 <= count <= text's length.
std::string hexcalc(std::string_view text, std::int64_t count);

/// Appends the converted line to out, or the line unchanged when its body is shorter than two
/// bytes; returns whether it was converted.
bool appendNmeaLine(std::string_view line, std::string_view identifier, std::string& out);

struct NmeaOutcome {
    std::uint64_t lines = 0;
    bool tooShort = false;  ///< some line's body had fewer than two bytes
    /// The two-line message is due when a line was too short or there were no lines at all.
    bool needsMessage() const { return tooShort || lines == 0; }
};

/// Converts every line of text in place, driving progress like the wash (maximum set once).
NmeaOutcome convertNmeaLines(std::string_view identifier, LineList& text, ProgressSink& progress);

/// Converts a block whose lines end in CR, LF or CR LF, keeping each line's end; appends to out.
/// Adds to outcome (lines counted, too-short flag).
void convertNmeaBlock(std::string_view block, std::string_view identifier, std::string& out,
                      NmeaOutcome& outcome);

}  // namespace ostrelvane
