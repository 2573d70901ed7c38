/*
 * Sets up and tears down the program's global windows as one test fixture.
 */
#include "ProgramWindows.h"

#include <QTest>

#include "ui/ModalHooks.h"
#include "ui/UnitAboutBox.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

namespace apptest {

ProgramWindows::ProgramWindows() {
    ostrelvane::ui::ModalHooks::reset();
    FormMain = new TFormMain();
    AboutBox = new TAboutBox(FormMain);
    FormResult = new TFormResult(FormMain);
    FormMain->show();
    (void)QTest::qWaitForWindowActive(FormMain);
}

ProgramWindows::~ProgramWindows() {
    // The About and result boxes are children of the main window and are deleted with it, so only
    // the globals need clearing.
    delete FormMain;
    FormMain = nullptr;
    AboutBox = nullptr;
    FormResult = nullptr;
}

}  // namespace apptest
