// The window layer's small parts: the pane text codec, the file-name rules, the hint parts and
// the progress bar adapter.

#include <QProgressBar>
#include <QTest>

#include <climits>
#include <string>

#include "files/line_breaks_in_place.h"
#include "files/text_format.h"
#include "ui/FileNames.h"
#include "ui/HintRouter.h"
#include "ui/PaneCodec.h"
#include "ui/ProgressBarSink.h"
#include "ui/TextPane.h"

using namespace ostrelvane::ui;
// Registers PaneEncoding as a metatype so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(ostrelvane::ui::PaneEncoding)

namespace {

// Copies exactly data.size() bytes, so embedded zero bytes survive; building the string from a C
// string would stop at the first zero.
std::string bytesOf(const QByteArray& data) { return std::string(data.constData(), size_t(data.size())); }

}  // namespace

class PaneCodecTest : public QObject {
    Q_OBJECT
private slots:
    // encodingFor gives Utf8 for empty input, ASCII, valid multi-byte UTF-8, a leading byte-order
    // mark and a zero byte. It gives Latin1 when the bytes are not valid UTF-8, including a lead
    // byte 0xC3 at the end with no byte after it.
    void encodingFollowsTheBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PaneEncoding>("encoding");
        QTest::newRow("empty") << QByteArray() << PaneEncoding::Utf8;
        QTest::newRow("ascii") << QByteArray("abc\n") << PaneEncoding::Utf8;
        QTest::newRow("utf-8 umlaut") << QByteArray("gr\xC3\xBC\xC3\x9F") << PaneEncoding::Utf8;
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFx") << PaneEncoding::Utf8;
        QTest::newRow("latin-1 umlaut") << QByteArray("gr\xFC\xDF") << PaneEncoding::Latin1;
        QTest::newRow("cut utf-8 sequence") << QByteArray("a\xC3") << PaneEncoding::Latin1;
        QTest::newRow("zero byte is valid utf-8") << QByteArray("a\0b", 3) << PaneEncoding::Utf8;
    }
    void encodingFollowsTheBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(PaneEncoding, encoding);
        QCOMPARE(encodingFor(bytesOf(bytes)), encoding);
    }

    // A UTF-8 byte-order mark is kept as the character U+FEFF, once per mark, rather than being
    // stripped. The bytes FF FE are not valid UTF-8, so they decode as Latin-1, one character per
    // byte, zero byte included.
    void everyByteComesBack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("utf-8 byte-order mark kept")
            << QByteArray("\xEF\xBB\xBF" "abc") << QString(QChar(0xFEFF)) + "abc";
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFz")
                                   << QString(QChar(0xFEFF)) + QChar(0xFEFF) + "z";
        QTest::newRow("utf-8 text") << QByteArray("\xC3\xA4\xE2\x82\xAC") << QString::fromUtf8("ä€");
        QTest::newRow("latin-1 byte for byte") << QByteArray("\xE4\x80\xFF") << QString::fromLatin1("\xE4\x80\xFF");
        QTest::newRow("utf-16 with zero bytes") << QByteArray("\xFF\xFE" "a\0", 4)
                                                << QString::fromLatin1("\xFF\xFE" "a\0", 4);
        QTest::newRow("non-breaking space") << QByteArray("a\xC2\xA0" "b") << QString::fromUtf8("a\u00A0b");
    }
    void everyByteComesBack() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const std::string original = bytesOf(bytes);
        const PaneEncoding encoding = encodingFor(original);
        const QString decoded = decodePaneBytes(original, encoding);
        QCOMPARE(decoded, shown);
        QCOMPARE(encodePaneText(decoded, encoding).value_or("<none>"), original);

        // Through a real pane too: the document must not drop or change a character.
        TextPane pane(QStringLiteral("pane"));
        // The same bytes loaded into a TextPane must produce the same encoding and come back
        // unchanged through bytes().
        pane.setFileBytes(original);
        QCOMPARE(pane.encoding(), encoding);
        QCOMPARE(pane.bytes().value_or("<none>"), original);
    }

    // encodePaneText returns an empty optional when the text cannot be represented: the euro sign
    // has no Latin-1 byte, and a lone surrogate 0xD800 cannot be written as UTF-8.
    void unencodableTextIsRefused() {
        QVERIFY(!encodePaneText(QString::fromUtf8("€"), PaneEncoding::Latin1));
        QVERIFY(!encodePaneText(QString(QChar(0xD800)), PaneEncoding::Utf8));
        QCOMPARE(encodePaneText(QString::fromUtf8("€"), PaneEncoding::Utf8).value_or(""), "\xE2\x82\xAC");
    }

    // CR LF and a lone CR each become one LF, so "d\r\r\n" gives "d\n\n". The five line feeds then
    // make six blocks, the last one empty.
    void paneLinesUseLineFeeds() {
        TextPane pane(QStringLiteral("pane"));
        pane.setFileBytes("a\r\nb\rc\nd\r\r\n");
        QCOMPARE(pane.bytes().value_or(""), "a\nb\nc\nd\n\n");
        QCOMPARE(pane.document()->blockCount(), 6);
    }

    void lineBreaksInPlace_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QByteArray("abc");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cr lf") << QByteArray("a\r\nb\r\n");
        QTest::newRow("cr") << QByteArray("\ra\rb\r");
        QTest::newRow("mixed") << QByteArray("a\r\r\nb\n\rc\r\n\r\n\n");
        QTest::newRow("cr lf at the end") << QByteArray("x\r\n");
        QTest::newRow("zero bytes") << QByteArray("a\0\r\0\r\n", 6);
    }
    // The in-place normalization must match the copying normalizeLineBreaks on every row,
    // including CR at the start or end and embedded zero bytes.
    void lineBreaksInPlace() {
        QFETCH(QByteArray, bytes);
        std::string inPlace = bytesOf(bytes);
        ostrelvane::normalizeLineBreaksInPlace(inPlace);
        QCOMPARE(inPlace, ostrelvane::normalizeLineBreaks(bytesOf(bytes)));
    }

    // After a Latin-1 file is cleared and euro text is typed in, the pane switches to Utf8, and
    // bytes() returns the three-byte UTF-8 euro.
    void typingIntoAnEmptyPaneIsUtf8() {
        TextPane pane(QStringLiteral("pane"));
        pane.setFileBytes("\xE4");
        QCOMPARE(pane.encoding(), PaneEncoding::Latin1);
        pane.clear();
        pane.insertPlainText(QString::fromUtf8("€"));
        QCOMPARE(pane.encoding(), PaneEncoding::Utf8);
        QCOMPARE(pane.bytes().value_or(""), "\xE2\x82\xAC");
    }

    // namePart keeps what follows the last '/'. cutAtFirstDot keeps what comes before the first
    // dot, so "report.final.html" gives "report" and ".profile" gives an empty string.
    void namePart_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cut");
        QTest::newRow("folder and extensions") << "/tmp/x/report.final.html" << "report.final.html" << "report";
        QTest::newRow("two extensions") << "/a/archive.tar.gz" << "archive.tar.gz" << "archive";
        QTest::newRow("no extension") << "/a/README" << "README" << "README";
        QTest::newRow("leading dot") << "/home/u/.profile" << ".profile" << "";
        QTest::newRow("no folder") << "plain.txt" << "plain.txt" << "plain";
        QTest::newRow("blanks kept") << "/a b/my file.txt" << "my file.txt" << "my file";
    }
    void namePart() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, cut);
        QCOMPARE(ostrelvane::ui::namePart(path), name);
        QCOMPARE(cutAtFirstDot(name), cut);
    }

    // A hint is split at its first '|': the short part is before it and the long part is
    // everything after, later bars included. With no bar, both parts are the whole hint.
    void hintParts_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortPart");
        QTest::addColumn<QString>("longPart");
        QTest::newRow("both parts") << "Save Text|Save text with new name" << "Save Text" << "Save text with new name";
        QTest::newRow("no bar") << "Wash Code" << "Wash Code" << "Wash Code";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("second bar belongs to the long part") << "a|b|c" << "a" << "b|c";
    }
    void hintParts() {
        QFETCH(QString, hint);
        QFETCH(QString, shortPart);
        QFETCH(QString, longPart);
        QCOMPARE(HintRouter::shortPart(hint), shortPart);
        QCOMPARE(HintRouter::longPart(hint), longPart);
    }

    // The value is set to 7 and the record cleared, so start's reset to 0 is recorded with the
    // default maximum of 100. Each setMaximum(4) is followed by positions 2, 3 and 4. The second
    // setMaximum adds no entry of its own, because 4 already lies within range. start shows the
    // bar and finish hides it.
    void progressFollowsTheContract() {
        QProgressBar bar;
        QList<QPair<int, int>> seen;  // value, maximum
        connect(&bar, &QProgressBar::valueChanged, this, [&](int value) { seen.append({value, bar.maximum()}); });
        bar.setValue(7);
        seen.clear();
        ProgressBarSink sink(&bar);
        sink.start();
        QVERIFY(!bar.isHidden());
        for (int pair = 0; pair < 2; ++pair) {
            sink.setMaximum(4);
            for (int line = 0; line < 3; ++line) sink.setPosition(line + 2);
        }
        sink.finish();
        QVERIFY(bar.isHidden());
        const QList<QPair<int, int>> expected = {{0, 100}, {2, 4}, {3, 4}, {4, 4}, {2, 4}, {3, 4}, {4, 4}};
        QCOMPARE(seen, expected);
    }

    // A maximum of three times INT_MAX does not fit the bar's int. The sink scales it so the bar's
    // maximum stays positive and within int range, half the count lands within 1 of half the bar,
    // and the full count reaches the bar's maximum.
    void progressScalesHugeCounts() {
        QProgressBar bar;
        ProgressBarSink sink(&bar);
        sink.start();
        const std::int64_t maximum = std::int64_t(INT_MAX) * 3;
        sink.setMaximum(maximum);
        QVERIFY(bar.maximum() > 0);
        QVERIFY(bar.maximum() <= INT_MAX);
        sink.setPosition(maximum / 2);
        QVERIFY(qAbs(bar.value() - bar.maximum() / 2) <= 1);
        sink.setPosition(maximum);
        QCOMPARE(bar.value(), bar.maximum());
    }
};

// Creates the application object that TextPane and QProgressBar need and runs each private slot as
// a test.
QTEST_MAIN(PaneCodecTest)
#include "tst_pane_codec.moc"
