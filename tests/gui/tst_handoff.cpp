// Files that reach the text pane without a dialog: the first command-line parameter on the
// first activation, a path handed over by a later start, and files dropped onto the window.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "GuiTestSupport.h"
#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"

using ostrelvane::ui::ModalHooks;
using ostrelvane::ui::ShownBox;

namespace {

// Drains the recorded boxes and keeps only the errors, so a later call sees only boxes shown after
// this one.
QList<ShownBox> errorsShown() {
    QList<ShownBox> errors;
    for (const ShownBox& box : ModalHooks::takeShown()) {
        if (box.kind == ShownBox::Kind::Error) errors << box;
    }
    return errors;
}

// The script replaces "zzz" with "yyy", which the text lacks, so the wash changes nothing but
// still enables TB_Back and TB_WashedText. The boxes it records are drained.
void washToEnableTheViewButtons(guitest::Window& w, const QString& text) {
    w->Memo_Text->setPlainText(text);
    w->Memo_Script->setPlainText("zzz\nyyy");
    w->Wash->trigger();
    ModalHooks::takeShown();
    QVERIFY(w->TB_Back->isEnabled());
}

// Drags data onto target and drops it there, as the system delivers a drop.
bool dragAndDrop(QWidget* target, QMimeData* data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QTest::qWait(20);
    return drop.isAccepted();
}

// Returns a new QMimeData holding one local-file URL per path; the caller owns it and wraps it in
// a unique_ptr.
QMimeData* filesData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

}  // namespace

class HandoffTest : public QObject {
    Q_OBJECT
private slots:
    // Builds TFormMain directly, not through guitest::Window, with the recorder reset and switched
    // on. The window's own first activation, set off by show and activate, then loads both the
    // start file and the start script. QTRY_VERIFY waits until that activation has run.
    void firstParameterOpensOnTheFirstActivation() {
        guitest::Folder folder;
        const QString path = folder.write("start file.txt", "started\r\n");
        const QString script = folder.write("start script.txt", "started\r\nwashed\r\n");
        ModalHooks::reset();
        ModalHooks::setRecording(true);
        TFormMain window;
        window.setFirstParameter(path);
        window.setStartScript(script);
        QVERIFY(window.FirstActivation);
        window.show();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(!window.FirstActivation);
        QCOMPARE(window.Memo_Text->toPlainText(), QStringLiteral("started\n"));
        QCOMPARE(window.StatusPanel0->text(), QStringLiteral("start file.txt"));
        QCOMPARE(window.GB_Text->title(), QStringLiteral(" Text: start file.txt "));
        QVERIFY(!window.TB_Back->isEnabled());
        QCOMPARE(window.Memo_Script->toPlainText(), QStringLiteral("started\nwashed\n"));
        QCOMPARE(window.GB_Script->title(), QStringLiteral(" Script: start script.txt "));
        // Start files open without any dialog or error box.
        QVERIFY(ModalHooks::takeShown().isEmpty());

        // Later activations open nothing.
        window.Memo_Text->setPlainText("edited");
        // Once FirstActivation is cleared, activating again leaves the edited text alone.
        window.FormActivate();
        QCOMPARE(window.Memo_Text->toPlainText(), QStringLiteral("edited"));
    }

    // A missing start file is tried once. The flag is cleared despite the error, the caption
    // already names the file, and a second activation shows nothing.
    void failedFirstParameterIsNotTriedAgain() {
        guitest::Window w;
        guitest::Folder folder;
        const QString missing = folder.path("only part");
        w->setFirstParameter(missing);
        w->FirstActivation = true;
        w->FormActivate();
        QVERIFY(!w->FirstActivation);
        QList<ShownBox> errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].text, missing + ": No such file or directory");
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: only part "));
        QCOMPARE(w->Memo_Text->toPlainText(), QString());
        w->FormActivate();
        QVERIFY(errorsShown().isEmpty());
    }

    void handedOverPathOpensAsItIs() {
        guitest::Window w;
        guitest::Folder folder;
        washToEnableTheViewButtons(w, "before");
        const QString path = folder.write("with blanks and \"quotes\".txt", "handed over");
        // The path arrives with its blanks and quotes, without any quoting around it. Unlike Open
        // Text, this route keeps both view buttons on. Back then shows the text from before the
        // wash, now with a final LF.
        w->WMCopyData(path);
        QVERIFY(errorsShown().isEmpty());
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("handed over"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("with blanks and \"quotes\".txt"));
        QVERIFY(w->TB_Back->isEnabled());
        QVERIFY(w->TB_WashedText->isEnabled());
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("before\n"));
    }

    void droppedFilesOpenInTurn() {
        guitest::Window w;
        guitest::Folder folder;
        washToEnableTheViewButtons(w, "before");
        const QStringList files = {folder.write("one.txt", "1"), folder.write("two.txt", "2"),
                                   folder.write("three.txt", "3")};
        // Dropped files open one after another, so the last one decides the pane, the status panel
        // and CurrentFileName.
        w->WMDropFiles(files);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("3"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("three.txt"));
        QCOMPARE(w->CurrentFileName, QStringLiteral("three.txt"));
        QVERIFY(w->TB_Back->isEnabled());
        QVERIFY(errorsShown().isEmpty());
    }

    void aFailingDropEndsTheDrop() {
        guitest::Window w;
        guitest::Folder folder;
        const QString sub = folder.path("folder");
        QVERIFY(QDir().mkdir(sub));
        // The directory in the middle fails and ends the drop: one error is shown and the third
        // file is never opened. The pane and status panel keep the first file; only the caption
        // names the failed entry.
        w->WMDropFiles({folder.write("one.txt", "1"), sub, folder.write("three.txt", "3")});
        const QList<ShownBox> errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].text, sub + ": Is a directory");
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("1"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("one.txt"));
        QCOMPARE(w->GB_Text->title(), QStringLiteral(" Text: folder "));
    }

    void longPathsArriveWhole() {
        guitest::Window w;
        guitest::Folder folder;
        QString dir = folder.path(QString());
        // Nested folders are added until the folder path reaches 300 characters.
        while (dir.size() < 300) {
            dir += QStringLiteral("/a-rather-long-folder-name");
            QVERIFY(QDir().mkpath(dir));
        }
        const QString path = dir + QStringLiteral("/deep.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("deep");
        file.close();
        w->WMDropFiles({path});
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("deep"));
    }

    void filesDroppedOnAPaneGoToTheWindow_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("text pane") << "Memo_Text";
        QTest::newRow("script pane") << "Memo_Script";
    }
    // A file dropped on either pane's viewport opens into the text pane, even when the mime data
    // also offers the path as text. The script pane keeps its content. QTRY_COMPARE allows the
    // open to happen after the drop returns.
    void filesDroppedOnAPaneGoToTheWindow() {
        QFETCH(QString, target);
        guitest::Window w;
        guitest::Folder folder;
        const QString path = folder.write("dropped.txt", "dropped text");
        auto* pane = w->findChild<QPlainTextEdit*>(target);
        pane->setPlainText("kept");
        std::unique_ptr<QMimeData> data(filesData({path}));
        data->setText(path);  // file managers offer the path as text as well
        QVERIFY(dragAndDrop(pane->viewport(), data.get()));
        QTRY_COMPARE(w->Memo_Text->toPlainText(), QStringLiteral("dropped text"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("dropped.txt"));
        if (pane != w->Memo_Text) QCOMPARE(pane->toPlainText(), QStringLiteral("kept"));
    }

    // Plain text with no URLs is inserted into the pane it lands on, and no file is opened.
    void textDroppedOnAPaneIsText() {
        guitest::Window w;
        w->Memo_Script->setPlainText("");
        auto data = std::make_unique<QMimeData>();
        data->setText("plain words");
        dragAndDrop(w->Memo_Script->viewport(), data.get());
        QCOMPARE(w->Memo_Script->toPlainText(), QStringLiteral("plain words"));
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("untitled"));
        QVERIFY(errorsShown().isEmpty());
    }

    // A URL that is not a local file is refused on the status bar and leaves the panel and the
    // record unchanged.
    void nonFileDropsAreIgnored() {
        guitest::Window w;
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl("https://example.org/page.html")});
        QVERIFY(!dragAndDrop(w->StatusBar1, data.get()));
        QTest::qWait(20);
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("untitled"));
        QVERIFY(ModalHooks::takeShown().isEmpty());
    }
};

QTEST_MAIN(HandoffTest)
#include "tst_handoff.moc"
