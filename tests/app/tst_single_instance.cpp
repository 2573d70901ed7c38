// The single instance inside one process: who listens, who connects, taking over a stale
// socket, and the hand-off between a later start (on a thread of its own, as it blocks) and
// the first instance's server.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <cstring>

#include "app/HandoffClient.h"
#include "app/HandoffMessage.h"
#include "app/HandoffServer.h"
#include "app/ServerName.h"
#include "app/SingleInstance.h"

using namespace ostrelvane;

namespace {

// A socket file nobody listens on, as an instance that died leaves it behind.
bool makeStaleSocket(const QString& path) {
    // The same stale-socket maker as in the process tests: the file is bound, then closed without
    // listening.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()) + 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A 4-byte big-endian length prefix, written by hand for the malformed rows.
QByteArray header(quint32 length) {
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

// Runs a later start's hand-off on a thread, since it blocks until acknowledged.
class LaterStart {
  public:
    // The thread connects, then calls handOff, which blocks until acknowledged. m_acknowledged
    // becomes true only if the connection succeeds within 5 seconds and handOff returns true. The
    // test thread meanwhile spins the event loop with QTRY, so the server, living on the test
    // thread, can answer.
    LaterStart(const QString& serverName, const QString& path) {
        m_thread.reset(QThread::create([this, serverName, path] {
            QLocalSocket socket;
            socket.connectToServer(serverName);
            if (socket.waitForConnected(5000)) m_acknowledged = handOff(socket, path);
        }));
        m_thread->start();
    }
    // Waits for the thread, since its lambda uses this object's m_acknowledged.
    ~LaterStart() { m_thread->wait(); }
    bool finished() const { return m_thread->isFinished(); }
    bool acknowledged() const { return m_acknowledged; }

  private:
    std::unique_ptr<QThread> m_thread;
    // Written by the worker thread and read by the test thread.
    std::atomic<bool> m_acknowledged = false;
};

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void serverNameLiesInTheUsersRuntimeFolder();
    void firstClaimListensAndTheNextConnects();
    void staleSocketIsTakenOver();
    void handOffReturnsAfterTheHandler();
    void pathsAreHandledInArrivalOrder();
    void everyConnectionBringsTheWindowForward();
    void malformedIsDroppedAndTheServerGoesOn_data();
    void malformedIsDroppedAndTheServerGoesOn();
    void stalledMessageDoesNotBlockOthers();

  private:
    std::unique_ptr<QTemporaryDir> m_runtime;
    QString m_name;
};

void SingleInstanceTest::init() {
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    // Set before instanceServerName is called, which builds the name from this folder, as the next
    // test checks.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    m_name = instanceServerName();
}

void SingleInstanceTest::serverNameLiesInTheUsersRuntimeFolder() {
    QCOMPARE(m_name, m_runtime->path() + "/Ostrelvane-" + QString::number(::getuid()));
    QCOMPARE(instanceLockPath(m_name), m_name + ".lock");
    // Only the user may enter the folder the socket lies in.
    struct stat folder {};
    QCOMPARE(::stat(QFile::encodeName(m_runtime->path()).constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, 0700u);
    QCOMPARE(folder.st_uid, ::getuid());
}

void SingleInstanceTest::firstClaimListensAndTheNextConnects() {
    // A claim holds either a listening server or a socket connected to one: the first claim gets
    // the server and no socket.
    InstanceClaim first = claimInstance(m_name);
    QVERIFY(first.server);
    QVERIFY(first.server->isListening());
    QVERIFY(!first.socket);

    // While the first claim's server lives, a second claim connects to it instead of listening.
    InstanceClaim later = claimInstance(m_name);
    QVERIFY(!later.server);
    QVERIFY(later.socket);
    QCOMPARE(later.socket->state(), QLocalSocket::ConnectedState);
}

void SingleInstanceTest::staleSocketIsTakenOver() {
    QVERIFY(makeStaleSocket(m_name));
    QVERIFY(QFileInfo::exists(m_name));

    InstanceClaim first = claimInstance(m_name);
    QVERIFY2(first.server, "a socket nobody answers on must not keep the program from starting");
    QVERIFY(first.server->isListening());
    // After the takeover, the next claim finds the new server and connects to it.
    InstanceClaim later = claimInstance(m_name);
    QVERIFY(later.socket);
}

void SingleInstanceTest::handOffReturnsAfterTheHandler() {
    std::unique_ptr<LaterStart> later;
    bool waitingWhenHandled = false;
    bool waitingAfterHandling = false;
    QStringList paths;
    // The handler reads later, which is assigned only afterwards. That is safe because the handler
    // runs from the event loop, and the loop first turns in QTRY_VERIFY after later is set.
    HandoffServer server(claimInstance(m_name).server, [&](const QString& path) {
        paths << path;
        waitingWhenHandled = !later->finished();
        // Events keep being processed during the wait, yet the later start must stay blocked,
        // showing the acknowledgement is sent only after the handler returns.
        QTest::qWait(100);  // a handler that takes its time, with events going on meanwhile
        waitingAfterHandling = !later->finished();
    });
    later = std::make_unique<LaterStart>(m_name, "/home/u/My Documents/a b.txt");
    QTRY_VERIFY(later->finished());
    QVERIFY(later->acknowledged());
    QCOMPARE(paths, QStringList{"/home/u/My Documents/a b.txt"});
    QVERIFY2(waitingWhenHandled && waitingAfterHandling,
             "the later start must wait until the path has been handled");
}

void SingleInstanceTest::pathsAreHandledInArrivalOrder() {
    QStringList paths;
    HandoffServer server(claimInstance(m_name).server, [&](const QString& path) { paths << path; });
    QStringList sent;
    for (int i = 0; i < 5; ++i) {
        sent << QStringLiteral("/tmp/file %1.txt").arg(i);
        // Each LaterStart is destroyed at the end of its iteration, which joins its thread, so the
        // five hand-offs run one after another.
        LaterStart later(m_name, sent.last());
        QTRY_VERIFY(later.finished());
        QVERIFY(later.acknowledged());
    }
    QCOMPARE(paths, sent);
}

void SingleInstanceTest::everyConnectionBringsTheWindowForward() {
    int handled = 0;
    HandoffServer server(claimInstance(m_name).server, [&](const QString&) { ++handled; });
    QSignalSpy forward(&server, &HandoffServer::connectionArrived);
    for (int i = 0; i < 3; ++i) {
        InstanceClaim later = claimInstance(m_name);
        QVERIFY(later.socket);
        QVERIFY(!handOff(*later.socket, QString()));  // nothing to send, nothing to acknowledge
    }
    // Three bare connections give three connectionArrived signals but never call the path handler.
    QTRY_COMPARE(forward.count(), 3);
    QCOMPARE(handled, 0);
}

void SingleInstanceTest::malformedIsDroppedAndTheServerGoesOn_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("oversized length, no path") << header(handoff::kMaxPathBytes + 1);
    QTest::newRow("oversized length with bytes following")
        << header(0x7fffffff) + QByteArray(70000, 'x');
    QTest::newRow("length zero") << header(0);
    QTest::newRow("relative path") << header(5) + "a.txt";
    QTest::newRow("zero byte in the path") << header(6) + QByteArray("/a\0b.t", 6);
}

void SingleInstanceTest::malformedIsDroppedAndTheServerGoesOn() {
    QFETCH(QByteArray, bytes);
    QStringList paths;
    HandoffServer server(claimInstance(m_name).server, [&](const QString& path) { paths << path; });

    QLocalSocket rogue;
    rogue.connectToServer(m_name);
    QVERIFY(rogue.waitForConnected(5000));
    rogue.write(bytes);
    // The server closes a connection that sent malformed bytes; the socket reaching
    // UnconnectedState shows it.
    QTRY_COMPARE(rogue.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(rogue.bytesAvailable(), 0);  // dropped, not acknowledged
    QVERIFY(paths.isEmpty());

    LaterStart later(m_name, "/tmp/after.txt");
    QTRY_VERIFY(later.finished());
    QVERIFY(later.acknowledged());
    QCOMPARE(paths, QStringList{"/tmp/after.txt"});
}

void SingleInstanceTest::stalledMessageDoesNotBlockOthers() {
    QStringList paths;
    HandoffServer server(claimInstance(m_name).server, [&](const QString& path) { paths << path; });
    QLocalSocket stalled;
    stalled.connectToServer(m_name);
    QVERIFY(stalled.waitForConnected(5000));
    // Only 5 of the 100 announced bytes are sent, so this message can never complete.
    stalled.write(header(100) + "/tmp/");  // and then nothing more

    LaterStart later(m_name, "/tmp/meanwhile.txt");
    QTRY_VERIFY(later.finished());
    QVERIFY(later.acknowledged());
    QCOMPARE(paths, QStringList{"/tmp/meanwhile.txt"});
    // The stalled connection is left open, and the server serves another client meanwhile.
    QCOMPARE(stalled.state(), QLocalSocket::ConnectedState);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
