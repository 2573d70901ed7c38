// The Result Page: its frame and layout, Enter and Close, where it opens, and a wash that ends
// on it.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "ModalRun.h"
#include "ProgramWindows.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

using apptest::whileShown;

// Shows the result page over FormMain through whileShown. The tests treat its result as whether
// the page was still open after the callback ran, and use has_value() where only the showing
// matters.
class ResultPageTest : public QObject {
    Q_OBJECT
  private slots:
    // One ProgramWindows serves every test in this case and is released only after the last one.
    void initTestCase() { m_windows = std::make_unique<apptest::ProgramWindows>(); }
    void cleanupTestCase() { m_windows.reset(); }

    void hasItsDesignedFrameAndLayout();
    void firstShowingIsCentredOverTheMainWindowWithCloseFocused();
    void enterClosesAtOnce_data();
    void enterClosesAtOnce();
    void closesByButtonOrCaption_data();
    void closesByButtonOrCaption();
    void reopensWhereItWasLeft();
    void washEndsOnTheResultPageAndEnterClosesIt();

  private:
    std::unique_ptr<apptest::ProgramWindows> m_windows;
};

void ResultPageTest::hasItsDesignedFrameAndLayout() {
    TFormResult page(FormMain);
    QCOMPARE(page.windowTitle(), QStringLiteral("Result Page"));
    QVERIFY(page.windowFlags().testFlag(Qt::Tool));
    QVERIFY(page.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!page.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!page.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The page has a fixed frame of 312 by 453; equal minimum and maximum sizes make it
    // unresizable.
    QCOMPARE(page.size(), QSize(312, 453));
    QCOMPARE(page.minimumSize(), page.maximumSize());  // not resizable

    QCOMPARE(page.Memo_Result->objectName(), QStringLiteral("Memo_Result"));
    // The memo takes the top 409 pixels. The Close button sits in the strip below it, at y 420
    // with height 25.
    QCOMPARE(page.Memo_Result->geometry(), QRect(0, 0, 312, 409));
    QVERIFY(page.Memo_Result->isReadOnly());
    QCOMPARE(page.Memo_Result->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(page.Memo_Result->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(page.Memo_Result->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The read-only memo is painted in the window's colour, not the usual input background.
    QCOMPARE(page.Memo_Result->palette().color(QPalette::Base),
             page.palette().color(QPalette::Window));
    // The page starts with this heading before any wash has written a report.
    QCOMPARE(page.Memo_Result->toPlainText(), QStringLiteral("Wash List\n========\n"));

    QCOMPARE(page.ButtonClose->objectName(), QStringLiteral("ButtonClose"));
    QCOMPARE(page.ButtonClose->text(), QStringLiteral("Close"));
    QCOMPARE(page.ButtonClose->geometry(), QRect(219, 420, 75, 25));
    // As the default button, Close is what Return or Enter triggers, which enterClosesAtOnce
    // relies on.
    QVERIFY(page.ButtonClose->isDefault());
    // Close first in the tab order, the memo second.
    QCOMPARE(page.ButtonClose->nextInFocusChain(), static_cast<QWidget*>(page.Memo_Result));
}

void ResultPageTest::firstShowingIsCentredOverTheMainWindowWithCloseFocused() {
    TFormResult page(FormMain);
    QPoint centre;
    QWidget* focused = nullptr;
    const auto leftOpen = whileShown(&page, [&] {
        centre = page.frameGeometry().center();
        focused = QApplication::focusWidget();
    });
    QCOMPARE(leftOpen, std::optional<bool>(true));
    // Allows up to 2 pixels in total, for rounding when odd sizes are halved.
    QVERIFY2((centre - FormMain->frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("page centre %1,%2, main window centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(FormMain->frameGeometry().center().x())
                            .arg(FormMain->frameGeometry().center().y())));
    QCOMPARE(focused, static_cast<QWidget*>(page.ButtonClose));
}

void ResultPageTest::enterClosesAtOnce_data() {
    QTest::addColumn<bool>("focusOnMemo");
    QTest::addColumn<int>("key");
    QTest::newRow("Return, Close focused") << false << int(Qt::Key_Return);
    QTest::newRow("Enter, Close focused") << false << int(Qt::Key_Enter);
    // Return must close the page even while the read-only memo has focus.
    QTest::newRow("Return, memo focused") << true << int(Qt::Key_Return);
}

void ResultPageTest::enterClosesAtOnce() {
    QFETCH(bool, focusOnMemo);
    QFETCH(int, key);
    TFormResult page(FormMain);
    page.Memo_Result->setPlainText("a report\nof two lines");
    const auto leftOpen = whileShown(&page, [&] {
        if (focusOnMemo) page.Memo_Result->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    QCOMPARE(leftOpen, std::optional<bool>(false));
    // Closing hides the page but keeps the memo's text.
    QCOMPARE(page.Memo_Result->toPlainText(), QStringLiteral("a report\nof two lines"));
}

void ResultPageTest::closesByButtonOrCaption_data() {
    QTest::addColumn<bool>("byCaption");
    QTest::newRow("Close button") << false;
    QTest::newRow("caption's close button") << true;
}

void ResultPageTest::closesByButtonOrCaption() {
    QFETCH(bool, byCaption);
    TFormResult page(FormMain);
    page.Memo_Result->setPlainText("kept");
    const auto leftOpen = whileShown(&page, [&] {
        if (byCaption) {
            // close() sends the same close event the caption's close button sends.
            page.close();
        } else {
            QTest::mouseClick(page.ButtonClose, Qt::LeftButton);
        }
    });
    QCOMPARE(leftOpen, std::optional<bool>(false));
    QCOMPARE(page.Memo_Result->toPlainText(), QStringLiteral("kept"));
}

void ResultPageTest::reopensWhereItWasLeft() {
    TFormResult page(FormMain);
    // An offset from the main window, so the remembered place differs from the centred one.
    const QPoint left = FormMain->frameGeometry().topLeft() + QPoint(37, 23);
    // Moved the way a user drags it: by the window system, not by the program.
    QVERIFY(whileShown(&page, [&] { page.windowHandle()->setFramePosition(left); }).has_value());
    // The main window moves meanwhile; the page still opens where the user left it.
    FormMain->move(FormMain->pos() + QPoint(50, 40));
    QPoint shownAt;
    QVERIFY(whileShown(&page, [&] { shownAt = page.frameGeometry().topLeft(); }).has_value());
    // The second showing keeps the position the user left, instead of centring over the moved main
    // window.
    QCOMPARE(shownAt, left);
}

void ResultPageTest::washEndsOnTheResultPageAndEnterClosesIt() {
    FormMain->Memo_Text->setPlainText("one apple\ntwo apples");
    FormMain->Memo_Script->setPlainText("apple\npear");
    QString report;
    QWidget* focused = nullptr;
    // Two callbacks: the first, F12 on the main window, starts the wash that brings the page up;
    // the second runs while it is shown.
    const auto leftOpen = whileShown(
        FormResult, [] { QTest::keyClick(FormMain, Qt::Key_F12); },
        [&] {
            report = FormResult->Memo_Result->toPlainText();
            focused = QApplication::focusWidget();
            QTest::keyClick(focused, Qt::Key_Return);
        });
    QCOMPARE(leftOpen, std::optional<bool>(false));
    QCOMPARE(focused, static_cast<QWidget*>(FormResult->ButtonClose));
    QVERIFY2(report.contains("2"), qPrintable(report));  // two replacements counted
    // The report has replaced the page's starting heading.
    QVERIFY(!report.startsWith("Wash List\n========"));
    // "apple" occurs twice in the text and becomes "pear" both times, matching the count of 2 in
    // the report.
    QVERIFY(FormMain->Memo_Text->toPlainText().startsWith("one pear\ntwo pears"));
    QVERIFY(FormMain->TB_Back->isEnabled());
}

QTEST_MAIN(ResultPageTest)
#include "tst_result_page.moc"
