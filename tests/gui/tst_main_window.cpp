// The main window as it starts: its components and names, the menu and the toolbar, the status
// bar with the hints, the view settings and the splitter.

#include <QAction>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "GuiTestSupport.h"
#include "ui/HintRouter.h"
#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"

using ostrelvane::ui::ModalHooks;
using ostrelvane::ui::ShownBox;

namespace {

// Compared exactly, spelling included, as the status hint shown at startup.
const QString kInitialHint = QStringLiteral("you also hate to edit litle misplaced strings in lage files?");

QPoint centreOf(const QWidget* widget) { return widget->rect().center(); }

// Moves the mouse onto the widget and waits 20 ms so the enter and hover events reach the hint
// handling.
void hover(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    QTest::qWait(20);
}

void hover(QWidget* widget) { hover(widget, centreOf(widget)); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the startup state: title with version, status panels, disabled view buttons, checked
    // View and Help options, the name and version fields, and empty captions.
    void startsAsDesigned() {
        guitest::Window w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Ostrelvane 0.6.0"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("untitled"));
        QCOMPARE(w->StatusPanel1->text(), kInitialHint);
        // 150 pixels, the same width the progress bar covers over this panel.
        QCOMPARE(w->StatusPanel0->width(), 150);
        QVERIFY(!w->TB_Back->isEnabled());
        QVERIFY(!w->TB_WashedText->isEnabled());
        for (QToolButton* b : {w->TB_OpenTXT, w->TB_SaveText, w->TB_OpenItems, w->TB_SaveScript, w->TB_Wash, w->TB_XOR})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(w->ResultPage1->isChecked());
        QVERIFY(w->Werkzeugleiste1->isChecked());
        QVERIFY(w->Hilfeblasen1->isChecked());
        QCOMPARE(w->ProgramName, QStringLiteral("Ostrelvane"));
        QCOMPARE(w->VersionText, QStringLiteral("0.6.0"));
        QCOMPARE(w->BuildText, QStringLiteral("002.060"));
        QVERIFY(!w->CopyrightText.isEmpty());
        QVERIFY(w->ShowResultPage);
        QVERIFY(w->CurrentFileName.isEmpty());
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: "));
        QCOMPARE(w->GB_Script->title(), QStringLiteral(" Script: "));
        // Focus starts in the text pane.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Memo_Text));
    }

    // Both panes keep lines unwrapped, with both scroll bars always shown. A Tab key types a tab
    // character instead of moving focus.
    void panesNeitherWrapNorLetTabLeave() {
        guitest::Window w;
        for (QPlainTextEdit* pane : {static_cast<QPlainTextEdit*>(w->Memo_Text), static_cast<QPlainTextEdit*>(w->Memo_Script)}) {
            QCOMPARE(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
            QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            pane->setFocus();
            QTest::keyClicks(pane, "a");
            QTest::keyClick(pane, Qt::Key_Tab);
            QTest::keyClicks(pane, "b");
            QCOMPARE(pane->toPlainText(), QStringLiteral("a\tb"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pane));
        }
        // A long line stays one row: the horizontal scroll bar reaches its end.
        w->Memo_Text->setPlainText(QString(10000, QLatin1Char('x')));
        // qWait(0) lets the layout update so the scroll range reflects the long line.
        QTest::qWait(0);
        QCOMPARE(w->Memo_Text->document()->blockCount(), 1);
        QVERIFY(w->Memo_Text->horizontalScrollBar()->maximum() > 1000);
    }

    // Object names and classes as findChild looks them up. Rows with QObject pass for any object
    // of that name, because inherits checks the whole class chain.
    void componentsCarryTheirNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        const QList<QPair<const char*, const char*>> components = {
            {"StatusBar1", "QStatusBar"}, {"StatusPanel0", "QLabel"}, {"StatusPanel1", "QLabel"},
            {"ToolBar1", "QToolBar"}, {"Panel1", "QFrame"}, {"Progressbar1", "QProgressBar"},
            {"PanelContainer", "QFrame"}, {"GB_Text", "QGroupBox"}, {"Memo_Text", "QPlainTextEdit"},
            {"Splitter1", "QSplitter"}, {"GB_Script", "QGroupBox"}, {"Memo_Script", "QPlainTextEdit"},
            {"MainMenu1", "QMenuBar"}, {"Datei1", "QMenu"}, {"Neu", "QMenu"}, {"Bearbeiten1", "QMenu"},
            {"View1", "QMenu"}, {"Hilfe1", "QMenu"}, {"ApplicationEvents1", "QObject"}, {"ActionList1", "QObject"},
            {"TB_OpenTXT", "QToolButton"}, {"TB_SaveText", "QToolButton"}, {"TB_OpenItems", "QToolButton"},
            {"TB_SaveScript", "QToolButton"}, {"TB_Wash", "QToolButton"}, {"TB_Back", "QToolButton"},
            {"TB_WashedText", "QToolButton"}, {"TB_XOR", "QToolButton"},
            {"Trenn1", "QAction"}, {"Trenn2", "QAction"}, {"Trenn3", "QAction"}, {"Trenn4", "QAction"},
            {"HilfeInfo", "QAction"}, {"EditUndo1", "QAction"}, {"EditCut1", "QAction"}, {"EditCopy1", "QAction"},
            {"EditPaste1", "QAction"}, {"EditSelectAll1", "QAction"}, {"FileExit1", "QAction"},
            {"FileOpenTXT", "QObject"}, {"FileOpenOVS", "QObject"}, {"FileSaveAsText", "QObject"},
            {"FileSaveAsOVS", "QObject"},
        };
        // Each row is named after its component.
        for (const auto& [name, className] : components) QTest::newRow(name) << name << className;
    }
    void componentsCarryTheirNames() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        guitest::Window w;
        QObject* found = w->findChild<QObject*>(name);
        QVERIFY2(found, qPrintable(name + " not found"));
        // On failure, the message names the class actually found.
        QVERIFY2(found->inherits(qPrintable(className)), qPrintable(name + " is a " + found->metaObject()->className()));
    }

    // Lists separators by their action's object name and buttons by the widget that shows them,
    // then checks the order. It also checks the 16 by 16 icon size, the icon-only style and that
    // every button has an icon.
    void toolbarHoldsItsButtonsInOrder() {
        guitest::Window w;
        QStringList order;
        for (QAction* action : w->ToolBar1->actions()) {
            QWidget* widget = w->ToolBar1->widgetForAction(action);
            order << (action->isSeparator() ? action->objectName() : widget->objectName());
        }
        QCOMPARE(order, QStringList({"TB_OpenTXT", "TB_SaveText", "Trenn1", "TB_OpenItems", "TB_SaveScript", "Trenn2",
                                     "TB_Wash", "Trenn3", "TB_Back", "TB_WashedText", "Trenn4", "TB_XOR"}));
        QCOMPARE(w->ToolBar1->iconSize(), QSize(16, 16));
        QCOMPARE(w->ToolBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
        for (QAction* action : w->ToolBar1->actions()) {
            if (!action->isSeparator()) QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        }
    }

    // tooltip is the short text; statusText is what panel one shows on hover, longer for the two
    // save buttons.
    void toolButtonHints_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("open text") << "TB_OpenTXT" << "Open Text" << "Open Text";
        QTest::newRow("save text") << "TB_SaveText" << "Save Text" << "Save text with new name";
        QTest::newRow("open script") << "TB_OpenItems" << "Open Script" << "Open Script";
        QTest::newRow("save script") << "TB_SaveScript" << "Save Script" << "Save script with new name";
        QTest::newRow("wash") << "TB_Wash" << "Wash Code" << "Wash Code";
        QTest::newRow("back") << "TB_Back" << "Show original text" << "Show original text";
        QTest::newRow("washed") << "TB_WashedText" << "Show washed text" << "Show washed text";
        QTest::newRow("xor") << "TB_XOR" << "XOR NMEA Data" << "XOR NMEA Data";
    }
    void toolButtonHints() {
        QFETCH(QString, button);
        QFETCH(QString, tooltip);
        QFETCH(QString, statusText);
        guitest::Window w;
        auto* b = w->findChild<QToolButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), tooltip);
        hover(b);
        // QTRY_COMPARE is used because the hint arrives through event handling after the hover.
        QTRY_COMPARE(w->StatusPanel1->text(), statusText);
    }

    // Each menu or item row holds its caption with access key, its shortcut (empty when there is
    // none) and its status tip, all compared exactly, German words included.
    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("statusText");
        auto row = [](const char* name, const char* caption, QKeySequence key, const char* status) {
            QTest::newRow(name) << name << QString::fromUtf8(caption) << key << QString::fromUtf8(status);
        };
        row("Datei1", "&File", {}, "Menüpunkt Datei");
        row("Neu", "&New", {}, "");
        row("NewText1", "New Text", QKeySequence("Ctrl+Alt+T"), "New Text");
        row("NewScript1", "New Ostrelvane Script", QKeySequence("Ctrl+Alt+Y"), "New Script");
        row("OpenTXT", "Open &Text...", QKeySequence("Ctrl+O"), "Open Text");
        row("OpenItems", "O&pen &Ostrelvane Script...", QKeySequence("Ctrl+Y"), "Open Script");
        row("SaveText1", "&Save Text As...", QKeySequence("Ctrl+S"), "Save text with new name");
        row("SaveScript1", "Save Ostrelvane Script As...", {}, "Save script with new name");
        row("Beenden", "&Quit", QKeySequence("Ctrl+Q"), "Quit Ostrelvane");
        row("Bearbeiten1", "&Edit", {}, "Menüpunkt Bearbeiten");
        row("Rckgngig1", "&Undo", QKeySequence("Ctrl+Z"), "Undo last action");
        row("Ausschneiden1", "&Cut", QKeySequence("Ctrl+X"), "Cut selected text");
        row("Kopieren1", "&Copy", QKeySequence("Ctrl+C"), "Copy selected text");
        row("Einfgen1", "&Paste", QKeySequence("Ctrl+V"), "Paste text from clipboard");
        row("Allesmarkieren1", "&Select All", QKeySequence("Ctrl+A"), "Select All");
        row("XORNMEAdata1", "XOR NMEA data", QKeySequence("F11"),
            "calculate xor checksum for every line and get line into NMEA form");
        row("Wash", "&Wash Code", QKeySequence("F12"), "Replace strings in text with scripted strings");
        row("View1", "&View", {}, "View Settings");
        row("ResultPage1", "Result Page", {}, "deselect to show ready message only");
        row("Werkzeugleiste1", "&ToolBar", {}, "deselect to hide ToolBar");
        row("Hilfe1", "&Help", {}, "Hilfe");
        row("Hilfeblasen1", "&HelpBubbles", {}, "Select to show HelpBubbles under mouse");
        row("Bugreport", "Report a Bug", {}, "Send bug report by e-mail");
        row("Info1", "&About...", QKeySequence("F1"), "Information about Ostrelvane");
    }
    // A name found as a QMenu is checked through its menuAction. Otherwise several QActions may
    // carry the name, and the last one that is placed in some widget or menu is taken.
    void menuItems() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, statusText);
        guitest::Window w;
        QAction* item = nullptr;
        if (auto* menu = w->findChild<QMenu*>(name)) {
            item = menu->menuAction();
        } else {
            for (QAction* a : w->findChildren<QAction*>(name)) {
                if (!a->associatedObjects().isEmpty()) item = a;
            }
        }
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        QCOMPARE(item->statusTip(), statusText);
    }

    // N1 to N4 are the separator actions between groups.
    void menuOrder() {
        guitest::Window w;
        auto names = [](const QList<QAction*>& actions) {
            QStringList list;
            for (QAction* a : actions) list << a->objectName();
            return list;
        };
        QCOMPARE(names(w->MainMenu1->actions()), QStringList({"Datei1", "Bearbeiten1", "View1", "Hilfe1"}));
        QCOMPARE(names(w->Datei1->actions()),
                 QStringList({"Neu", "OpenTXT", "OpenItems", "N4", "SaveText1", "SaveScript1", "N1", "Beenden"}));
        QCOMPARE(names(w->Neu->actions()), QStringList({"NewText1", "NewScript1"}));
        QCOMPARE(names(w->Bearbeiten1->actions()),
                 QStringList({"Rckgngig1", "N2", "Ausschneiden1", "Kopieren1", "Einfgen1", "Allesmarkieren1", "N3",
                              "XORNMEAdata1", "Wash"}));
        QCOMPARE(names(w->View1->actions()), QStringList({"ResultPage1", "Werkzeugleiste1"}));
        QCOMPARE(names(w->Hilfe1->actions()), QStringList({"Hilfeblasen1", "Bugreport", "Info1"}));
    }

    // The progress bar is a child of the status bar, at a fixed rectangle over panel zero, and is
    // hidden at startup, as is Panel1.
    void progressBarLiesOverPanelZero() {
        guitest::Window w;
        QCOMPARE(w->Progressbar1->parentWidget(), static_cast<QWidget*>(w->StatusBar1));
        QCOMPARE(w->Progressbar1->geometry(), QRect(1, 2, 150, 16));
        QVERIFY(w->Progressbar1->isHidden());
        QVERIFY(w->Panel1->isHidden());
    }

    // Panel one keeps its startup text while the mouse crosses places without a hint, until the
    // first hint replaces it. From then on, a place without a hint clears it.
    void panelOneKeepsItsTextUntilTheFirstChange() {
        guitest::Window w;
        // Over places without a hint: no change yet, so the initial text stays.
        hover(w->GB_Text, QPoint(1, 1));
        hover(w->StatusBar1, QPoint(w->StatusBar1->width() - 3, 3));
        QCOMPARE(w->StatusPanel1->text(), kInitialHint);
        hover(w->Memo_Text->viewport());
        QTRY_COMPARE(w->StatusPanel1->text(), QStringLiteral("open file or insert some code"));
        hover(w->Memo_Script->viewport());
        QTRY_COMPARE(w->StatusPanel1->text(), QStringLiteral("use first line for search item and next line for replace item"));
        // A place without a hint now empties it.
        hover(w->GB_Script, QPoint(1, 1));
        QTRY_COMPARE(w->StatusPanel1->text(), QString());
        hover(w->TB_SaveText);
        QTRY_COMPARE(w->StatusPanel1->text(), QStringLiteral("Save text with new name"));
        hover(w->StatusBar1, QPoint(w->StatusBar1->width() - 3, 3));
        QTRY_COMPARE(w->StatusPanel1->text(), QString());
    }

    // seen records panel one at each hintChanged, showing that the hints came through the router
    // signal and not only as a final state.
    void highlightedMenuItemsShowTheirHint() {
        guitest::Window w;
        QStringList seen;
        connect(w->ApplicationEvents1, &ostrelvane::ui::HintRouter::hintChanged, this,
                [&] { seen << w->StatusPanel1->text(); });
        // Open File by its access key and walk up to Quit with the keyboard.
        QTest::keyClick(w.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(w->Datei1->isVisible());
        // Up with nothing highlighted goes to the last item, Quit; a second Up skips separator N1
        // and lands on Save Script.
        QTest::keyClick(w->Datei1, Qt::Key_Up);
        QTRY_COMPARE(w->StatusPanel1->text(), QStringLiteral("Quit Ostrelvane"));
        QTest::keyClick(w->Datei1, Qt::Key_Up);
        QTRY_COMPARE(w->StatusPanel1->text(), QStringLiteral("Save script with new name"));
        // The first Escape closes the menu and the second leaves the menu bar, after which the
        // hint must be empty.
        QTest::keyClick(w->Datei1, Qt::Key_Escape);
        QTest::keyClick(w->MainMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!w->Datei1->isVisible());
        QTRY_COMPARE(w->StatusPanel1->text(), QString());
        QVERIFY(seen.contains(QStringLiteral("Quit Ostrelvane")));
    }

    // askTooltip hides any tooltip and waits up to two seconds for it to go. It then sends a
    // ToolTip help event to TB_SaveText and returns the shown text, or an empty string. Switching
    // HelpBubbles off suppresses the tooltip only; the status hint still follows the mouse.
    void helpBubblesSwitchOnlyTheTooltips() {
        guitest::Window w;
        auto askTooltip = [&] {
            QToolTip::hideText();
            [[maybe_unused]] bool hidden = QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
            const QPoint at = centreOf(w->TB_SaveText);
            QHelpEvent help(QEvent::ToolTip, at, w->TB_SaveText->mapToGlobal(at));
            QApplication::sendEvent(w->TB_SaveText, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(askTooltip(), QStringLiteral("Save Text"));
        w->Hilfeblasen1->trigger();
        QVERIFY(!w->Hilfeblasen1->isChecked());
        QCOMPARE(askTooltip(), QString());
        hover(w->TB_SaveText);
        QTRY_COMPARE(w->StatusPanel1->text(), QStringLiteral("Save text with new name"));
        w->Hilfeblasen1->trigger();
        QCOMPARE(askTooltip(), QStringLiteral("Save Text"));
        QToolTip::hideText();
    }

    // Hiding the toolbar gives its height to the panel container, and its shortcuts stay live.
    void toolbarTickHidesTheToolbarButNotTheShortcuts() {
        guitest::Window w;
        const int paneHeight = w->PanelContainer->height();
        w->Werkzeugleiste1->trigger();
        QTest::qWait(20);
        QVERIFY(w->ToolBar1->isHidden());
        QVERIFY(w->PanelContainer->height() > paneHeight);
        // F12 still washes.
        w->Memo_Text->setPlainText("abc");
        w->Memo_Script->setPlainText("b\nX");
        w->Memo_Text->setFocus();
        // F12 washes: "b" becomes "X" in "abc", giving "aXc" with a final LF added.
        QTest::keyClick(w->Memo_Text, Qt::Key_F12);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("aXc\n"));
        w->Werkzeugleiste1->trigger();
        QTest::qWait(20);
        QVERIFY(!w->ToolBar1->isHidden());
        QCOMPARE(w->PanelContainer->height(), paneHeight);
    }

    // ResultPage1 decides how a wash ends. When it is checked, the wash shows the FormResult form;
    // when it is unchecked, it shows the message "Wash process ready.". Each wash records exactly
    // one box.
    void resultPageTickChoosesTheEndOfAWash() {
        guitest::Window w;
        w->Memo_Text->setPlainText("a");
        w->Wash->trigger();
        QList<ShownBox> shown = ModalHooks::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, ShownBox::Kind::Form);
        QCOMPARE(shown[0].title, QStringLiteral("FormResult"));

        w->ResultPage1->trigger();
        QVERIFY(!w->ShowResultPage);
        w->Wash->trigger();
        shown = ModalHooks::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, ShownBox::Kind::Message);
        QCOMPARE(shown[0].text, QStringLiteral("Wash process ready."));

        w->ResultPage1->trigger();
        QVERIFY(w->ShowResultPage);
        w->Wash->trigger();
        shown = ModalHooks::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, ShownBox::Kind::Form);
    }

    // The window is resized so the splitter has known room. Handle 1 sits between the text and
    // script group boxes.
    void splitterKeepsItsRules() {
        guitest::Window w;
        w->resize(600, 400);
        QTest::qWait(20);
        QSplitterHandle* handle = w->Splitter1->handle(1);
        QCOMPARE(w->Splitter1->handleWidth(), 3);
        // Drags the handle horizontally by dx with one midway step, releases it, and waits for the
        // layout.
        auto drag = [&](int dx) {
            const QPoint start = handle->rect().center();
            QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
            QTest::mouseMove(handle, start + QPoint(dx / 2, 0));
            QTest::mouseMove(handle, start + QPoint(dx, 0));
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
            QTest::qWait(20);
        };
        const int before = w->GB_Text->width();
        drag(-50);
        // A 50-pixel drag to the left narrows the text group by 50, within two pixels.
        QVERIFY2(qAbs(w->GB_Text->width() - (before - 50)) <= 2, qPrintable(QString::number(w->GB_Text->width())));
        // Far to the right: the script pane keeps 30 pixels.
        drag(2000);
        QCOMPARE(w->Splitter1->sizes().at(1), 30);
        // Down to 25 pixels collapses the text pane.
        drag(25 - w->Splitter1->sizes().at(0));
        QCOMPARE(w->Splitter1->sizes().at(0), 0);
        // Dragging it out again restores it.
        drag(200);
        QVERIFY(w->Splitter1->sizes().at(0) > 150);
    }

    // Ctrl+Q closes the window at once, although the text pane holds unsaved text, and no box is
    // recorded.
    void quitClosesWithoutAsking() {
        guitest::Window w;
        w->Memo_Text->setPlainText("unsaved");
        w->Memo_Text->setFocus();
        QTest::keyClick(w->Memo_Text, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(ModalHooks::takeShown().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
