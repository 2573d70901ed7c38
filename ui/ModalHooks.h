#pragma once
// Test hooks for the modal boxes. A queued answer stands in for the user at the next box of
// its kind, and every box answered that way is logged; with recording on, message boxes, error
// boxes and modal forms are logged instead of shown. The program itself never sets a hook, so
// every box then shows its real dialog.

#include <QList>
#include <QString>

#include <optional>

namespace ostrelvane::ui {

struct ShownBox {
    enum class Kind { Input, Message, Error, FileDialog, Form };
    Kind kind;
    QString title;  ///< caption, or the object name of a file dialog or form
    QString text;   ///< prompt or message
};

class ModalHooks {
public:
    /// The next input box returns at once: a text is "OK" with that text, nothing is
    /// "Abbrechen".
    static void setNextAnswer(std::optional<QString> answer);
    /// The next file dialog returns at once: a path confirms it with that path, an empty text
    /// cancels it.
    static void setNextFileName(const QString& path);
    /// Message boxes, error boxes and modal forms are logged and not shown.
    static void setRecording(bool on);
    /// The boxes logged so far, oldest first; the log is emptied.
    static QList<ShownBox> takeShown();
    /// Drops every queued answer, stops recording and empties the log.
    static void reset();

    // For the boxes themselves.
    static std::optional<std::optional<QString>> takeAnswer();
    static std::optional<QString> takeFileName();
    static bool recording();
    static void record(ShownBox box);
};

}  // namespace ostrelvane::ui
