#include "ui/PaneCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

std::optional<std::string> encodePaneText(QStringView text, PaneEncoding encoding) {
    std::string bytes;
    if (encoding == PaneEncoding::Latin1) {
        bytes.resize(static_cast<std::size_t>(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c > 0xFF) return std::nullopt;
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(c);
        }
        return bytes;
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray encoded = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return bytes;
}

QString encodingName(PaneEncoding encoding) {
    return encoding == PaneEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Latin-1");
}

}  // namespace ostrelvane::ui
