// The hand-off message: what a later start sends, and how the running instance takes in what
// arrives, in pieces, truncated, oversized or malformed.
#include <QtEndian>
#include <QtTest>

#include "app/HandoffMessage.h"

using ostrelvane::handoff::encode;
using ostrelvane::handoff::kMaxPathBytes;
using ostrelvane::handoff::Reader;

namespace {

// Builds the 4-byte big-endian length prefix by hand, so header(10) gives 00 00 00 0A. This lets a
// row state a length that encode would refuse to write.
QByteArray header(quint32 length) {
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

// Frames any bytes the way encode lays them out: their byte count as the header, then the bytes
// themselves. Nothing is checked, so relative, zero-containing or invalid UTF-8 paths can be
// framed for the reader to reject.
QByteArray message(const QByteArray& path) { return header(quint32(path.size())) + path; }

}  // namespace

// Each _data slot fills a table, and QtTest runs every row of it through the slot of the same name
// without the suffix.
class HandoffMessageTest : public QObject {
    Q_OBJECT
  private slots:
    void encodesLengthThenPath_data();
    void encodesLengthThenPath();
    void refusesToEncode_data();
    void refusesToEncode();
    void readsInAnyPieces_data();
    void readsInAnyPieces();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void waitsForTheRest_data();
    void waitsForTheRest();
    void neverTakesMoreThanItLacks();
};

void HandoffMessageTest::encodesLengthThenPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("expected");
    // The length counts UTF-8 bytes. "/tmp/a.txt" is 10 bytes, hence 0x0a in the last header byte,
    // and the whole message is 4 + 10 = 14 bytes.
    QTest::newRow("plain") << "/tmp/a.txt" << QByteArray("\0\0\0\x0a/tmp/a.txt", 14);
    // Blanks travel as plain bytes with no quoting or escaping: 17 path bytes (0x11) plus the
    // 4-byte header make 21.
    QTest::newRow("blanks kept") << "/my files/a b.txt"
                                 << QByteArray("\0\0\0\x11/my files/a b.txt", 21);
    QTest::newRow("quotes kept") << "/\"q\".txt" << QByteArray("\0\0\0\x08/\"q\".txt", 12);
    // The length is a byte count, not a character count. Three one-byte characters, two two-byte
    // ones and a final one-byte character make 8 bytes from six characters.
    QTest::newRow("UTF-8") << QString::fromUtf8(
                                  "/gr\xc3\xbc\xc3\x9f"
                                  "e")
                           << QByteArray(
                                  "\0\0\0\x08/gr\xc3\xbc\xc3\x9f"
                                  "e",
                                  12);
}

void HandoffMessageTest::encodesLengthThenPath() {
    QFETCH(QString, path);
    QFETCH(QByteArray, expected);
    const auto encoded = encode(path);
    QVERIFY(encoded.has_value());
    QCOMPARE(*encoded, expected);
}

void HandoffMessageTest::refusesToEncode_data() {
    QTest::addColumn<QString>("path");
    // An empty path is refused outright rather than framed with length zero, a frame the reader
    // would reject anyway.
    QTest::newRow("empty") << QString();
    // kMaxPathBytes letters after the slash make kMaxPathBytes + 1 bytes, one past the limit. The
    // "exactly the maximum" row below shows one byte fewer still encodes.
    QTest::newRow("one byte over the maximum") << "/" + QString(int(kMaxPathBytes), 'x');
}

void HandoffMessageTest::refusesToEncode() {
    QFETCH(QString, path);
    QVERIFY(!encode(path).has_value());
}

void HandoffMessageTest::readsInAnyPieces_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pieceSize");
    const QString blanks = QStringLiteral("/home/u/My Documents/a file with blanks.txt");
    QTest::newRow("whole") << blanks << 1000;
    QTest::newRow("byte by byte") << blanks << 1;
    // With 3-byte pieces the first feed holds only three of the four header bytes, so the reader
    // must keep a partial header between calls.
    QTest::newRow("three bytes, splitting the header") << blanks << 3;
    // The frame is 4 + 7 bytes, cut every 2 bytes from the start. Feeds after the header therefore
    // end in the middle of a two-byte character, so the path may only be decoded once all its
    // bytes are in.
    QTest::newRow("UTF-8 split inside a character")
        << QString::fromUtf8("/\xc3\xbc\xc3\xbc\xc3\xbc") << 2;
    QTest::newRow("exactly the maximum") << "/" + QString(int(kMaxPathBytes) - 1, 'x') << 4096;
}

void HandoffMessageTest::readsInAnyPieces() {
    QFETCH(QString, path);
    QFETCH(int, pieceSize);
    const QByteArray bytes = *encode(path);
    Reader reader;
    // Cuts the frame into consecutive slices of pieceSize bytes, the last one possibly shorter: 14
    // bytes in pieces of 3 go as 3, 3, 3, 3, 2. Checking Incomplete before every feed proves the
    // reader never completes early.
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize) {
        QCOMPARE(reader.state(), Reader::State::Incomplete);
        reader.feed(
            QByteArrayView(bytes).sliced(at, qMin<qsizetype>(pieceSize, bytes.size() - at)));
    }
    QCOMPARE(reader.state(), Reader::State::Complete);
    QCOMPARE(reader.path(), path);
    QCOMPARE(reader.bytesWanted(), 0);
}

void HandoffMessageTest::rejectsMalformed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("length zero") << header(0);
    // Rejected from the header alone, with no path bytes sent at all.
    QTest::newRow("length over the maximum, no path sent") << header(kMaxPathBytes + 1);
    // The largest 32-bit length must be rejected at once, not taken as a wait for that many bytes.
    QTest::newRow("length 4 GiB - 1") << header(0xffffffffu);
    QTest::newRow("relative path") << message("docs/a.txt");
    QTest::newRow("zero byte inside the path") << message(QByteArray("/tmp/a\0b.txt", 12));
    QTest::newRow("invalid UTF-8") << message("/tmp/\xff\xfe.txt");
    QTest::newRow("truncated UTF-8 at the end") << message("/tmp/\xc3");
}

void HandoffMessageTest::rejectsMalformed() {
    QFETCH(QByteArray, bytes);
    Reader reader;
    // feed returns the state reached after taking the bytes, so one call with the whole input
    // gives the verdict.
    QCOMPARE(reader.feed(bytes), Reader::State::Invalid);
    QCOMPARE(reader.bytesWanted(), 0);
    QVERIFY(reader.path().isEmpty());
    // Once rejected, nothing that follows revives it.
    QCOMPARE(reader.feed(message("/tmp/a.txt")), Reader::State::Invalid);
}

void HandoffMessageTest::waitsForTheRest_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("wanted");
    // With nothing fed yet, the reader wants the four header bytes.
    QTest::newRow("nothing yet") << QByteArray() << qsizetype(4);
    QTest::newRow("half a header") << QByteArray(2, '\0') << qsizetype(2);
    // Once the header is complete, bytesWanted switches to the announced path length, so
    // header(10) alone leaves 10 bytes to go.
    QTest::newRow("header only") << header(10) << qsizetype(10);
    // "/tmp/" supplies 5 of the 10 announced bytes, so 5 remain.
    QTest::newRow("path cut short") << header(10) + "/tmp/" << qsizetype(5);
}

void HandoffMessageTest::waitsForTheRest() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, wanted);
    Reader reader;
    QCOMPARE(reader.feed(bytes), Reader::State::Incomplete);
    QCOMPARE(reader.bytesWanted(), wanted);
    QVERIFY(reader.path().isEmpty());
}

void HandoffMessageTest::neverTakesMoreThanItLacks() {
    // Bytes after the message are not its business; the path ends where the length says.
    Reader reader;
    // The 9 trailing bytes are not taken into the path: feed stops at the 10 bytes the header
    // announced and still reports Complete.
    QCOMPARE(reader.feed(message("/tmp/a.txt") + "/tmp/more"), Reader::State::Complete);
    QCOMPARE(reader.path(), QStringLiteral("/tmp/a.txt"));
}

QTEST_GUILESS_MAIN(HandoffMessageTest)
#include "tst_handoff_message.moc"
