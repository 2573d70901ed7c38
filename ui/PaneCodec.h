#pragma once
// How the text of a pane maps to the bytes of a file. Bytes that are valid UTF-8 show as
// UTF-8; any other bytes show one character per byte (Latin-1), so that every byte comes back
// unchanged on save. A leading byte-order mark is kept as a character.

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace ostrelvane::ui {

enum class PaneEncoding { Utf8, Latin1 };

/// UTF-8 when bytes are valid UTF-8, otherwise Latin-1.
PaneEncoding encodingFor(std::string_view bytes);

QString decodePaneBytes(std::string_view bytes, PaneEncoding encoding);

/// Appends the bytes of text to out, a paragraph separator (U+2029, a text document's line
/// break) as LF; false (out then holds a part of them) when a character of it has no form in
/// encoding.
bool appendPaneText(QStringView text, PaneEncoding encoding, std::string& out);

/// The bytes of text, or nothing when a character of it has no form in encoding (a character
/// beyond U+00FF in Latin-1, an unpaired surrogate in UTF-8).
std::optional<std::string> encodePaneText(QStringView text, PaneEncoding encoding);

/// "UTF-8" or "Latin-1", for messages.
QString encodingName(PaneEncoding encoding);

}  // namespace ostrelvane::ui
