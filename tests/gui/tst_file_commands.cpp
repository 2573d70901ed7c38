// The six file commands and OpenHandleTXT from the window, on temporary files: the format
// (line breaks, byte-order mark, zero bytes, long lines), the captions, the status panel,
// CurrentFileName and the dialogs, and the failures with the state they leave.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

#include "GuiTestSupport.h"
#include "engine/global_lists.h"
#include "ui/FileDialog.h"
#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"

using ostrelvane::ui::ModalHooks;
using ostrelvane::ui::ShownBox;

namespace {

// Turns the pane's encoded bytes into a QByteArray for comparison. When bytes() holds no value,
// the pane's text has no form in its encoding. The marker "<unencodable>" then fails any
// comparison with real file bytes instead of passing as an empty file.
QByteArray paneBytes(const ostrelvane::ui::TextPane* pane) {
    return QByteArray::fromStdString(pane->bytes().value_or("<unencodable>"));
}

// Gives the text pane focus and then sends the key, so a shortcut such as Ctrl+O reaches the
// window's actions the way a keypress in the pane would. The QKeyCombination is split into key and
// modifiers because QTest::keyClick takes them separately.
void press(guitest::Window& w, QKeyCombination key) {
    w->Memo_Text->setFocus();
    QTest::keyClick(w->Memo_Text, key.key(), key.keyboardModifiers());
}

// Opens a text with Ctrl+O, the dialog answered with path.
void openText(guitest::Window& w, const QString& path) {
    // The name must be set before the keypress, because the command asks for it while the key is
    // handled. An empty QString answers the dialog as cancelled, as the cancel tests use it.
    ModalHooks::setNextFileName(path);
    press(w, Qt::CTRL | Qt::Key_O);
}

// Works like openText but through Ctrl+S, the Save Text As shortcut, so the text pane's content is
// written to path.
void saveText(guitest::Window& w, const QString& path) {
    ModalHooks::setNextFileName(path);
    press(w, Qt::CTRL | Qt::Key_S);
}

// Takes every box recorded since the last take and keeps only the errors. The take empties the
// record, so dialog and result boxes are dropped too, and two calls in a row never see the same
// box.
QList<ShownBox> errorsShown() {
    QList<ShownBox> errors;
    for (const ShownBox& box : ModalHooks::takeShown()) {
        if (box.kind == ShownBox::Kind::Error) errors << box;
    }
    return errors;
}

// A wash is the way these tests enable TB_Back. The boxes it records are drained so that the
// slot's later checks see only what its own commands show. A failing QVERIFY here returns from
// this helper only; the calling slot carries on.
void enableViewButtonsByAWash(guitest::Window& w) {
    w->Memo_Text->setPlainText("x");
    w->Wash->trigger();
    ModalHooks::takeShown();
    QVERIFY(w->TB_Back->isEnabled());
}

}  // namespace

// Each slot builds its own window and temporary folder, and answers every file dialog through
// ModalHooks instead of a real dialog.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // The file column is what lies on disk, and pane is what the text pane holds after loading.
    // The saved column is what Save writes back, and lines is the engine's line count. Loading
    // turns every kind of break into LF, and saving turns each LF into CR LF.
    void loadAndSaveGiveEveryByteBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("pane");   // the pane's bytes, lines separated by LF
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("lines");
        // An empty file gives an empty pane, zero lines and a zero-byte save.
        QTest::newRow("empty file") << QByteArray() << QByteArray() << QByteArray() << 0;
        QTest::newRow("lf") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n") << 2;
        QTest::newRow("cr lf") << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n") << 2;
        // A lone CR counts as a break: "a\rb" loads as "a\nb", two lines, and saves as "a\r\nb"
        // with no final break added.
        QTest::newRow("cr") << QByteArray("a\rb") << QByteArray("a\nb") << QByteArray("a\r\nb") << 2;
        QTest::newRow("no final break") << QByteArray("a\r\nb") << QByteArray("a\nb") << QByteArray("a\r\nb") << 2;
        // Only a CR directly followed by LF forms one break. "a\r\r\nb" holds a lone CR and then a
        // CR LF, so it loads as "a\n\nb": three lines, a, an empty one and b.
        QTest::newRow("cr cr lf is two breaks") << QByteArray("a\r\r\nb") << QByteArray("a\n\nb")
                                                << QByteArray("a\r\n\r\nb") << 3;
        // LF followed by CR is also two breaks, because CR LF is the only pair that joins into
        // one.
        QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QByteArray("a\n\nb") << QByteArray("a\r\n\r\nb") << 3;
        // The byte-order mark stays in the pane bytes and is written back. The final LF ends the
        // one line without starting a second.
        QTest::newRow("utf-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBF" "abc\n") << QByteArray("\xEF\xBB\xBF" "abc\n") << QByteArray("\xEF\xBB\xBF" "abc\r\n") << 1;
        // The size 6 is passed because the literal holds zero bytes that would otherwise end it.
        // The zero bytes pass through unchanged; only the single LF byte gains a CR on save, so 6
        // bytes become 7. The \0 after the LF forms a second line.
        QTest::newRow("utf-16 with zero bytes") << QByteArray("\xFF\xFE" "a\0\n\0", 6) << QByteArray("\xFF\xFE" "a\0\n\0", 6)
                                                << QByteArray("\xFF\xFE" "a\0\r\n\0", 7) << 2;
        // Bytes above 0x7F pass unchanged in both directions. Only the breaks change: the mixed CR
        // LF and LF are both saved as CR LF.
        QTest::newRow("latin-1") << QByteArray("gr\xFC\xDF\r\n\xA0\n") << QByteArray("gr\xFC\xDF\n\xA0\n")
                                 << QByteArray("gr\xFC\xDF\r\n\xA0\r\n") << 2;
        // A line far longer than any short buffer must come through whole: 10000 bytes, then CR
        // LF, then z.
        const QByteArray longLine(10000, 'L');
        QTest::newRow("line of 10000 characters") << longLine + "\r\nz" << longLine + "\nz" << longLine + "\r\nz" << 2;
    }
    // Loads through the Open Text shortcut and checks the pane bytes and the line count. It then
    // saves through Save Text As and compares the file byte for byte.
    void loadAndSaveGiveEveryByteBack() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, pane);
        QFETCH(QByteArray, saved);
        QFETCH(int, lines);
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("in.txt", file));
        QVERIFY(errorsShown().isEmpty());
        QCOMPARE(paneBytes(w->Memo_Text), pane);
        // Counts lines with the engine's LineList on the pane's own bytes, so the pane and the
        // engine must agree on where lines break.
        QCOMPARE(int(ostrelvane::LineList::fromJoined(w->Memo_Text->bytes().value_or("")).count()), lines);
        saveText(w, folder.path("out.txt"));
        QVERIFY(errorsShown().isEmpty());
        QCOMPARE(folder.read("out.txt"), saved);
    }

    // Opens through the dialog a file whose name contains a blank. The bare name goes to
    // CurrentFileName, to the text caption (padded by one space on each side) and to the status
    // panel, while both view buttons are turned off.
    void openTextShowsTheName() {
        guitest::Window w;
        guitest::Folder folder;
        const QString path = folder.write("page one.html", "<p>\n");
        enableViewButtonsByAWash(w);
        openText(w, path);
        QCOMPARE(w->CurrentFileName, QStringLiteral("page one.html"));
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: page one.html "));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("page one.html"));
        QVERIFY(!w->TB_Back->isEnabled());
        QVERIFY(!w->TB_WashedText->isEnabled());
        // The helper drained the wash boxes, so the only box left is the open dialog, recorded
        // under its object name.
        const QList<ShownBox> shown = ModalHooks::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("FileOpenTXT"));
    }

    // A cancelled Open Text still disables TB_Back and TB_WashedText. It leaves the text,
    // CurrentFileName, the caption and the status panel at their previous or startup values.
    void openTextCancelledOnlyDisablesTheViewButtons() {
        guitest::Window w;
        enableViewButtonsByAWash(w);
        const QString text = w->Memo_Text->toPlainText();
        // Set by hand so the check below can tell an untouched name from one reset to empty.
        w->CurrentFileName = "before";
        ModalHooks::setNextFileName(QString());
        QTest::mouseClick(w->TB_OpenTXT, Qt::LeftButton);
        QVERIFY(!w->TB_Back->isEnabled());
        QVERIFY(!w->TB_WashedText->isEnabled());
        QCOMPARE(w->Memo_Text->toPlainText(), text);
        QCOMPARE(w->CurrentFileName, QStringLiteral("before"));
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: "));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("untitled"));
    }

    // Open Script sets CurrentFileName and the script caption. It leaves the status panel on the
    // text's name and keeps the view buttons as they were.
    void openScriptLeavesPanelAndButtons() {
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("text.html", "a"));
        enableViewButtonsByAWash(w);
        ModalHooks::setNextFileName(folder.write("fix.script.txt", "a\r\nb\r\n"));
        // Ctrl+Y is the Open Script shortcut; the script's CR LF breaks become LF in the pane.
        press(w, Qt::CTRL | Qt::Key_Y);
        QCOMPARE(w->Memo_Script->toPlainText(), QStringLiteral("a\nb\n"));
        QCOMPARE(w->CurrentFileName, QStringLiteral("fix.script.txt"));
        QCOMPARE(w->GB_Script->title(), QStringLiteral(" Script: fix.script.txt "));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("text.html"));
        QVERIFY(w->TB_Back->isEnabled());
        // The script open is recorded under the dialog FileOpenOVS, not the text dialog.
        QCOMPARE(ModalHooks::takeShown().last().title, QStringLiteral("FileOpenOVS"));
        // Cancelled: nothing changes.
        ModalHooks::setNextFileName(QString());
        // The toolbar button takes the same path as Ctrl+Y; with the dialog cancelled, the name
        // and the script stay as loaded.
        QTest::mouseClick(w->TB_OpenItems, Qt::LeftButton);
        QCOMPARE(w->CurrentFileName, QStringLiteral("fix.script.txt"));
        QCOMPARE(w->Memo_Script->toPlainText(), QStringLiteral("a\nb\n"));
    }

    // New Script and New Text each clear only their own pane and caption. Neither touches
    // CurrentFileName, which still names the last opened script.
    void newTextAndNewScript() {
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("t.txt", "text"));
        ModalHooks::setNextFileName(folder.write("s.txt", "script"));
        w->OpenItems->trigger();
        enableViewButtonsByAWash(w);

        // Ctrl+Alt+Y runs New Script. The status panel and TB_Back belong to the text side and
        // stay as they were.
        press(w, Qt::CTRL | Qt::ALT | Qt::Key_Y);
        QCOMPARE(w->Memo_Script->toPlainText(), QString());
        QCOMPARE(w->GB_Script->title(), QStringLiteral(" Script: "));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("t.txt"));
        QVERIFY(w->TB_Back->isEnabled());
        QCOMPARE(w->CurrentFileName, QStringLiteral("s.txt"));

        // Ctrl+Alt+T runs New Text: the status panel goes back to "untitled" and both view buttons
        // are off, as after startup.
        press(w, Qt::CTRL | Qt::ALT | Qt::Key_T);
        QCOMPARE(w->Memo_Text->toPlainText(), QString());
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: "));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("untitled"));
        QVERIFY(!w->TB_Back->isEnabled());
        QVERIFY(!w->TB_WashedText->isEnabled());
        QCOMPARE(w->CurrentFileName, QStringLiteral("s.txt"));
        // New Text does not empty the engine's global OriginalText, which the wash filled.
        QVERIFY(!ostrelvane::OriginalText.empty());
    }

    // typed is the name given to the dialog, savedAs the file that appears, and proposal the name
    // kept in CurrentFileName and as the dialog's next file name. The proposal is the part before
    // the first dot: "report.final.html" gives "report", and ".profile" gives an empty proposal
    // because its first dot is at the start. "README" is saved with ".txt" added, while its
    // proposal stays "README".
    void saveTextCutsTheProposal_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("two dots") << "report.final.html" << "report.final.html" << "report";
        QTest::newRow("archive") << "archive.tar.gz" << "archive.tar.gz" << "archive";
        QTest::newRow("default extension") << "README" << "README.txt" << "README";
        QTest::newRow("leading dot") << ".profile" << ".profile" << "";
    }
    void saveTextCutsTheProposal() {
        QFETCH(QString, typed);
        QFETCH(QString, savedAs);
        QFETCH(QString, proposal);
        guitest::Window w;
        guitest::Folder folder;
        // Before any save, the text dialog proposes "washed file".
        QCOMPARE(w->FileSaveAsText->fileName(), QStringLiteral("washed file"));
        w->Memo_Text->setPlainText("one\ntwo");
        // The wash is there only to enable TB_Back, which the save must leave on. The text is set
        // again afterwards so that the saved bytes do not depend on what the wash made of it.
        enableViewButtonsByAWash(w);
        w->Memo_Text->setPlainText("one\ntwo");
        ModalHooks::setNextFileName(folder.path(typed));
        QTest::mouseClick(w->TB_SaveText, Qt::LeftButton);
        QVERIFY(errorsShown().isEmpty());
        // No final break in the pane means none in the file: the one LF becomes one CR LF.
        QCOMPARE(folder.read(savedAs), QByteArray("one\r\ntwo"));
        QCOMPARE(w->GB_Text->title(), " Text: " + savedAs + " ");
        QCOMPARE(w->StatusPanel0->text(), savedAs);
        QCOMPARE(w->CurrentFileName, proposal);
        QCOMPARE(w->FileSaveAsText->fileName(), proposal);
        QVERIFY(w->TB_Back->isEnabled());
    }

    // Unlike the text save, the script save proposes the full path it wrote to and puts the whole
    // file name, both dots kept, in CurrentFileName. The status panel belongs to the text side; it
    // is set by hand to show that the save leaves it alone.
    void saveScriptKeepsTheFullProposal() {
        guitest::Window w;
        guitest::Folder folder;
        QCOMPARE(w->FileSaveAsOVS->fileName(), QStringLiteral("my ostrelvane script"));
        w->StatusPanel0->setText("page.html");
        w->Memo_Script->setPlainText("a\nb\n");
        ModalHooks::setNextFileName(folder.path("clean.v2.txt"));
        w->SaveScript1->trigger();
        QCOMPARE(folder.read("clean.v2.txt"), QByteArray("a\r\nb\r\n"));
        QCOMPARE(w->GB_Script->title(), QStringLiteral(" Script: clean.v2.txt "));
        QCOMPARE(w->CurrentFileName, QStringLiteral("clean.v2.txt"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("page.html"));
        QCOMPARE(w->FileSaveAsOVS->fileName(), folder.path("clean.v2.txt"));
        // The toolbar button saves the script just the same.
        w->Memo_Script->setPlainText("c");
        // A name without an extension is saved with ".txt" added, as on the text side.
        ModalHooks::setNextFileName(folder.path("second"));
        QTest::mouseClick(w->TB_SaveScript, Qt::LeftButton);
        QCOMPARE(folder.read("second.txt"), QByteArray("c"));
    }

    // Ctrl+S, the SaveText1 menu action and the TB_SaveText button must write the same bytes. Each
    // save has its own target name set just before it.
    void menuToolbarAndKeySaveTheTextAlike() {
        guitest::Window w;
        guitest::Folder folder;
        w->Memo_Text->setPlainText("same\n");
        ModalHooks::setNextFileName(folder.path("by-key.txt"));
        press(w, Qt::CTRL | Qt::Key_S);
        ModalHooks::setNextFileName(folder.path("by-menu.txt"));
        w->SaveText1->trigger();
        ModalHooks::setNextFileName(folder.path("by-button.txt"));
        QTest::mouseClick(w->TB_SaveText, Qt::LeftButton);
        for (const char* name : {"by-key.txt", "by-menu.txt", "by-button.txt"})
            QCOMPARE(folder.read(name), QByteArray("same\r\n"));
        // Every recorded box must be the text save dialog, so no route shows an error or another
        // form.
        for (const ShownBox& box : ModalHooks::takeShown()) QCOMPARE(box.title, QStringLiteral("FileSaveAsText"));
    }

    // Checks the dialogs' filters, filter indices and titles as the window builds them. The
    // indices are compared as the raw values that filterIndex returns.
    void dialogsAreSetUpAsDesigned() {
        guitest::Window w;
        QCOMPARE(w->FileOpenTXT->nameFilters(),
                 QStringList({"All Files (*)", "HTML (.html) (*.html)", "HTM (.htm) (*.htm)", "XML (.xml) (*.xml)",
                              "Text (.txt) (*.txt)"}));
        QCOMPARE(w->FileOpenTXT->filterIndex(), 1);
        QCOMPARE(w->FileOpenTXT->title(), QString());
        QCOMPARE(w->FileOpenOVS->nameFilters(), QStringList({"Text (.txt) (*.txt)", "All Files (*)"}));
        QCOMPARE(w->FileOpenOVS->filterIndex(), 2);
        QCOMPARE(w->FileSaveAsText->title(), QStringLiteral("Save Text File"));
        QCOMPARE(w->FileSaveAsText->nameFilters().first(), QStringLiteral("HTML (.html) (*.html)"));
        QCOMPARE(w->FileSaveAsText->filterIndex(), 0);
        QCOMPARE(w->FileSaveAsOVS->title(), QStringLiteral("Save Ostrelvane Script"));
        QCOMPARE(w->FileSaveAsOVS->filterIndex(), 0);
    }

    // kind picks how the path fails; reason is the system error text that the message must carry
    // after the path and ": ".
    void failedLoadsLeaveTheirState_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("vanished file") << "vanished" << "No such file or directory";
        QTest::newRow("folder") << "folder" << "Is a directory";
    }
    // A failed Open Text still sets the caption and CurrentFileName to the failed file's name. The
    // pane, the status panel and both view buttons keep the state from the earlier open and wash.
    void failedLoadsLeaveTheirState() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("first.txt", "first\n"));
        enableViewButtonsByAWash(w);
        const QString before = w->Memo_Text->toPlainText();
        // Written first so the vanished case has a file to remove; the folder case replaces the
        // path with a new directory.
        QString path = folder.write("gone.txt", "soon gone");
        if (kind == "folder") {
            path = folder.path("sub");
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(QFile::remove(path));
        }

        openText(w, path);
        // Exactly one error is expected, titled with the program's name and worded "path: reason".
        QList<ShownBox> errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].title, QStringLiteral("Ostrelvane"));
        QCOMPARE(errors[0].text, path + ": " + reason);
        QCOMPARE(w->GB_Text->title(), " Text: " + QFileInfo(path).fileName() + " ");
        QCOMPARE(w->CurrentFileName, QFileInfo(path).fileName());
        QCOMPARE(w->Memo_Text->toPlainText(), before);
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("first.txt"));
        QVERIFY(w->TB_Back->isEnabled());
        QVERIFY(w->TB_WashedText->isEnabled());

        // A failed Open Script: name and caption set, the pane keeps its text.
        w->Memo_Script->setPlainText("kept");
        // The same path sent through the Open Script action fails with the same message.
        ModalHooks::setNextFileName(path);
        w->OpenItems->trigger();
        errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].text, path + ": " + reason);
        QCOMPARE(w->GB_Script->title(), " Script: " + QFileInfo(path).fileName() + " ");
        QCOMPARE(w->Memo_Script->toPlainText(), QStringLiteral("kept"));
    }

    // A relative name is resolved against the current directory. OpenHandleTXT loads "here.txt"
    // from the folder, and the error for a missing relative name shows the absolute path.
    void relativePathsAreNamedInFull() {
        guitest::Window w;
        guitest::Folder folder;
        const QString previous = QDir::currentPath();
        // folder.path with an empty name is used as the folder itself.
        QDir::setCurrent(folder.path(QString()));
        folder.write("here.txt", "here");
        w->OpenHandleTXT(QStringLiteral("here.txt"));
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("here"));
        w->WMCopyData(QStringLiteral("missing.txt"));
        // Restored before the checks, because a failing QCOMPARE returns from the slot and would
        // leave the process in the temporary folder.
        QDir::setCurrent(previous);
        const QList<ShownBox> errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].text, QDir(folder.path(QString())).filePath("missing.txt") + ": No such file or directory");
    }

    // A failed text save sets CurrentFileName to the full target name and keeps the full path in
    // the dialog. Caption and status panel stay on the loaded page.
    void failedSavesLeaveTheirState() {
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("page.html", "page"));
        // Running as root, a read-only file does not stop a save; a file standing where a
        // folder is expected does.
        QString target;
        QString reason;
        if (::geteuid() == 0) {
            // A path below a regular file fails with "Not a directory" whatever the user's rights.
            target = folder.write("plain.txt", "plain") + QStringLiteral("/saved.html");
            reason = QStringLiteral("Not a directory");
        } else {
            target = folder.write("locked.html", "locked");
            // With the owner's read permission only, a non-root user cannot open the file for
            // writing.
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner));
            reason = QStringLiteral("Permission denied");
        }
        saveText(w, target);
        const QList<ShownBox> errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].text, target + ": " + reason);
        // After a failure the name keeps its extension; it is not cut at the first dot as after a
        // successful save.
        QCOMPARE(w->CurrentFileName, QFileInfo(target).fileName());
        QCOMPARE(w->FileSaveAsText->fileName(), target);
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: page.html "));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("page.html"));
        // Only a non-root run has an existing target whose bytes can be checked.
        if (::geteuid() != 0) QCOMPARE(guitest::readFile(target), QByteArray("locked"));

        // A folder that does not exist.
        const QString nowhere = folder.path("no/such/folder/x.txt");
        // A script save into a folder that does not exist. Only the path prefix of the error is
        // checked, because the reason text is not fixed here. The script caption stays empty while
        // CurrentFileName takes the name.
        w->Memo_Script->setPlainText("s");
        ModalHooks::setNextFileName(nowhere);
        w->SaveScript1->trigger();
        const QList<ShownBox> scriptErrors = errorsShown();
        QCOMPARE(scriptErrors.size(), 1);
        QVERIFY2(scriptErrors[0].text.startsWith(nowhere + ": "), qPrintable(scriptErrors[0].text));
        QCOMPARE(w->GB_Script->title(), QStringLiteral(" Script: "));
        QCOMPARE(w->CurrentFileName, QStringLiteral("x.txt"));
    }

    // filledBy chooses what put the current text into the pane before the edits.
    void editsAreSavedWhateverFilledThePane_data() {
        QTest::addColumn<QString>("filledBy");
        QTest::newRow("a loaded file") << "load";
        QTest::newRow("a wash") << "wash";
        QTest::newRow("the Back button") << "back";
    }
    void editsAreSavedWhateverFilledThePane() {
        QFETCH(QString, filledBy);
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("in.txt", "one\r\ntwo\r\n"));
        if (filledBy != "load") {
            // The script "one\n1" replaces "one" with "1". In the back case, TB_Back then puts the
            // loaded text back.
            w->Memo_Script->setPlainText("one\n1");
            w->Wash->trigger();
            ModalHooks::takeShown();
        }
        if (filledBy == "back") QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        // before holds the pane with LF breaks; each saved file should equal it with every LF
        // turned into CR LF.
        const QByteArray before = paneBytes(w->Memo_Text);
        // Unedited, the pane saves what filled it.
        saveText(w, folder.path("unedited.txt"));
        QCOMPARE(folder.read("unedited.txt"), QByteArray(before).replace("\n", "\r\n"));
        w->Memo_Text->setFocus();
        // Ctrl+End moves to the document's end, so "three" is appended after whatever break the
        // text ends with.
        QTest::keyClick(w->Memo_Text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->Memo_Text, "three");
        saveText(w, folder.path("edited.txt"));
        QCOMPARE(folder.read("edited.txt"), QByteArray(before + "three").replace("\n", "\r\n"));
        // Undone, the edit is gone from the saved text too.
        QTest::keyClick(w->Memo_Text, Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z is expected to take back all five typed characters, so the undone save must
        // equal the unedited one.
        saveText(w, folder.path("undone.txt"));
        QCOMPARE(folder.read("undone.txt"), folder.read("unedited.txt"));
        QVERIFY(errorsShown().isEmpty());
    }

    // A Latin-1 file keeps its encoding. A character outside it makes Save fail with an error
    // naming the path and Latin-1, and the existing target keeps its old bytes.
    void textThatItsEncodingCannotHoldIsNotSaved() {
        guitest::Window w;
        guitest::Folder folder;
        openText(w, folder.write("latin.txt", "gr\xFC\xDF"));
        w->Memo_Text->moveCursor(QTextCursor::End);
        w->Memo_Text->insertPlainText(QString::fromUtf8("€"));
        const QString target = folder.write("out.txt", "old");
        saveText(w, target);
        const QList<ShownBox> errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].text.startsWith(target + ": ") && errors[0].text.contains("Latin-1"), qPrintable(errors[0].text));
        QCOMPARE(folder.read("out.txt"), QByteArray("old"));
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
