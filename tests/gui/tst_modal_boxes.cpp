// The production path of every kind of modal box: the real dialogs shown and answered from a
// timer, as a user would answer them.

#include <QAction>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include "GuiTestSupport.h"
#include "ui/FileDialog.h"
#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitAboutBox.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

using guitest::answerNextModal;
using guitest::modalAnswered;
using ostrelvane::ui::ModalHooks;

namespace {

// Returns the first push button whose label, once the mnemonic '&' signs are removed, equals text
// (so "&OK" matches "OK"), or nullptr when no button matches.
QPushButton* buttonWithText(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().remove(QLatin1Char('&')) == text) return button;
    }
    return nullptr;
}

}  // namespace

// Collects every URL passed to open. QDesktopServices calls the handler by the slot name given as
// a string, so that string must stay "open" and the slot must stay a slot.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Each test builds a guitest::Window and turns off ModalHooks recording so the real boxes appear.
// It then registers an answer with answerNextModal before triggering the action, because the box
// blocks until something answers it. The answer checks the box from inside its own modal loop, and
// modalAnswered confirms that the box really appeared.
class ModalBoxesTest : public QObject {
    Q_OBJECT
private slots:
    // The how column picks the way the identifier box is answered. Only "ok" and "empty" change
    // the prefix on "GPRMC,A": "!" replaces the default "$", and an empty field leaves no prefix.
    // The other three rows keep "$", so the rest of the result line must not change between rows.
    void inputBox_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("result");
        QTest::newRow("OK with a new identifier") << "ok" << "!GPRMC,A*26\n";
        QTest::newRow("OK with an empty field") << "empty" << "GPRMC,A*26\n";
        QTest::newRow("Abbrechen") << "cancel" << "$GPRMC,A*26\n";
        QTest::newRow("Escape") << "escape" << "$GPRMC,A*26\n";
        QTest::newRow("close box") << "close" << "$GPRMC,A*26\n";
    }
    // The title, prompt, text, selection and button labels are copied inside the answer because
    // the box no longer exists once trigger returns.
    void inputBox() {
        QFETCH(QString, how);
        QFETCH(QString, result);
        guitest::Window w;
        ModalHooks::setRecording(false);
        w->Memo_Text->setPlainText("GPRMC,A");
        QString title, prompt, shownText, selected;
        QStringList buttons;
        answerNextModal("QDialog", [&](QWidget* box) {
            title = box->windowTitle();
            prompt = box->findChild<QLabel*>("InputBoxPrompt")->text();
            auto* edit = box->findChild<QLineEdit*>("InputBoxEdit");
            shownText = edit->text();
            selected = edit->selectedText();
            for (QPushButton* b : box->findChildren<QPushButton*>()) buttons << b->text();
            if (how == "ok") {
                QTest::keyClicks(edit, "!");  // replaces the selected "$"
                QTest::mouseClick(buttonWithText(box, "OK"), Qt::LeftButton);
            } else if (how == "empty") {
                // Delete removes the preselected "$", leaving the field empty, and Return then
                // accepts the box from the keyboard.
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClick(edit, Qt::Key_Return);
            } else if (how == "cancel") {
                QTest::mouseClick(buttonWithText(box, "Abbrechen"), Qt::LeftButton);
            } else if (how == "escape") {
                QTest::keyClick(edit, Qt::Key_Escape);
            } else {
                box->close();
            }
        });
        // The answer callback runs inside this call, while the box's modal loop is running.
        w->XORNMEAdata1->trigger();
        QVERIFY(modalAnswered());
        QCOMPARE(title, QStringLiteral("Ostrelvane"));
        QCOMPARE(prompt, QStringLiteral("Set a identifier for the NMEA sentences. Leave the field empty to use all chars."));
        QCOMPARE(shownText, QStringLiteral("$"));
        QCOMPARE(selected, QStringLiteral("$"));
        QCOMPARE(buttons, QStringList({"OK", "Abbrechen"}));
        QCOMPARE(w->Memo_Text->toPlainText(), result);
    }

    // Both commands end in an information box whose title and text are compared, and that box is
    // closed with OK.
    void messageBoxes_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("checksum of an empty text") << "xor"
            << "Calculation was not possible for some lines.\nMinimum length are two characters.";
        QTest::newRow("wash without the Result Page") << "wash" << "Wash process ready.";
    }
    void messageBoxes() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        guitest::Window w;
        ModalHooks::setRecording(false);
        QString title, text;
        // For xor, setNextAnswer supplies "$" to the identifier box, so only the following message
        // box needs an answer. With the memo empty, that message reports the failed calculation.
        // For wash, ResultPage1 is triggered and the memo gets text, so the wash ends in the plain
        // message box rather than the result page tested further down.
        if (command == "xor") {
            ModalHooks::setNextAnswer(QStringLiteral("$"));
        } else {
            w->ResultPage1->trigger();
            w->Memo_Text->setPlainText("a");
        }
        answerNextModal("QMessageBox", [&](QWidget* box) {
            title = box->windowTitle();
            text = static_cast<QMessageBox*>(box)->text();
            QTest::mouseClick(buttonWithText(box, "OK"), Qt::LeftButton);
        });
        (command == "xor" ? w->XORNMEAdata1 : w->Wash)->trigger();
        QVERIFY(modalAnswered());
        QCOMPARE(title, QStringLiteral("Ostrelvane"));
        QCOMPARE(text, message);
    }

    // Passing the path of a file that was never written to WMCopyData must raise a critical box:
    // its text is the path followed by the system's error text. Return closes the box.
    void errorBox() {
        guitest::Window w;
        ModalHooks::setRecording(false);
        guitest::Folder folder;
        const QString missing = folder.path("missing.txt");
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        answerNextModal("QMessageBox", [&](QWidget* box) {
            title = box->windowTitle();
            text = static_cast<QMessageBox*>(box)->text();
            icon = static_cast<QMessageBox*>(box)->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        w->WMCopyData(missing);
        QVERIFY(modalAnswered());
        QCOMPARE(title, QStringLiteral("Ostrelvane"));
        QCOMPARE(text, missing + ": No such file or directory");
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // The first Open chooses the last filter, the temporary folder and first.txt, and accepting
    // loads that file into the memo. The second Open, started from the menu action rather than the
    // tool button, must propose the same file and the filter picked last time. Rejecting that
    // second dialog leaves the memo unchanged.
    void openDialogRemembersFileAndFilter() {
        guitest::Window w;
        ModalHooks::setRecording(false);
        guitest::Folder folder;
        const QString first = folder.write("first.txt", "first");
        QString title, filterShown;
        QStringList filters;
        answerNextModal("QFileDialog", [&](QWidget* widget) {
            auto* dialog = static_cast<QFileDialog*>(widget);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            filterShown = dialog->selectedNameFilter();
            // The last of the five filters is chosen here so that the second dialog can show it
            // was remembered; the test expects it to read "Text (.txt)".
            dialog->selectNameFilter(filters.last());
            dialog->setDirectory(folder.path(QString()));
            dialog->selectFile("first.txt");
            static_cast<QDialog*>(dialog)->accept();  // as the Open/Save button does
        });
        QTest::mouseClick(w->TB_OpenTXT, Qt::LeftButton);
        QVERIFY(modalAnswered());
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("first"));
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(filterShown, QStringLiteral("All Files"));
        QCOMPARE(filters.size(), 5);

        QStringList proposed;
        answerNextModal("QFileDialog", [&](QWidget* widget) {
            auto* dialog = static_cast<QFileDialog*>(widget);
            proposed = dialog->selectedFiles();
            filterShown = dialog->selectedNameFilter();
            dialog->reject();
        });
        w->OpenTXT->trigger();
        QVERIFY(modalAnswered());
        QCOMPARE(proposed, QStringList({first}));
        QCOMPARE(filterShown, QStringLiteral("Text (.txt)"));
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("first"));
    }

    // An existing page.html makes accepting the Save dialog ask before overwriting. The memo's
    // "new\n" is then written with CR LF endings, and the current name becomes the file name cut
    // at its first dot.
    void saveDialogAsksBeforeOverwriting() {
        guitest::Window w;
        ModalHooks::setRecording(false);
        guitest::Folder folder;
        folder.write("page.html", "old");
        w->Memo_Text->setPlainText("new\n");
        QString title, suffix, filterShown, prompt;
        QStringList proposed;
        answerNextModal("QFileDialog", [&](QWidget* widget) {
            auto* dialog = static_cast<QFileDialog*>(widget);
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            filterShown = dialog->selectedNameFilter();
            // The file name offered before anything is changed; the test expects "washed file".
            proposed = {dialog->findChild<QLineEdit*>("fileNameEdit")->text()};
            dialog->setDirectory(folder.path(QString()));
            dialog->selectFile("page.html");
            // The folder's listing loads in the background; name the file in full so that what
            // the dialog accepts does not depend on how far that has come.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(folder.path("page.html"));
            // Checks that the full name typed into the field is what the dialog would accept.
            QVERIFY(dialog->selectedFiles().value(0).endsWith("/page.html"));
            // This answer is registered inside the dialog's callback, before accept, because
            // accept opens the overwrite question and blocks until it is answered.
            answerNextModal("QMessageBox", [&](QWidget* question) {
                prompt = static_cast<QMessageBox*>(question)->text();
                static_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
            });
            static_cast<QDialog*>(dialog)->accept();  // as the Open/Save button does
        });
        QTest::mouseClick(w->TB_SaveText, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Save Text File"));
        QCOMPARE(suffix, QStringLiteral("txt"));
        QCOMPARE(filterShown, QStringLiteral("HTML (.html)"));
        QCOMPARE(proposed, QStringList({"washed file"}));
        QVERIFY2(prompt.contains("page.html"), qPrintable(prompt));
        // Shows the line feed from the memo saved as CR LF.
        QCOMPARE(folder.read("page.html"), QByteArray("new\r\n"));
        QCOMPARE(w->CurrentFileName, QStringLiteral("page"));
        QCOMPARE(w->FileSaveAsText->fileName(), QStringLiteral("page"));

        // The next Save Text As opens on the cut name in the same folder; cancelling saves nothing.
        answerNextModal("QFileDialog", [&](QWidget* widget) {
            // The folder and the name field are recorded so the test can check that the dialog
            // reopens where the last save went.
            auto* dialog = static_cast<QFileDialog*>(widget);
            proposed = {dialog->directory().absolutePath(), dialog->findChild<QLineEdit*>("fileNameEdit")->text()};
            dialog->reject();
        });
        w->SaveText1->trigger();
        QVERIFY(modalAnswered());
        QCOMPARE(proposed, QStringList({QDir(folder.path(QString())).absolutePath(), "page"}));
        QCOMPARE(w->CurrentFileName, QStringLiteral("page"));
    }

    // The script's line "ab" is applied to the memo "abab", and the report must count 2
    // replacements. While the result form is up, TB_Back is disabled; it is enabled again after
    // ButtonClose.
    void resultPageIsShownModally() {
        guitest::Window w;
        ModalHooks::setRecording(false);
        w->Memo_Text->setPlainText("abab");
        w->Memo_Script->setPlainText("ab\nx");
        QString report;
        bool buttonsWhileShown = true;
        answerNextModal("TFormResult", [&](QWidget*) {
            // FormResult is read inside the answer because it is hidden once the close button is
            // clicked.
            report = FormResult->Memo_Result->toPlainText();
            buttonsWhileShown = w->TB_Back->isEnabled();
            QTest::mouseClick(FormResult->ButtonClose, Qt::LeftButton);
        });
        QTest::mouseClick(w->TB_Wash, Qt::LeftButton);
        QVERIFY(modalAnswered());
        QVERIFY(report.contains(" done  String 'ab' : 2 replaced"));
        QVERIFY(!buttonsWhileShown);
        QVERIFY(w->TB_Back->isEnabled());
        QVERIFY(!FormResult->isVisible());
    }

    // F1 pressed in the focused memo must open the about box modally. Accepting it ends the loop,
    // and modalAnswered shows the box was reached.
    void aboutBoxIsShownModally() {
        guitest::Window w;
        ModalHooks::setRecording(false);
        answerNextModal("TAboutBox", [&](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
        w->Memo_Text->setFocus();
        QTest::keyClick(w->Memo_Text, Qt::Key_F1);
        QVERIFY(modalAnswered());
    }

    // While the catcher is registered for mailto, the link the bug report opens goes to the
    // catcher instead of a mail program. The test then checks the address, the subject, the start
    // of the body and the blank line, which is percent-encoded as "%0A%0A".
    void bugReportHandsOverAMailLink() {
        guitest::Window w;
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("mailto", &catcher, "open");
        w->Bugreport->trigger();
        // Unset right after the trigger so the handler does not outlive the local catcher.
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QVERIFY(url.path().contains('@'));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Ostrelvane 002.060 bug report"));
        QVERIFY(query.queryItemValue("body", QUrl::FullyDecoded).startsWith("Your e-mail address : \n\n Your system"));
        QVERIFY(url.toString(QUrl::FullyEncoded).contains("%0A%0A"));
    }
};

// Creates the application object that the widgets need and runs each private slot as a test.
QTEST_MAIN(ModalBoxesTest)
#include "tst_modal_boxes.moc"
