/*
 * Converts between file bytes and in-memory text: line breaks become LF on reading, LF becomes CR
 * LF on saving, and UTF-8 well-formedness is checked. Each conversion finds the next break with
 * memchr and copies the whole run before it.
 */
#include "files/text_format.h"

#include <cstring>

namespace ostrelvane {

std::string normalizeLineBreaks(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    // Example: a\r\r\nb becomes a\n\nb, because the lone CR gives one LF and the CR LF pair gives
    // another.
    for (std::size_t i = 0; i < bytes.size();) {
        const void* found = std::memchr(bytes.data() + i, '\r', bytes.size() - i);
        const std::size_t cr =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) : bytes.size();
        result.append(bytes.substr(i, cr - i));
        if (cr == bytes.size()) break;
        result.push_back('\n');
        i = cr + 1;
        if (i < bytes.size() && bytes[i] == '\n') ++i;
    }
    return result;
}

LineList linesFromBytes(std::string_view bytes) {
    return LineList::fromJoined(normalizeLineBreaks(bytes));
}

std::string crlfFromLf(std::string_view text) {
    std::string result;
    // One extra byte per 16 is a guess at the number of lines.
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size();) {
        const void* found = std::memchr(text.data() + i, '\n', text.size() - i);
        const std::size_t lf =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        result.append(text.substr(i, lf - i));
        if (lf == text.size()) break;
        result.append("\r\n");
        i = lf + 1;
    }
    return result;
}

bool isValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        // Leads 0x80 to 0xC1 are continuation bytes or overlong two-byte forms. They fall to the
        // final else, as do leads 0xF5 to 0xFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
        } else {
            return false;
        }
        // The lead needs extra bytes after it: a two-byte lead as the last byte gives end - p = 1
        // and fails.
        if (end - p <= extra) return false;
        // Only the second byte has a narrowed range: E0 80 80 fails because 0x80 < 0xA0, and ED A0
        // 80 fails because 0xA0 > 0x9F.
        if (p[1] < low || p[1] > high) return false;
        for (int k = 2; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
        }
        p += extra + 1;
    }
    return true;
}

}  // namespace ostrelvane
