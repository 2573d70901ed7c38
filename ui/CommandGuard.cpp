#include "ui/CommandGuard.h"

#include <new>

#include "ui/MessageBoxes.h"

namespace ostrelvane::ui {

CommandError::CommandError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

void runGuarded(QWidget* parent, const std::function<void()>& command) noexcept {
    QString failure;
    try {
        command();
        return;
    } catch (const CommandError& error) {
        failure = error.message();
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("Out of memory.");
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error.");
    }
    // Shown outside the catch blocks: the box runs an event loop of its own.
    try {
        errorBox(parent, failure);
    } catch (...) {
        // Nothing sensible is left to do if even the box fails.
    }
}

}  // namespace ostrelvane::ui
