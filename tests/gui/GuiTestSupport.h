#pragma once
// Shared helpers of the window tests: a fresh main window per test, files in a temporary
// folder, and answering the real modal dialogs from a timer.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;
class TFormMain;

namespace guitest {

/// Creates FormMain, AboutBox and FormResult as the program does, shows the main window and
/// waits until it is active. The hooks of the modal boxes record instead of showing.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    TFormMain* operator->() const;
    TFormMain* get() const;

private:
    TFormMain* m_window;
};

/// A temporary folder for the files of one test.
class Folder {
public:
    QString path(const QString& name) const;
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readFile(const QString& path);

/// Runs answer on the next modal widget of the given class once it is shown (from a timer,
/// while the caller sits in the dialog's event loop). Fails the test if none appears.
void answerNextModal(const char* className, std::function<void(QWidget*)> answer);

/// Whether answerNextModal's answer has run since it was set.
bool modalAnswered();

/// Gives pane the focus and types text into it key by key.
void typeInto(QWidget* pane, const QString& text);

}  // namespace guitest
