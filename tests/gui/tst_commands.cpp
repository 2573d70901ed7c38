// Wash and checksum from the window, end to end by keys, menu items and toolbar buttons, with
// the view buttons, the progress bar and the Result Page.

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "engine/global_lists.h"
#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

using ostrelvane::ui::ModalHooks;
using ostrelvane::ui::ShownBox;

namespace {

// Splits the Result Page into lines; the text ends with a break, which would add an empty last
// item, so that item is dropped.
QStringList resultLines() {
    QStringList lines = FormResult->Memo_Result->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Builds the expected wash report: a header, one line per pair and the two lengths. Lengths leave
// out line breaks, e.g. 'abc\n\nxabcx\n' counts 3+0+5 = 8.
QStringList report(const QStringList& pairs, int oldLength, int newLength) {
    QStringList lines = {" Wash List", " ========", " "};
    lines << pairs;
    lines << " " << QStringLiteral(" old text length  : %1").arg(oldLength)
          << QStringLiteral(" new text length: %1").arg(newLength) << " " << " " << " Wash process ready. ";
    return lines;
}

// Memo_Text gets the focus first, since the key is sent to it; F12 starts the wash.
void pressF12(guitest::Window& w) {
    w->Memo_Text->setFocus();
    QTest::keyClick(w->Memo_Text, Qt::Key_F12);
}

// Same for F11, which starts the checksum run.
void pressF11(guitest::Window& w) {
    w->Memo_Text->setFocus();
    QTest::keyClick(w->Memo_Text, Qt::Key_F11);
}

const QString kTooShort =
    QStringLiteral("Calculation was not possible for some lines.\nMinimum length are two characters.");

}  // namespace

// Each slot builds its own Window, so every test starts from a fresh main window and reset hooks.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the text, a script of alternating search and replace lines, the expected text
    // and the report; in every row the washed text ends with a line break.
    void washExamples_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("washed");
        QTest::addColumn<QStringList>("expectedReport");
        // Only the lower-case word matches: 'Hello hello' (11) becomes 'Hello bye' (9).
        QTest::newRow("case matters") << "Hello hello" << "hello\nbye" << "Hello bye\n"
                                      << report({" done  String 'hello' : 1 replaced"}, 11, 9);
        QTest::newRow("two matches") << "abab" << "ab\nx" << "xx\n" << report({" done  String 'ab' : 2 replaced"}, 4, 2);
        // Each aa→a leaves a new aa, so xaaaa takes three replacements to reach xa; matches made
        // by a replacement are found.
        QTest::newRow("runs collapse") << "xaaaa" << "aa\na" << "xa\n" << report({" done  String 'aa' : 3 replaced"}, 5, 2);
        // Removing ab from xaabb joins a and b into a new ab, which is found too, so two removals
        // leave x.
        QTest::newRow("scan steps back") << "xaabb" << "ab\n" << "x\n" << report({" done  String 'ab' : 2 replaced"}, 5, 1);
        // The replacement holds its own search item, yet the run stops after three replacements,
        // one per original a.
        QTest::newRow("growing replace") << "aaa" << "a\naa" << "aaaaaa\n" << report({" done  String 'a' : 3 replaced"}, 3, 6);
        // Pairs run in script order, each on the result of the one before: c→b makes bat, which
        // the second pair turns into rat.
        QTest::newRow("pairs in order") << "cat" << "c\nb\nbat\nrat" << "rat\n"
                                        << report({" done  String 'c' : 1 replaced", " done  String 'bat' : 1 replaced"}, 3, 3);
        // With an odd number of script lines, the last search item gets an empty replacement, so
        // both abc vanish and the length falls from 8 to 2.
        QTest::newRow("odd script deletes") << "abc\n\nxabcx\n" << "abc" << "\n\nxx\n"
                                            << report({" done  String 'abc' : 2 replaced"}, 8, 2);
        // An empty search item matches nothing and leaves the text as it is, but it still gets a
        // report line.
        QTest::newRow("empty search item") << "abc" << "\nz" << "abc\n" << report({" done  String '' : 0 replaced"}, 3, 3);
        // With no pairs, the report has no pair lines and both lengths read 0, while the text
        // still gets its final break.
        QTest::newRow("empty script") << "abc\ndef" << "" << "abc\ndef\n" << report({}, 0, 0);
        // Script lines are not trimmed: the item is blank, tab, b, so only the first of the two
        // similar parts matches, and 8 falls to 6.
        QTest::newRow("blanks and tabs belong to the item")
            << "a \tb a\tb" << " \tb\n_" << "a_ a\tb\n" << report({" done  String ' \tb' : 1 replaced"}, 8, 6);
    }
    void washExamples() {
        QFETCH(QString, text);
        QFETCH(QString, script);
        QFETCH(QString, washed);
        QFETCH(QStringList, expectedReport);
        guitest::Window w;
        w->Memo_Text->setPlainText(text);
        w->Memo_Script->setPlainText(script);
        pressF12(w);
        QCOMPARE(w->Memo_Text->toPlainText(), washed);
        QCOMPARE(resultLines(), expectedReport);
        // The report appears through the recording hooks as one box titled FormResult, and the
        // script must stay as typed.
        const QList<ShownBox> shown = ModalHooks::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("FormResult"));
        QCOMPARE(w->Memo_Script->toPlainText(), script);
    }

    void washFromToolbarAndMenuAlike() {
        guitest::Window w;
        w->Memo_Text->setPlainText("one two");
        w->Memo_Script->setPlainText("one\n1");
        QTest::mouseClick(w->TB_Wash, Qt::LeftButton);
        // The toolbar button washes like F12. Its result, with the added break, is the input of
        // the menu wash below, whose old length 5 leaves that break out.
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("1 two\n"));
        w->Memo_Script->setPlainText("two\n2");
        QVERIFY(w->Wash->isEnabled());
        w->Wash->trigger();
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("1 2\n"));
        QCOMPARE(resultLines(), report({" done  String 'two' : 1 replaced"}, 5, 3));
    }

    void viewButtonsSwitchBetweenTheTwoTexts() {
        guitest::Window w;
        w->Memo_Text->setPlainText("red\nblue");
        w->Memo_Script->setPlainText("red\ngreen");
        // Back stays off until a run has stored the texts.
        QVERIFY(!w->TB_Back->isEnabled());
        pressF12(w);
        QVERIFY(w->TB_Back->isEnabled());
        QVERIFY(w->TB_WashedText->isEnabled());
        // green has replaced red, and rejoining the lines adds the final break.
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("green\nblue\n"));

        // Edits after the run change neither list.
        w->Memo_Text->setPlainText("edited");
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("red\nblue\n"));
        QTest::mouseClick(w->TB_WashedText, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("green\nblue\n"));
        QCOMPARE(w->Memo_Script->toPlainText(), QStringLiteral("red\ngreen"));

        // A second wash after Back works on the text from before the first.
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        w->Memo_Script->setPlainText("blue\nblack");
        pressF12(w);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("red\nblack\n"));
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("red\nblue\n"));
    }

    void emptyTextKeepsTheViewButtons() {
        guitest::Window w;
        w->Memo_Script->setPlainText("a\nb");
        pressF12(w);
        // Washing an empty text with no earlier run stores nothing, so Back stays off, yet the
        // report is still made.
        QVERIFY(!w->TB_Back->isEnabled());
        QCOMPARE(resultLines(), report({" done  String 'a' : 0 replaced"}, 0, 0));

        w->Memo_Text->setPlainText("a");
        pressF12(w);
        QVERIFY(w->TB_Back->isEnabled());
        w->Memo_Text->clear();
        pressF12(w);
        // After a run, washing an empty text keeps both buttons on, and Back then shows the empty
        // text.
        QVERIFY(w->TB_Back->isEnabled());
        QVERIFY(w->TB_WashedText->isEnabled());
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QString());
    }

    void paneIsHiddenWhileRefilledAndKeepsTheFocus() {
        guitest::Window w;
        w->Memo_Text->setPlainText("x");
        w->Memo_Script->setPlainText("x\ny");
        QStringList events;
        struct Spy : QObject {
            QStringList* events;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide) *events << "hide";
                if (e->type() == QEvent::Show) *events << "show";
                // Returning false passes every event on, so the spy only watches.
                return false;
            }
        } spy;
        spy.events = &events;
        w->Memo_Text->installEventFilter(&spy);
        pressF12(w);
        // The wash, and Back below, each hide Memo_Text once and then show it once.
        QCOMPARE(events, QStringList({"hide", "show"}));
        // QTRY_COMPARE retries while events run, as the focus may come back only after the show.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Memo_Text));
        events.clear();
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        QCOMPARE(events, QStringList({"hide", "show"}));
        w->Memo_Text->removeEventFilter(&spy);
    }

    void progressBarFollowsTheRun() {
        guitest::Window w;
        w->Memo_Text->setPlainText("a\nb\nc");
        w->Memo_Script->setPlainText("a\nx\nb\ny");
        QList<QPair<int, int>> seen;
        bool alwaysVisible = true;
        connect(w->Progressbar1, &QProgressBar::valueChanged, this, [&](int value) {
            seen.append({value, w->Progressbar1->maximum()});
            // A bar that is hidden while it counts above 0 clears alwaysVisible.
            if (value > 0 && w->Progressbar1->isHidden()) alwaysVisible = false;
        });
        pressF12(w);
        QVERIFY(w->Progressbar1->isHidden());
        QVERIFY(alwaysVisible);
        // The first value is 0. With the three-line text, each of the two pairs then steps 2, 3, 4
        // out of a maximum of 4.
        QCOMPARE(seen.first().first, 0);
        seen.removeFirst();
        const QList<QPair<int, int>> perPair = {{2, 4}, {3, 4}, {4, 4}};
        QCOMPARE(seen, perPair + perPair);
        // With no file loaded, the first status panel reads untitled.
        QCOMPARE(w->StatusPanel0->text(), QStringLiteral("untitled"));
    }

    void washMatchesWhatTheUserSees_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("washed");
        QTest::addColumn<QString>("pairLine");
        QTest::addColumn<int>("oldLength");
        QTest::addColumn<int>("newLength");
        // The text is taken as Latin-1, so the script's ü is one byte there; it is matched and
        // replaced by ue, and 4 bytes grow to 5.
        QTest::newRow("latin-1 text") << QByteArray("gr\xFC\xDF") << QString::fromUtf8("ü\nue") << QByteArray("grue\xDF\n")
                                      << QString::fromUtf8(" done  String 'ü' : 1 replaced") << 4 << 5;
        // As UTF-8, ü takes two bytes, so replacing it with ue keeps 6; the lengths count bytes,
        // not characters.
        QTest::newRow("utf-8 text counts bytes") << QByteArray("gr\xC3\xBC\xC3\x9F") << QString::fromUtf8("ü\nue")
                                                 << QByteArray("grue\xC3\x9F\n")
                                                 << QString::fromUtf8(" done  String 'ü' : 1 replaced") << 6 << 6;
    }
    void washMatchesWhatTheUserSees() {
        QFETCH(QByteArray, file);
        QFETCH(QString, script);
        QFETCH(QByteArray, washed);
        QFETCH(QString, pairLine);
        QFETCH(int, oldLength);
        QFETCH(int, newLength);
        guitest::Window w;
        w->Memo_Text->setFileBytes(file.toStdString());
        w->Memo_Script->setPlainText(script);
        pressF12(w);
        // bytes() gives the pane's contents in its file encoding; an empty optional compares as
        // empty bytes.
        QCOMPARE(QByteArray::fromStdString(w->Memo_Text->bytes().value_or("")), washed);
        QCOMPARE(resultLines(), report({pairLine}, oldLength, newLength));
        // The stored original keeps the file's raw bytes, each line followed by a break.
        QCOMPARE(QByteArray::fromStdString(ostrelvane::OriginalText.joined()), file + '\n');
    }

    void scriptOutsideTheTextsEncodingIsRefused() {
        guitest::Window w;
        w->Memo_Text->setFileBytes("gr\xFC\xDF");
        // ß fits Latin-1 but € does not, so the script cannot be put into the text's encoding.
        w->Memo_Script->setPlainText(QString::fromUtf8("ß\n€"));
        FormResult->Memo_Result->setPlainText("old report");
        pressF12(w);
        const QList<ShownBox> shown = ModalHooks::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, ShownBox::Kind::Error);
        QCOMPARE(shown[0].title, QStringLiteral("Ostrelvane"));
        QVERIFY2(shown[0].text.contains("Latin-1"), qPrintable(shown[0].text));
        // The refusal changes nothing: the same bytes, the same report and no stored run.
        QCOMPARE(QByteArray::fromStdString(w->Memo_Text->bytes().value_or("")), QByteArray("gr\xFC\xDF"));
        QCOMPARE(FormResult->Memo_Result->toPlainText(), QStringLiteral("old report"));
        QVERIFY(!w->TB_Back->isEnabled());
    }

    void checksumExamples_data() {
        QTest::addColumn<QString>("identifier");  // "<cancel>" for Abbrechen
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        // Whether the too-short notice must follow the input box.
        QTest::addColumn<bool>("message");
        // The checksum is the XOR of the body bytes between the identifier and the first star,
        // written as two upper-case hex digits; e.g. AB gives 0x41^0x42 = 03.
        QTest::newRow("old checksum replaced") << "$" << "$GPGGA,1*00" << "$GPGGA,1*4B\n" << false;
        QTest::newRow("identifier put in front") << "$" << "GPRMC,A" << "$GPRMC,A*26\n" << false;
        QTest::newRow("leading zero") << "$" << "$AB*" << "$AB*03\n" << false;
        QTest::newRow("body ends at the first star") << "$" << "$AB*CD*EF" << "$AB*03\n" << false;
        // The identifier is taken out wherever it stands and put in front: X$Y becomes $XY, with
        // body XY and 0x58^0x59 = 01.
        QTest::newRow("identifier anywhere") << "$" << "X$Y*ZZ\nAB*$" << "$XY*01\n$AB*03\n" << false;
        // The blank stays in the body: 0x20^0x41^0x42 = 23.
        QTest::newRow("nothing trimmed") << "$" << " $AB*00" << "$ AB*23\n" << false;
        // $A has a one-byte body, which is too short, so it stays as it is and the notice appears
        // once.
        QTest::newRow("too short lines stay") << "$" << "$AB*00\n$A\nGPRMC,A" << "$AB*03\n$A\n$GPRMC,A*26\n" << true;
        // Without an identifier, nothing is put in front and the $ counts as well: 0x24^0x4B = 6F.
        QTest::newRow("empty identifier") << "" << "$GPGGA,1*00\nAB" << "$GPGGA,1*6F\nAB*03\n" << false;
        QTest::newRow("longer identifier") << "!AI" << "!AIVDM,1*00" << "!AIVDM,1*42\n" << false;
        // Cancel falls back to $.
        QTest::newRow("cancel gives the default") << "<cancel>" << "GPRMC,A" << "$GPRMC,A*26\n" << false;
        // An empty text gives the notice and, as the last check shows, no stored run.
        QTest::newRow("empty text") << "$" << "" << "" << true;
    }
    void checksumExamples() {
        QFETCH(QString, identifier);
        QFETCH(QString, text);
        QFETCH(QString, converted);
        QFETCH(bool, message);
        guitest::Window w;
        w->Memo_Text->setPlainText(text);
        // setNextAnswer feeds the recorded input box, and nullopt stands for Cancel.
        ModalHooks::setNextAnswer(identifier == "<cancel>" ? std::nullopt : std::optional<QString>(identifier));
        pressF11(w);
        QCOMPARE(w->Memo_Text->toPlainText(), converted);
        const QList<ShownBox> shown = ModalHooks::takeShown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown[0].kind, ShownBox::Kind::Input);
        QCOMPARE(shown[0].title, QStringLiteral("Ostrelvane"));
        QCOMPARE(shown[0].text, QStringLiteral("Set a identifier for the NMEA sentences. Leave the field empty to use all chars."));
        QCOMPARE(shown.size(), message ? 2 : 1);
        if (message) {
            QCOMPARE(shown[1].kind, ShownBox::Kind::Message);
            QCOMPARE(shown[1].text, kTooShort);
        }
        // Back turns on only when there was text to convert.
        QCOMPARE(w->TB_Back->isEnabled(), !text.isEmpty());
    }

    void checksumFromToolbarWithViewButtons() {
        guitest::Window w;
        w->Memo_Text->setPlainText("$AB*00\n$A\nGPRMC,A");
        FormResult->Memo_Result->setPlainText("report of an earlier wash");
        QList<QPair<int, int>> seen;
        connect(w->Progressbar1, &QProgressBar::valueChanged, this,
                [&](int value) { seen.append({value, w->Progressbar1->maximum()}); });
        ModalHooks::setNextAnswer(QStringLiteral("$"));
        QTest::mouseClick(w->TB_XOR, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("$AB*03\n$A\n$GPRMC,A*26\n"));
        const QList<QPair<int, int>> expected = {{2, 4}, {3, 4}, {4, 4}};
        // A 0, then 2, 3, 4 out of 4, the same steps one wash pair makes over three lines.
        QCOMPARE(seen.mid(1), expected);
        QCOMPARE(seen.first().first, 0);
        QVERIFY(w->Progressbar1->isHidden());
        QTest::mouseClick(w->TB_Back, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("$AB*00\n$A\nGPRMC,A\n"));
        QTest::mouseClick(w->TB_WashedText, Qt::LeftButton);
        QCOMPARE(w->Memo_Text->toPlainText(), QStringLiteral("$AB*03\n$A\n$GPRMC,A*26\n"));
        // The checksum leaves the Result Page alone.
        QCOMPARE(FormResult->Memo_Result->toPlainText(), QStringLiteral("report of an earlier wash"));
    }

    void checksumOfBytesAboveAscii() {
        guitest::Window w;
        w->Memo_Text->setFileBytes("A\xC4");  // Latin-1: the body is the bytes 0x41 0xC4
        ModalHooks::setNextAnswer(QStringLiteral("$"));
        pressF11(w);
        // 0x41^0xC4 = 85, with the high byte kept as one byte because the text is Latin-1.
        QCOMPARE(QByteArray::fromStdString(w->Memo_Text->bytes().value_or("")), QByteArray("$A\xC4*85\n"));
    }

    void hexcalcDelegatesToTheEngine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("digits");
        QTest::newRow("AB") << QByteArray("AB") << 2 << QByteArray("03");
        QTest::newRow("A") << QByteArray("A") << 1 << QByteArray("41");
        QTest::newRow("GPGGA,1") << QByteArray("GPGGA,1") << 7 << QByteArray("4B");
        QTest::newRow("prefix only") << QByteArray("ABC") << 2 << QByteArray("03");
    }
    // hexcalc XORs the first count bytes: A alone gives 41, and ABC with count 2 gives the same 03
    // as AB. A count beyond the text throws std::out_of_range.
    void hexcalcDelegatesToTheEngine() {
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        QFETCH(QByteArray, digits);
        guitest::Window w;
        QCOMPARE(QByteArray::fromStdString(w->hexcalc(text.toStdString(), count)), digits);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, w->hexcalc("AB", 3));
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
