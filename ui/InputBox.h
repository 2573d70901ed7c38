#pragma once
// The input box: a caption, a prompt, one line of text and the buttons "OK" and "Abbrechen".

#include <QString>

class QWidget;

namespace ostrelvane::ui {

/// Asks for one line (at most 255 characters) with defaultText filled in and selected. "OK"
/// gives the entered text, which may be empty; every other way of closing the box gives
/// defaultText.
QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                 const QString& defaultText);

}  // namespace ostrelvane::ui
