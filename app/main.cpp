// Program entry. One instance runs per user: a later start hands its file to the running
// window and ends; the first instance creates the three windows and runs until the main
// window closes. Every path ends with 0.
#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <exception>
#include <memory>

#include "app/HandoffClient.h"
#include "app/HandoffServer.h"
#include "app/ServerName.h"
#include "app/SingleInstance.h"
#include "app/TestLog.h"
#include "ui/CommandGuard.h"
#include "ui/MessageBoxes.h"
#include "ui/TextPane.h"
#include "ui/UnitAboutBox.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

namespace {

// The shell has already split and unquoted the command line: the first argument is the
// first parameter. "--script FILE" in front of it names a script to open as well.
bool hasStartScript() { return QCoreApplication::arguments().value(1) == QLatin1String("--script"); }
QString startScript() { return hasStartScript() ? QCoreApplication::arguments().value(2) : QString(); }
QString firstParameter() { return QCoreApplication::arguments().value(hasStartScript() ? 3 : 1); }

// The running instance resolves nothing: a relative path is made absolute here, against the
// folder the user started this process in.
QString absolutePath(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString textPaneFirstLine() { return FormMain->Memo_Text->document()->firstBlock().text(); }

void bringToFront() {
    FormMain->raise();
    FormMain->activateWindow();
    ostrelvane::appendTestLog(QStringLiteral("connection\t") + textPaneFirstLine());
}

void openHandedOver(const QString& path) {
    ostrelvane::ui::runGuarded(FormMain, [&path] { FormMain->WMCopyData(path); });
    ostrelvane::appendTestLog(QStringLiteral("opened\t") + path + QLatin1Char('\t') +
                              textPaneFirstLine());
}

void runFirstInstance(QApplication& app, std::unique_ptr<QLocalServer> server) {
    const auto forget = qScopeGuard([] {
        FormResult = nullptr;
        AboutBox = nullptr;
        FormMain = nullptr;
    });
    auto window = std::make_unique<TFormMain>();
    FormMain = window.get();
    FormMain->setFirstParameter(firstParameter());
    FormMain->setStartScript(startScript());
    AboutBox = new TAboutBox(FormMain);
    FormResult = new TFormResult(FormMain);

    std::unique_ptr<ostrelvane::HandoffServer> handoff;
    if (server) {
        handoff = std::make_unique<ostrelvane::HandoffServer>(std::move(server), openHandedOver);
        QObject::connect(handoff.get(), &ostrelvane::HandoffServer::connectionArrived, FormMain,
                         bringToFront);
    }
    FormMain->show();
    app.exec();
}

void run(QApplication& app) {
    ostrelvane::InstanceClaim claim = ostrelvane::claimInstance(ostrelvane::instanceServerName());
    if (claim.socket) {
        ostrelvane::handOff(*claim.socket, absolutePath(firstParameter()));
        return;
    }
    runFirstInstance(app, std::move(claim.server));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrelvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ostrelvane"));
    try {
        run(app);
    } catch (const ostrelvane::ui::CommandError& error) {
        ostrelvane::ui::errorBox(nullptr, error.message());
    } catch (const std::exception& error) {
        ostrelvane::ui::errorBox(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ostrelvane::ui::errorBox(nullptr, QString());
    }
    return 0;
}
