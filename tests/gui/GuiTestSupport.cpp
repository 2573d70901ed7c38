/*
 * Support code for the window tests. Window builds the main form and the two dialogs that the
 * program's globals point at, with the modal hooks recording, and tears them down again. Folder
 * and readFile handle the test files. answerNextModal polls from a timer for a modal dialog and
 * runs a callback on it while the caller is blocked in that dialog's event loop, setting the flag
 * that modalAnswered reports.
 */
#include "GuiTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <memory>

#include "ui/ModalHooks.h"
#include "ui/UnitAboutBox.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

namespace guitest {
namespace {

// Set by answerNextModal's timer once an answer has run, and cleared by each new call.
bool g_answered = false;

}  // namespace

Window::Window() {
    ostrelvane::ui::ModalHooks::reset();
    ostrelvane::ui::ModalHooks::setRecording(true);
    // The mouse starts away from the window, so that no hint applies before a test moves it.
    QCursor::setPos(-500, -500);
    m_window = new TFormMain();
    FormMain = m_window;
    AboutBox = new TAboutBox(m_window);
    FormResult = new TFormResult(m_window);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    if (!QTest::qWaitForWindowActive(m_window)) qWarning("main window did not become active");
    // Lets queued events run before the test starts.
    QTest::qWait(0);
}

Window::~Window() {
    // AboutBox and FormResult have m_window as parent, so Qt deletes them with it; the globals are
    // then nulled so no test reaches the freed forms.
    delete m_window;
    FormMain = nullptr;
    AboutBox = nullptr;
    FormResult = nullptr;
    ostrelvane::ui::ModalHooks::reset();
}

TFormMain* Window::operator->() const { return m_window; }
TFormMain* Window::get() const { return m_window; }

QString Folder::path(const QString& name) const { return m_dir.filePath(name); }

QString Folder::write(const QString& name, const QByteArray& bytes) const {
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(file));
    return file;
}

QByteArray Folder::read(const QString& name) const { return readFile(path(name)); }

QByteArray readFile(const QString& path) {
    QFile in(path);
    // Returns a marker instead of empty bytes, so a missing file never equals an expected empty
    // content.
    if (!in.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return in.readAll();
}

void answerNextModal(const char* className, std::function<void(QWidget*)> answer) {
    g_answered = false;
    auto* timer = new QTimer(qApp);
    // The connected lambda is not mutable, so the try counter lives behind a shared pointer that
    // each tick can increment.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, tries, className, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className) && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            g_answered = true;
            answer(modal);
            return;
        }
        // 500 ticks of 10 ms give up after about five seconds; closing a wrong modal lets the
        // blocked caller go on.
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            qWarning("no modal %s appeared", className);
            if (modal) modal->close();
        }
    });
    timer->start(10);
}

bool modalAnswered() { return g_answered; }

void typeInto(QWidget* pane, const QString& text) {
    pane->setFocus();
    QTest::keyClicks(pane, text);
}

}  // namespace guitest
