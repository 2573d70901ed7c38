// The About box: what it shows and where, its hints reaching the main window's status bar,
// which clicks close it, the web site, and where it opens.
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "ModalRun.h"
#include "ProgramWindows.h"
#include "ui/BuildInfo.h"
#include "ui/HintRouter.h"
#include "ui/UnitAboutBox.h"
#include "ui/UnitMain.h"

using apptest::whileShown;

namespace {

// The hint every closing part of the box leads to, whether its own or the panel's.
const QString kClickToClose = QStringLiteral("Click to close");
const QString kWebsite = QString::fromUtf8(ostrelvane::build::kWebsite);

// Panel1 comes from the member; every other name is looked up among the box's descendants by
// object name, giving null if none matches.
QWidget* part(const QString& name) {
    if (name == "Panel1") return AboutBox->Panel1;
    return AboutBox->findChild<QWidget*>(name);
}

// A point of the part that no other part covers.
QPoint pointOf(const QString& name) {
    QWidget* widget = part(name);
    // For Panel1 the point lies near the top-right corner: a 209-pixel-wide box gives (197, 6).
    // Other parts get a point 4 pixels in from the left, halfway down.
    if (name == "Panel1") return QPoint(AboutBox->width() - 12, 6);
    return QPoint(4, widget->height() / 2);
}

// F1 on the main window opens the box; every test that shows the box goes through this key.
void openAboutBox() { QTest::keyClick(FormMain, Qt::Key_F1); }

}  // namespace

// Stands in for the desktop's web browser.
class Browser : public QObject {
    Q_OBJECT
  public:
    // Every URL handed to the desktop for the website's scheme, in order.
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// Runs against one set of program windows shared by all test functions, so a position left by one
// test carries into the next.
class AboutBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();

    void showsNameVersionBuildAndCopyright();
    void partsSitWhereDesigned_data();
    void partsSitWhereDesigned();
    void isAFixedBoxWithoutCaptionButtons();
    void showsTheProgramIcon();
    void clickToCloseReachesTheStatusBar_data();
    void clickToCloseReachesTheStatusBar();
    void clickCloses_data();
    void clickCloses();
    void websiteOpensTheSiteAndLeavesTheBoxOpen();
    void opensAgainWhereItWasLeft();

  private:
    std::unique_ptr<apptest::ProgramWindows> m_windows;
    Browser m_browser;
};

void AboutBoxTest::initTestCase() {
    m_windows = std::make_unique<apptest::ProgramWindows>();
    // Routes the website's scheme to m_browser's open slot, so a click records the URL instead of
    // starting a browser.
    QDesktopServices::setUrlHandler(QUrl(kWebsite).scheme(), &m_browser, "open");
}

void AboutBoxTest::cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QUrl(kWebsite).scheme());
    m_windows.reset();
}

// Checks the texts, font sizes and link look of the website label, read straight from the widgets
// without showing the box.
void AboutBoxTest::showsNameVersionBuildAndCopyright() {
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Ostrelvane"));
    QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version: 0.6.0"));
    QCOMPARE(AboutBox->BuildString->text(), QStringLiteral("(Build 002.060)"));
    QCOMPARE(AboutBox->Copyright->text(), QString::fromUtf8(ostrelvane::build::kCopyright));
    QCOMPARE(AboutBox->Website->text(), kWebsite);
    QCOMPARE(AboutBox->Comments->text(),
             QStringLiteral("Replace strings in ACII based data. Calc XOR checksum (NMEA data)."));
    QCOMPARE(AboutBox->ProductName->font().pixelSize(), 19);
    QCOMPARE(AboutBox->Website->font().pixelSize(), 12);
    QVERIFY(AboutBox->Website->font().underline());
    QCOMPARE(AboutBox->Website->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(AboutBox->Website->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(AboutBox->Comments->wordWrap());
}

void AboutBoxTest::partsSitWhereDesigned_data() {
    // Each row gives a part's top-left corner in box coordinates.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("ProgramIcon") << "ProgramIcon" << QPoint(18, 10);
    QTest::newRow("ProductName") << "ProductName" << QPoint(74, 20);
    QTest::newRow("Version") << "Version" << QPoint(18, 77);
    QTest::newRow("BuildString") << "BuildString" << QPoint(105, 78);
    QTest::newRow("Copyright") << "Copyright" << QPoint(18, 97);
    QTest::newRow("Website") << "Website" << QPoint(18, 123);
    QTest::newRow("Comments") << "Comments" << QPoint(18, 149);
}

void AboutBoxTest::partsSitWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QWidget* widget = part(name);
    QVERIFY2(widget, qPrintable(name));
    // Every part must be a direct child of Panel1, and its origin, mapped into the box, must be
    // the designed point.
    QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(AboutBox->Panel1));
    QCOMPARE(widget->mapTo(AboutBox, QPoint(0, 0)), place);
}

void AboutBoxTest::isAFixedBoxWithoutCaptionButtons() {
    QCOMPARE(AboutBox->size(), QSize(209, 190));
    // Equal minimum and maximum sizes keep the box from being resized.
    QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    // The panel covers the whole box, so any click lands on it or on one of its parts.
    QCOMPARE(AboutBox->Panel1->geometry(), AboutBox->rect());
    // The description wraps within 180 pixels and shows whole, inside the box.
    QCOMPARE(AboutBox->Comments->width(), 180);
    QVERIFY(AboutBox->Comments->height() >= 30);
    // heightForWidth(180) not exceeding the actual height means the wrapped text needs no more
    // room than it has.
    QVERIFY(AboutBox->Comments->heightForWidth(180) <= AboutBox->Comments->height());
    QVERIFY(AboutBox->Comments->geometry().bottom() < AboutBox->height());
    QCOMPARE(AboutBox->ProgramIcon->size(), QSize(51, 55));
}

void AboutBoxTest::showsTheProgramIcon() {
    const QPixmap icon = AboutBox->ProgramIcon->pixmap();
    QCOMPARE(icon.size(), QSize(48, 48));
    QVERIFY(AboutBox->ProgramIcon->alignment().testFlag(Qt::AlignLeft));
    QVERIFY(AboutBox->ProgramIcon->alignment().testFlag(Qt::AlignTop));
    QVERIFY(QFile::exists(":/icons/program.svg"));
    // Drawn from the program's icon, not an empty picture.
    const QImage image = icon.toImage();
    // Counts pixels with any opacity; more than a quarter, that is more than 576 of 2304, must be
    // painted.
    int painted = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    QVERIFY2(painted > 48 * 48 / 4, qPrintable(QString::number(painted)));
}

void AboutBoxTest::clickToCloseReachesTheStatusBar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ownHint");
    for (const char* name :
         {"Panel1", "ProgramIcon", "ProductName", "Version", "Copyright", "Comments"})
        QTest::newRow(name) << name << kClickToClose;
    // These two have no hint of their own and show the panel's.
    QTest::newRow("BuildString") << "BuildString" << QString();
    QTest::newRow("Website") << "Website" << QString();
}

void AboutBoxTest::clickToCloseReachesTheStatusBar() {
    QFETCH(QString, name);
    QFETCH(QString, ownHint);
    QWidget* widget = part(name);
    QCOMPARE(widget->statusTip(), ownHint);
    QCOMPARE(widget->toolTip(), ownHint);
    // The router gives BuildString and Website the panel's hint, since their own hints are empty.
    QCOMPARE(ostrelvane::ui::HintRouter::applicableHint(widget), kClickToClose);

    // The offscreen platform gives the mouse to the first window under it, whichever lies on
    // top: the box and the main window must not overlap.
    FormMain->move(260, 220);
    // Another hint first, so that the status bar has to change.
    QTest::mouseMove(FormMain->TB_SaveText);
    // QTRY retries until the status bar catches up, or fails on timeout.
    QTRY_COMPARE(FormMain->StatusPanel1->text(), QStringLiteral("Save text with new name"));
    QString shown;
    const auto leftOpen = whileShown(AboutBox, openAboutBox, [&] {
        // Places the box at the screen origin: at 209 by 190 it ends left of and above the main
        // window at (260, 220).
        AboutBox->windowHandle()->setFramePosition(QPoint(0, 0));
        // The chosen point must hit this part and not a sibling lying over it.
        QCOMPARE(AboutBox->childAt(widget->mapTo(AboutBox, pointOf(name))), widget);
        QTest::mouseMove(widget, pointOf(name));
        QTRY_COMPARE(FormMain->StatusPanel1->text(), kClickToClose);
        shown = FormMain->StatusPanel1->text();
    });
    // true means hovering left the box open, so whileShown had to reject it.
    QCOMPARE(leftOpen, std::optional<bool>(true));
    QCOMPARE(shown, kClickToClose);
}

void AboutBoxTest::clickCloses_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("closes");
    for (const char* name : {"Panel1", "ProgramIcon", "ProductName", "Version", "BuildString",
                             "Copyright", "Comments"})
        QTest::newRow(name) << name << true;
    QTest::newRow("Website") << "Website" << false;
}

void AboutBoxTest::clickCloses() {
    QFETCH(QString, name);
    QFETCH(bool, closes);
    m_browser.opened.clear();
    const auto leftOpen = whileShown(AboutBox, openAboutBox, [&] {
        QTest::mouseClick(part(name), Qt::LeftButton, {}, pointOf(name));
    });
    // A closing part leaves the box closed and records no URL; the website keeps the box open and
    // records a URL.
    QCOMPARE(leftOpen, std::optional<bool>(!closes));
    QCOMPARE(m_browser.opened.isEmpty(), closes);
}

void AboutBoxTest::websiteOpensTheSiteAndLeavesTheBoxOpen() {
    m_browser.opened.clear();
    bool openAfterClick = false;
    const auto leftOpen = whileShown(AboutBox, openAboutBox, [&] {
        QTest::mouseClick(AboutBox->Website, Qt::LeftButton, {}, pointOf("Website"));
        // Read straight after the click, before the step's second click closes the box.
        openAfterClick = AboutBox->isVisible();
        // Still there for a click elsewhere, which closes it.
        QTest::mouseClick(AboutBox->Version, Qt::LeftButton, {}, pointOf("Version"));
    });
    QVERIFY(openAfterClick);
    // false because the click on Version closed the box.
    QCOMPARE(leftOpen, std::optional<bool>(false));
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(kWebsite)});
}

void AboutBoxTest::opensAgainWhereItWasLeft() {
    // The box is dragged to the main window's frame corner plus (61, 17) and must reopen exactly
    // there.
    const QPoint left = FormMain->frameGeometry().topLeft() + QPoint(61, 17);
    // Each has_value check shows that the box did appear.
    QVERIFY(whileShown(AboutBox, openAboutBox, [&] {
                // Moved the way a user drags it: by the window system, not by the program.
                AboutBox->windowHandle()->setFramePosition(left);
                // The window system applies the move later, so the test waits for it.
                QTRY_COMPARE(AboutBox->frameGeometry().topLeft(), left);
                QTest::mouseClick(AboutBox->Version, Qt::LeftButton, {}, pointOf("Version"));
            }).has_value());
    // Moving the main window by (40, 30) means a box placed relative to its owner would not reopen
    // at left.
    FormMain->move(FormMain->pos() + QPoint(40, 30));
    QPoint shownAt;
    QVERIFY(whileShown(AboutBox, openAboutBox, [&] {
                shownAt = AboutBox->frameGeometry().topLeft();
            }).has_value());
    QCOMPARE(shownAt, left);
}

// Creates the application and runs the private slots in declaration order, each _data slot feeding
// the test of the same name.
QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
