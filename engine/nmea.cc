/*
 * Turns each line into an NMEA-style sentence: it drops the identifier's first occurrence and
 * everything from the first "*", then writes the identifier, the body, "*" and the body's XOR as
 * two uppercase hex digits. xorBytes and appendHex supply that checksum to hexcalc and to both
 * line converters. convertNmeaLines rewrites a whole LineList, ends every line with LF and reports
 * progress. convertNmeaBlock appends to out, keeps each line's own break and adds to the caller's
 * NmeaOutcome. For an identifier without "*", it finds the star and identifier with memchr and
 * XORs the identifier's bytes back out instead of splitting the line.
 */
#include "engine/nmea.h"

#include <cstring>
#include <stdexcept>

#include "engine/line_breaks.h"
#include "engine/line_walker.h"

namespace ostrelvane {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::uint64_t kExactProgressLines = 1u << 16;
constexpr std::uint64_t kCoalescedUpdates = 256;

// XOR of all bytes, eight at a time.
unsigned char xorBytes(std::string_view bytes) {
    std::uint64_t wide = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        wide ^= word;
    }
    // Folding the halves XORs the eight byte lanes into the low byte, so the result does not
    // depend on byte order; bytes past the last full word are XORed in one at a time.
    wide ^= wide >> 32;
    wide ^= wide >> 16;
    wide ^= wide >> 8;
    auto folded = static_cast<unsigned char>(wide);
    for (; i < bytes.size(); ++i) folded ^= static_cast<unsigned char>(bytes[i]);
    return folded;
}

void appendHex(unsigned char value, std::string& out) {
    // High nibble first, so 0x4F becomes "4F".
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}

}  // namespace

std::string hexcalc(std::string_view text, std::int64_t count) {
    // count is checked while still signed, so a negative count throws instead of wrapping to a
    // huge size.
    if (count < 1 || static_cast<std::uint64_t>(count) > text.size()) {
        throw std::out_of_range("checksum over " + std::to_string(count) +
                                " bytes of a text of length " + std::to_string(text.size()));
    }
    std::string digits;
    appendHex(xorBytes(text.substr(0, static_cast<std::size_t>(count))), digits);
    return digits;
}

bool appendNmeaLine(std::string_view line, std::string_view identifier, std::string& out) {
    // The line without the identifier's first occurrence is head + tail.
    std::string_view head = line;
    std::string_view tail;
    if (!identifier.empty()) {
        const std::size_t at = line.find(identifier);
        if (at != std::string_view::npos) {
            head = line.substr(0, at);
            tail = line.substr(at + identifier.size());
        }
    }
    // The body ends at the first "*" of head + tail.
    if (const std::size_t star = head.find('*'); star != std::string_view::npos) {
        head = head.substr(0, star);
        tail = {};
    } else if (const std::size_t tailStar = tail.find('*'); tailStar != std::string_view::npos) {
        tail = tail.substr(0, tailStar);
    }
    if (head.size() + tail.size() < kNmeaMinimumBody) {
        out.append(line);
        return false;
    }
    out.append(identifier).append(head).append(tail);
    out.push_back('*');
    // XOR of head XORed with XOR of tail is the XOR of the joined body. For line "$AB*00" and
    // identifier "$": head is empty, tail becomes "AB", and 0x41 ^ 0x42 = 0x03 gives "$AB*03".
    appendHex(static_cast<unsigned char>(xorBytes(head) ^ xorBytes(tail)), out);
    return true;
}

NmeaOutcome convertNmeaLines(std::string_view identifier, LineList& text, ProgressSink& progress) {
    NmeaOutcome outcome;
    const std::uint64_t lines = text.count();
    progress.start();
    // Positions run from 2 to lines + 1, so the last line reaches the maximum.
    progress.setMaximum(static_cast<std::int64_t>(lines) + 1);
    const bool exact = lines <= kExactProgressLines;
    std::string out;
    out.reserve(text.joined().size() + lines * (identifier.size() + 3));
    std::uint64_t lastUpdate = 0;
    for (std::uint64_t i = 0; i < lines; ++i) {
        if (exact) {
            progress.setPosition(static_cast<std::int64_t>(i) + 2);
        } else if (const std::uint64_t update = (i + 1) * kCoalescedUpdates / lines; update > lastUpdate) {
            lastUpdate = update;
            progress.setPosition(static_cast<std::int64_t>(i) + 2);
        }
        if (!appendNmeaLine(text.view(i), identifier, out)) outcome.tooShort = true;
        // Every output line ends in LF, whatever break it had before.
        out.push_back('\n');
    }
    outcome.lines = lines;
    text.setJoined(std::move(out));
    progress.finish();
    return outcome;
}

namespace {

// Where identifier first occurs in line, or npos.
std::size_t findIdentifier(std::string_view line, std::string_view identifier) {
    if (identifier.size() != 1) return line.find(identifier);
    const void* hit = std::memchr(line.data(), identifier[0], line.size());
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - line.data()) : std::string_view::npos;
}

// appendNmeaLine for an identifier without "*" (the usual case): removing the identifier then
// cannot move the first "*", so the body is the line up to its first "*" less the identifier
// when that stands before it, and its checksum is the XOR up to the "*" with the identifier's
// bytes XORed out again.
bool appendPlainIdentifierLine(std::string_view line, std::string_view identifier, unsigned char identifierXor,
                               std::string& out) {
    const void* starHit = std::memchr(line.data(), '*', line.size());
    const std::size_t star =
        starHit ? static_cast<std::size_t>(static_cast<const char*>(starHit) - line.data()) : line.size();
    const std::size_t at = findIdentifier(line, identifier);
    // npos is never below star, so an identifier that is missing or stands after the first "*"
    // stays in and is not XORed out. Having no "*", it cannot straddle the star.
    const bool removed = at < star;
    if (star - (removed ? identifier.size() : 0) < kNmeaMinimumBody) {
        out.append(line);
        return false;
    }
    out.append(identifier);
    if (removed) {
        out.append(line.substr(0, at)).append(line.substr(at + identifier.size(), star - at - identifier.size()));
    } else {
        out.append(line.substr(0, star));
    }
    out.push_back('*');
    appendHex(static_cast<unsigned char>(xorBytes(line.substr(0, star)) ^ (removed ? identifierXor : 0)), out);
    return true;
}

}  // namespace

void convertNmeaBlock(std::string_view block, std::string_view identifier, std::string& out,
                      NmeaOutcome& outcome) {
    // An identifier holding "*" could supply the line's first "*" itself. Such identifiers, and
    // the empty one, take the general per-line path.
    if (identifier.empty() || identifier.find('*') != std::string_view::npos) {
        forEachLine(block, [&](std::string_view line, std::string_view end) {
            ++outcome.lines;
            if (!appendNmeaLine(line, identifier, out)) outcome.tooShort = true;
            out.append(end);
        });
        return;
    }
    const unsigned char identifierXor = xorBytes(identifier);
    out.reserve(out.size() + block.size() + block.size() / 16);
    for (std::size_t pos = 0; pos < block.size();) {
        const std::size_t end = lineBreakFrom(block, pos);
        std::size_t endSize = 0;
        // A lone CR or LF counts one byte, CR LF two, and a last line without a break zero. That
        // way the break is copied back unchanged and pos lands on the next line.
        if (end < block.size()) endSize = block[end] == '\r' && end + 1 < block.size() && block[end + 1] == '\n' ? 2 : 1;
        ++outcome.lines;
        if (!appendPlainIdentifierLine(block.substr(pos, end - pos), identifier, identifierXor, out)) {
            outcome.tooShort = true;
        }
        out.append(block.substr(end, endSize));
        pos = end + endSize;
    }
}

}  // namespace ostrelvane
