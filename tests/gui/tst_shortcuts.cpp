// Keys in the main window: a menu item's shortcut wins over the focused pane, a disabled item
// swallows its key, and the edit commands act on the pane that has the focus.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestSupport.h"
#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"

using ostrelvane::ui::ModalHooks;
using ostrelvane::ui::ShownBox;

namespace {

// Counts the key presses that reach a widget.
class KeySpy : public QObject {
public:
    // The filter sits on this one widget only. An application-level filter that consumes a key
    // event stops it before this spy sees it, so presses counts only keys the pane could receive.
    explicit KeySpy(QWidget* widget) { widget->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // QTest presses the modifier as a key of its own before Ctrl+X. Without excluding
        // Key_Control, that press would count and presses could never stay 0.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Control) {
            ++presses;
        }
        // The filter only observes and never stops an event.
        return false;
    }
};

// Each call drains the record through takeShown, so consecutive comparisons see only the boxes
// opened since the previous call.
QStringList shownTitles() {
    QStringList titles;
    for (const ShownBox& box : ModalHooks::takeShown()) titles << box.title;
    return titles;
}

}  // namespace

// Drives the keyboard through QTest against a fresh guitest::Window per test and checks the
// results through the panes, the clipboard, QAction states and the boxes recorded by ModalHooks.
class ShortcutsTest : public QObject {
    Q_OBJECT
private slots:
    void ctrlOOpensTextAndCtrlYScript_data() {
        // The key checks run once with each pane focused, since a pane's own key handling must not
        // win in either.
        QTest::addColumn<QString>("focus");
        QTest::newRow("text pane") << "Memo_Text";
        QTest::newRow("script pane") << "Memo_Script";
    }
    void ctrlOOpensTextAndCtrlYScript() {
        QFETCH(QString, focus);
        guitest::Window w;
        auto* pane = w->findChild<QWidget*>(focus);
        pane->setFocus();
        // An empty queued name makes FileDialog::execute record the dialog under its object name
        // and return false. No real dialog blocks, nothing is opened, and the recorded title is
        // the dialog's name.
        ModalHooks::setNextFileName(QString());
        QTest::keyClick(pane, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(shownTitles(), QStringList({"FileOpenTXT"}));
        ModalHooks::setNextFileName(QString());
        QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shownTitles(), QStringList({"FileOpenOVS"}));
        // Neither key typed anything into the pane.
        QCOMPARE(static_cast<QPlainTextEdit*>(pane)->toPlainText(), QString());
    }

    void disabledCutAndCopySwallowTheirKeys_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("text pane") << "Memo_Text";
        QTest::newRow("script pane") << "Memo_Script";
    }
    void disabledCutAndCopySwallowTheirKeys() {
        QFETCH(QString, focus);
        guitest::Window w;
        auto* pane = w->findChild<QPlainTextEdit*>(focus);
        pane->setPlainText("abc");
        pane->setFocus();
        // The clipboard is preset so that the final comparison proves Ctrl+C copied nothing.
        QApplication::clipboard()->setText("clip");
        QVERIFY(!w->Ausschneiden1->isEnabled());
        QVERIFY(!w->Kopieren1->isEnabled());
        QSignalSpy cut(w->EditCut1, &QAction::triggered);
        KeySpy reached(pane);
        QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        // The disabled key must not run EditCut1, so its triggered signal counts 0.
        QCOMPARE(cut.count(), 0);
        QCOMPARE(reached.presses, 0);
        // An ordinary key still does.
        QTest::keyClick(pane, Qt::Key_End);
        QVERIFY(reached.presses > 0);
        QCOMPARE(pane->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clip"));
    }

    void enabledCutGoesThroughTheMenuItem() {
        guitest::Window w;
        w->Memo_Text->setPlainText("abc");
        w->Memo_Text->setFocus();
        // A selection is what makes w->Ausschneiden1 enabled here.
        w->Memo_Text->selectAll();
        QVERIFY(w->Ausschneiden1->isEnabled());
        QSignalSpy item(w->Ausschneiden1, &QAction::triggered);
        QTest::keyClick(w->Memo_Text, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(item.count(), 1);
        QCOMPARE(w->Memo_Text->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        // After the cut nothing is selected, so the item turns disabled again.
        QVERIFY(!w->Ausschneiden1->isEnabled());
        // Undo through its item brings it back.
        QVERIFY(w->Rckgngig1->isEnabled());
        // Ctrl+Z goes through w->Rckgngig1 like Ctrl+X and restores "abc".
        QTest::keyClick(w->Memo_Text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("abc"));
    }

    void editCommandsActOnTheFocusedPane() {
        guitest::Window w;
        w->Memo_Text->setPlainText("text pane");
        w->Memo_Script->setPlainText("script pane");
        w->Memo_Script->setFocus();
        // Only Memo_Script has the focus, so w->Allesmarkieren1 and w->Kopieren1 act on it;
        // Memo_Text keeps no selection.
        QVERIFY(w->Allesmarkieren1->isEnabled());
        w->Allesmarkieren1->trigger();
        QVERIFY(w->Kopieren1->isEnabled());
        w->Kopieren1->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("script pane"));
        QVERIFY(!w->Memo_Text->textCursor().hasSelection());

        // Ctrl+End puts the cursor at the end so the paste appends: "script pane" plus "+P" gives
        // "script pane+P".
        QTest::keyClick(w->Memo_Script, Qt::Key_End, Qt::ControlModifier);
        QApplication::clipboard()->setText("+P");
        // The paste item's state may change only after the clipboard's change is handled, so the
        // check processes events and retries.
        QTRY_VERIFY(w->Einfgen1->isEnabled());
        QTest::keyClick(w->Memo_Script, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->Memo_Script->toPlainText(), QStringLiteral("script pane+P"));
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("text pane"));

        w->Memo_Text->setFocus();
        // With the focus back on Memo_Text, Ctrl+A selects that pane's whole text.
        QTest::keyClick(w->Memo_Text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->Memo_Text->textCursor().selectedText(), QStringLiteral("text pane"));
    }

    void editItemsFollowThePane() {
        guitest::Window w;
        w->Memo_Text->setFocus();
        QApplication::clipboard()->clear();
        // Clearing the clipboard must disable w->Einfgen1, and QTRY_VERIFY waits for that state
        // like the enabling ones.
        QTRY_VERIFY(!w->Einfgen1->isEnabled());
        QVERIFY(!w->Rckgngig1->isEnabled());
        QVERIFY(!w->Allesmarkieren1->isEnabled());  // an empty pane
        // One typed character makes the pane both undoable and non-empty, enabling both items.
        QTest::keyClicks(w->Memo_Text, "x");
        QVERIFY(w->Rckgngig1->isEnabled());
        QVERIFY(w->Allesmarkieren1->isEnabled());
        QApplication::clipboard()->setText("y");
        QTRY_VERIFY(w->Einfgen1->isEnabled());
        // No pane with the focus: all five are disabled.
        w->Memo_Text->clearFocus();
        // Without a focus widget there is no pane for the edit items to act on.
        QVERIFY(!QApplication::focusWidget());
        for (QAction* item : {w->Rckgngig1, w->Ausschneiden1, w->Kopieren1, w->Einfgen1, w->Allesmarkieren1})
            QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    }

    void editMenuOpenKeepsThePane() {
        guitest::Window w;
        w->Memo_Script->setPlainText("abc");
        w->Memo_Script->setFocus();
        w->Memo_Script->selectAll();
        // Alt+E opens w->Bearbeiten1 while the selection in Memo_Script stays.
        QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(w->Bearbeiten1->isVisible());
        QVERIFY(w->Ausschneiden1->isEnabled());
        QVERIFY(w->Kopieren1->isEnabled());
        // Walk to Copy with the keyboard and choose it.
        for (int step = 0; step < 6 && w->Bearbeiten1->activeAction() != w->Kopieren1; ++step)
            QTest::keyClick(w->Bearbeiten1, Qt::Key_Down);
        // The walk is bounded at six steps, so an unreachable w->Kopieren1 fails this comparison
        // instead of looping.
        QCOMPARE(w->Bearbeiten1->activeAction(), w->Kopieren1);
        QTest::keyClick(w->Bearbeiten1, Qt::Key_Return);
        QTRY_VERIFY(!w->Bearbeiten1->isVisible());
        // "abc" comes from Memo_Script, so opening and choosing from the menu left that pane as
        // the one acted on.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    }

    void functionKeysRunTheirCommands() {
        guitest::Window w;
        w->Memo_Script->setFocus();
        QTest::keyClick(w->Memo_Script, Qt::Key_F1);
        QCOMPARE(shownTitles(), QStringList({"AboutBox"}));
        w->Memo_Text->setPlainText("a");
        // Memo_Text is given text before F12; the check expects FormResult to be recorded.
        QTest::keyClick(w->Memo_Script, Qt::Key_F12);
        QCOMPARE(shownTitles(), QStringList({"FormResult"}));
        // The queued answer is returned by inputBox without a dialog; inputBox records the box
        // under its caption.
        ModalHooks::setNextAnswer(QStringLiteral("$"));
        QTest::keyClick(w->Memo_Script, Qt::Key_F11);
        QCOMPARE(shownTitles(), QStringList({"Ostrelvane", "Ostrelvane"}));  // input box, then the message
    }
};

// QTEST_MAIN creates the application and runs each private slot, and each _data slot feeds its
// test once per row.
QTEST_MAIN(ShortcutsTest)
#include "tst_shortcuts.moc"
