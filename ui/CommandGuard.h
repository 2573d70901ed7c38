#pragma once
// The one guard around every command of the windows: a failure that escapes a command is shown
// in the error box, and the program goes on with the state the command had reached.

#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

namespace ostrelvane::ui {

/// A failure reported to the user; the message names what failed and why.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

/// Runs command; a CommandError or any std::exception that escapes it ends it and shows the
/// error box over parent. Never throws.
void runGuarded(QWidget* parent, const std::function<void()>& command) noexcept;

}  // namespace ostrelvane::ui
