// Program entry: creates the three windows and runs until the main window closes.
#include <QApplication>

#include "ui/UnitAboutBox.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrelvane");
    FormMain = new TFormMain();
    AboutBox = new TAboutBox(FormMain);
    FormResult = new TFormResult(FormMain);
    FormMain->show();
    const int rc = app.exec();
    return rc == 0 ? 0 : 0;
}
