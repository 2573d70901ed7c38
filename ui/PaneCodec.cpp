/*
 * Maps between file bytes and pane text. encodingFor picks UTF-8 only for bytes that are valid
 * UTF-8, and Latin-1 otherwise. decodePaneBytes turns bytes into a QString in that encoding.
 * appendPaneText goes the other way, writing UTF-16 text out as bytes, and it fails on a character
 * the encoding cannot hold.
 */
#include "ui/PaneCodec.h"

#include <QStringDecoder>

#include "files/text_format.h"

namespace ostrelvane::ui {

PaneEncoding encodingFor(std::string_view bytes) {
    return isValidUtf8(bytes) ? PaneEncoding::Utf8 : PaneEncoding::Latin1;
}

QString decodePaneBytes(std::string_view bytes, PaneEncoding encoding) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (encoding == PaneEncoding::Latin1) return QString::fromLatin1(bytes.data(), size);
    // QString::fromUtf8 drops a leading byte-order mark; the pane must keep it so that a save
    // writes it back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), size));
}

bool appendPaneText(QStringView text, PaneEncoding encoding, std::string& out) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    // Plain ASCII, by far the most of a typical text, is copied in one go.
    const std::size_t start = out.size();
    // Grows out by the whole text length at once and copies the leading ASCII run, then shrinks
    // out to what was copied. For "ab" followed by U+00E9, out grows by 3, two bytes are copied,
    // and out shrinks back to start + 2.
    out.resize(start + static_cast<std::size_t>(text.size()));
    char* ascii = out.data() + start;
    while (p < end && *p < 0x80) *ascii++ = static_cast<char>(*p++);
    out.resize(static_cast<std::size_t>(ascii - out.data()));

    for (; p < end; ++p) {
        char32_t c = *p;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // A text document ends its lines with U+2029, which comes back as LF in both encodings.
        if (c == QChar::ParagraphSeparator) {
            out.push_back('\n');
            continue;
        }
        if (encoding == PaneEncoding::Latin1) {
            // A character above U+00FF has no Latin-1 byte. The bytes already appended stay in
            // out.
            if (c > 0xFF) return false;
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            // Only a high surrogate followed by a low one is a character.
            if (c > 0xDBFF || p + 1 == end || p[1] < 0xDC00 || p[1] > 0xDFFF) return false;
            // Combines the pair into one code point. D83D followed by DE00 gives 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
            ++p;
        }
        // Below 0x800 takes two bytes, below 0x10000 three, and anything else four. U+00E9 becomes
        // C3 A9.
        if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        }
        // Every multi-byte form ends with the low six bits in a continuation byte.
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return true;
}

std::optional<std::string> encodePaneText(QStringView text, PaneEncoding encoding) {
    std::string bytes;
    // One byte per UTF-16 unit is only a lower bound. UTF-8 text grows past it, which is fine.
    bytes.reserve(static_cast<std::size_t>(text.size()));
    if (!appendPaneText(text, encoding, bytes)) return std::nullopt;
    return bytes;
}

QString encodingName(PaneEncoding encoding) {
    return encoding == PaneEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Latin-1");
}

}  // namespace ostrelvane::ui
