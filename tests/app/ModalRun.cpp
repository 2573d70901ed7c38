/*
 * Runs a caller's open callback while a 10 ms timer polls for the dialog to become visible. It
 * then performs the step once and rejects the dialog if it is still shown.
 */
#include "ModalRun.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace apptest {

std::optional<bool> whileShown(QDialog* dialog, const std::function<void()>& open,
                               const std::function<void()>& step) {
    // Stays empty if the timer never saw the dialog visible.
    std::optional<bool> leftOpen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!dialog->isVisible()) return;
        poll.stop();
        // Keys go to the focused widget, which a window has only once it is active.
        (void)QTest::qWaitForWindowActive(dialog);
        step();
        QCoreApplication::processEvents();
        leftOpen = dialog->isVisible();
        if (*leftOpen) dialog->reject();
    });
    poll.start();
    // open blocks in the dialog's event loop, where the timer keeps firing.
    open();
    poll.stop();
    return leftOpen;
}

std::optional<bool> whileShown(QDialog* dialog, const std::function<void()>& step) {
    return whileShown(
        dialog, [dialog] { dialog->exec(); }, step);
}

}  // namespace apptest
