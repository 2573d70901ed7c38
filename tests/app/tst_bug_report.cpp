// The bug-report link: the exact percent-encoded mailto link, what a mail program reads from
// it, and Help > "Report a Bug" handing it to the desktop's mail handler.
#include <QAction>
#include <QDesktopServices>
#include <QUrlQuery>
#include <QtTest>

#include "ProgramWindows.h"
#include "ui/BugReport.h"
#include "ui/BuildInfo.h"
#include "ui/UnitMain.h"

namespace {

// Kept as raw bytes so the encoded link can be compared byte for byte.
const QByteArray kAddress = ostrelvane::build::kBugReportAddress;

}  // namespace

// Stands in for the desktop's mail program.
class MailProgram : public QObject {
    Q_OBJECT
  public:
    // Every mailto URL handed over, in order.
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// Three tests call the link function alone; only the last one builds the program's windows.
class BugReportTest : public QObject {
    Q_OBJECT
  private slots:
    void linkIsExactlyEncoded();
    void mailProgramReadsSubjectAndBody();
    void subjectFollowsNameAndBuild_data();
    void subjectFollowsNameAndBuild();
    void reportABugHandsTheLinkToTheMailProgram();
};

void BugReportTest::linkIsExactlyEncoded() {
    const QUrl link = ostrelvane::bugReportLink();
    QVERIFY2(link.isValid(), qPrintable(link.errorString()));
    // Spaces must appear as %20 and line breaks as %0A; the body's double and leading spaces are
    // part of the text.
    const QByteArray expected =
        "mailto:" + kAddress +
        "?subject=Ostrelvane%20002.060%20bug%20report"
        "&body=Your%20e-mail%20address%20:%20%0A%0A%20Your%20system%20configuration%20:%20%20"
        "CPU/RAM/OS%0A%0A%20Install%20directory%20:%20%0A%0A%20Report%20:%20%0A";
    QCOMPARE(link.toEncoded(), expected);
    QVERIFY(!link.toEncoded().contains(' '));
    QCOMPARE(link.scheme(), QStringLiteral("mailto"));
    // In a mailto URL the address is the path, while subject and body are query items.
    QCOMPARE(link.path(), QString::fromUtf8(kAddress));
}

void BugReportTest::mailProgramReadsSubjectAndBody() {
    // The link as a mail program reads it, with percent-encoding undone.
    const QUrlQuery query(ostrelvane::bugReportLink());
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded),
             QStringLiteral("Ostrelvane 002.060 bug report"));
    const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
    QVERIFY(body.startsWith("Your e-mail address : \n\n"));
    QCOMPARE(body, QStringLiteral("Your e-mail address : \n\n Your system configuration :  "
                                  "CPU/RAM/OS\n\n Install directory : \n\n Report : \n"));
}

void BugReportTest::subjectFollowsNameAndBuild_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QByteArray>("subject");
    QTest::newRow("as shipped") << "Ostrelvane"
                                << "002.060" << QByteArray("Ostrelvane%20002.060%20bug%20report");
    // &, =, ? and # must come out as %26, %3D, %3F and %23; otherwise they would end the subject,
    // start another item or begin a fragment.
    QTest::newRow("characters that would end the value")
        << "A&B"
        << "1=2?#" << QByteArray("A%26B%201%3D2%3F%23%20bug%20report");
}

void BugReportTest::subjectFollowsNameAndBuild() {
    QFETCH(QString, name);
    QFETCH(QString, build);
    QFETCH(QByteArray, subject);
    const QUrl link = ostrelvane::bugReportLink(name, build);
    QVERIFY(link.isValid());
    const QByteArray encoded = link.toEncoded();
    QVERIFY2(encoded.startsWith("mailto:" + kAddress + "?subject=" + subject + "&body="),
             encoded.constData());
    // Once decoded, the subject is the name, the build and "bug report", joined by spaces.
    QCOMPARE(QUrlQuery(link).queryItemValue("subject", QUrl::FullyDecoded),
             name + " " + build + " bug report");
}

void BugReportTest::reportABugHandsTheLinkToTheMailProgram() {
    // This test gets its own windows, created and deleted within it.
    apptest::ProgramWindows windows;
    MailProgram mail;
    QDesktopServices::setUrlHandler("mailto", &mail, "open");
    FormMain->Bugreport->trigger();
    // The handler is removed right after trigger, so the link must reach it during that call.
    QDesktopServices::unsetUrlHandler("mailto");
    QCOMPARE(mail.opened.size(), 1);
    // The menu hands over the default link, exactly once.
    QCOMPARE(mail.opened.first().toEncoded(), ostrelvane::bugReportLink().toEncoded());
}

QTEST_MAIN(BugReportTest)
#include "tst_bug_report.moc"
