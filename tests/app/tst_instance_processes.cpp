// The single instance with real processes of the program: a first instance runs, later starts
// hand their files over. The first instance is told by OSTRELVANE_TEST_LOG to note each
// connection and each file it handled (path and the text pane's first line), which is how
// these tests see inside it. Every test has a runtime folder of its own, so the tests neither
// meet each other nor an instance the user is running.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One minute, the upper bound for every wait on a process or on the first instance answering.
constexpr int kProcessWaitMs = 60000;

// The same 4-byte big-endian length prefix the hand-off message uses, written by hand here to send
// malformed frames to a real instance.
QByteArray header(quint32 length) {
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

// A socket file nobody listens on, as an instance that died leaves it behind.
bool makeStaleSocket(const QString& path) {
    // encodeName gives the path's file-system bytes, and the memcpy below copies them into
    // sun_path together with their terminating zero.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()) + 1);
    // bind creates the socket file on disk. Closing the descriptor without listen or unlink leaves
    // that file behind with nobody accepting. The result is only whether bind succeeded, which it
    // does not, for example, if a file of that name already exists.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

// Each test runs the real program as separate processes and observes the first instance only
// through its socket and the log file it writes.
class InstanceProcessesTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void firstParameterOpensOnStart_data();
    void firstParameterOpensOnStart();
    void laterStartOpensItsFileInTheRunningInstance_data();
    void laterStartOpensItsFileInTheRunningInstance();
    void laterStartWithoutArgumentsSendsNothing();
    void staleSocketIsTakenOver();
    void malformedMessagesLeaveTheInstanceWorking_data();
    void malformedMessagesLeaveTheInstanceWorking();
    void twentyLaterStartsAtOnceAreAllDelivered();
    void startsAtTheSameMomentLeaveExactlyOneRunning_data();
    void startsAtTheSameMomentLeaveExactlyOneRunning();

  private:
    std::unique_ptr<QProcess> program(const QStringList& arguments, const QString& folder);
    void startFirstInstance(const QStringList& arguments = {}, const QString& folder = {});
    bool serving() const;
    int runLaterStart(const QStringList& arguments, const QString& folder);
    QString writeFile(const QString& relativePath, const QString& firstLine);
    QStringList log() const;
    QStringList opened() const;
    QStringList connections() const;

    // Runtime folder handed to every process as XDG_RUNTIME_DIR. It holds the instance's socket
    // and handled.log, and init replaces it for each test.
    std::unique_ptr<QTemporaryDir> m_runtime;
    // Folder for the files the tests open, including an "elsewhere" subfolder where the first
    // instance runs by default.
    std::unique_ptr<QTemporaryDir> m_files;
    // The process taken as the first instance; cleanup kills it and waits for it.
    std::unique_ptr<QProcess> m_first;
    QString m_serverName;
};

void InstanceProcessesTest::init() {
    m_runtime = std::make_unique<QTemporaryDir>();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid() && m_files->isValid());
    QVERIFY(QDir(m_files->path()).mkpath("elsewhere"));
    // The socket path the program is expected to derive: runtime folder + "/Ostrelvane-" + uid,
    // e.g. <runtime>/Ostrelvane-1000. tst_single_instance checks the same form against
    // instanceServerName.
    m_serverName = m_runtime->path() + "/Ostrelvane-" + QString::number(::getuid());
}

void InstanceProcessesTest::cleanup() {
    // kill, then wait, so the process has ended before its QProcess is destroyed and before the
    // next test replaces the folders it used.
    if (m_first) {
        m_first->kill();
        m_first->waitForFinished(kProcessWaitMs);
        m_first.reset();
    }
}

std::unique_ptr<QProcess> InstanceProcessesTest::program(const QStringList& arguments,
                                                         const QString& folder) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every process of a test gets the same private runtime folder, so all of them find the same
    // socket there and none reaches the user's own.
    environment.insert("XDG_RUNTIME_DIR", m_runtime->path());
    // The offscreen platform lets the program create its windows with no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Tells the program to append its "connection" and "opened" lines to this file, which log()
    // reads back.
    environment.insert("OSTRELVANE_TEST_LOG", m_runtime->path() + "/handled.log");
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(folder);
    // The program's error output goes straight to the test's output, and its standard output is
    // discarded.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProgram(QStringLiteral(OSTRELVANE_PROGRAM));
    process->setArguments(arguments);
    return process;
}

// Runs the first instance, by default from a folder of its own, so that a relative path
// resolved there would find the wrong file.
void InstanceProcessesTest::startFirstInstance(const QStringList& arguments,
                                               const QString& folder) {
    // An empty folder means "elsewhere", where a decoy file of the same name may lie.
    m_first = program(arguments, folder.isEmpty() ? m_files->path() + "/elsewhere" : folder);
    m_first->start();
    QVERIFY(m_first->waitForStarted(kProcessWaitMs));
    // One probe that gets through (QTRY_VERIFY would probe again after its last try).
    QDeadlineTimer deadline(kProcessWaitMs);
    while (!serving() && !deadline.hasExpired()) QTest::qWait(20);
    // Fails only if no probe got through before the deadline. Each probe can block up to a second,
    // and each successful one is itself a connection the instance logs, which
    // laterStartWithoutArgumentsSendsNothing counts.
    QVERIFY2(!deadline.hasExpired(), "the first instance does not answer");
}

// Succeeds once a connection is made within a second, then drops the socket without sending
// anything. The instance sees and logs this as a connection with no path.
bool InstanceProcessesTest::serving() const {
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    return probe.waitForConnected(1000);
}

// Returns the exit code, or -1 if the process did not finish within the wait or did not exit
// normally, so a hang or crash fails the callers' comparison with 0.
int InstanceProcessesTest::runLaterStart(const QStringList& arguments, const QString& folder) {
    auto later = program(arguments, folder);
    later->start();
    if (!later->waitForFinished(kProcessWaitMs) || later->exitStatus() != QProcess::NormalExit)
        return -1;
    return later->exitCode();
}

// Creates any missing parent folders and writes firstLine followed by a second line. It returns
// the full path, or an empty string if the file cannot be opened. The first line is what the
// instance logs, which tells the tests which file was actually loaded.
QString InstanceProcessesTest::writeFile(const QString& relativePath, const QString& firstLine) {
    const QString path = m_files->path() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write((firstLine + "\nsecond line\n").toUtf8());
    return path;
}

QStringList InstanceProcessesTest::log() const {
    QFile file(m_runtime->path() + "/handled.log");
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Read afresh on each call, so it always reflects what the instance has written so far. Empty
    // lines are dropped, and fields inside a line are separated by tabs.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList InstanceProcessesTest::opened() const {
    // One line per handed-over file: "opened", the path, then the file's first line.
    return log().filter(QRegularExpression("^opened\t"));
}

QStringList InstanceProcessesTest::connections() const {
    // One line per incoming connection, carrying the first line shown in the text pane at that
    // moment.
    return log().filter(QRegularExpression("^connection\t"));
}

void InstanceProcessesTest::firstParameterOpensOnStart_data() {
    QTest::addColumn<QString>("file");           // under the test's folder
    QTest::addColumn<QStringList>("arguments");  // "<abs>" stands for the file's full path
    QTest::addColumn<QString>("folder");         // where the first instance runs
    QTest::newRow("absolute path") << "a.txt" << QStringList{"<abs>"} << "elsewhere";
    // The file lies in own/ and the first instance runs in own, so the relative argument must
    // resolve against the instance's own working folder.
    QTest::newRow("relative path, against its own folder")
        << "own/rel.txt" << QStringList{"rel.txt"} << "own";
    QTest::newRow("path with blanks, as the shell passes it quoted")
        << "My Documents/a b.txt" << QStringList{"<abs>"} << "elsewhere";
    QTest::newRow("two parameters: the first opens")
        << "first.txt" << QStringList{"<abs>", "second.txt"} << "elsewhere";
}

void InstanceProcessesTest::firstParameterOpensOnStart() {
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    // The row's tag makes each row's file text distinct, so a line from another file cannot match.
    const QString firstLine = "text of " + QString(QTest::currentDataTag());
    const QString path = writeFile(file, firstLine);
    writeFile("elsewhere/second.txt", "the second parameter");
    // Replaces the "<abs>" placeholder with the written file's full path.
    arguments.replaceInStrings("<abs>", path);
    startFirstInstance(arguments, m_files->path() + "/" + folder);

    // Every connection notes the text pane's first line: probe until the file has been opened.
    const QString expected = "connection\t" + firstLine;
    QDeadlineTimer deadline(kProcessWaitMs);
    // serving() is called only to cause another logged connection; its result is ignored. The loop
    // ends as soon as a connection reports the file's first line in the pane.
    while (!connections().contains(expected) && !deadline.hasExpired()) {
        serving();
        QTest::qWait(50);
    }
    QVERIFY2(connections().contains(expected), qPrintable(connections().join('\n')));
    // A file opened from the command line at start-up leaves no "opened" line; only handed-over
    // files produce one.
    QVERIFY(opened().isEmpty());
}

void InstanceProcessesTest::laterStartOpensItsFileInTheRunningInstance_data() {
    QTest::addColumn<QString>("file");      // where the file lies, under the test's folder
    QTest::addColumn<QString>("argument");  // what the later start is given
    QTest::addColumn<QString>("folder");    // where the later start runs, under the test's folder
    // An empty folder runs the later start from the root of the test's files folder.
    QTest::newRow("absolute path") << "a.txt"
                                   << "<abs>"
                                   << "";
    QTest::newRow("relative path, against the later start's folder") << "docs/rel.txt"
                                                                     << "rel.txt"
                                                                     << "docs";
    // Run in docs, "../other/up.txt" names <files>/other/up.txt. The instance runs in elsewhere,
    // so only a path resolved by the later start finds the right file.
    QTest::newRow("relative path going up") << "other/up.txt"
                                            << "../other/up.txt"
                                            << "docs";
    QTest::newRow("path with blanks") << "My Documents/a file with blanks.txt"
                                      << "<abs>"
                                      << "";
    // Two inner blanks and one before the extension must all arrive unchanged.
    QTest::newRow("relative path with blanks") << "My Documents/two  blanks .txt"
                                               << "two  blanks .txt"
                                               << "My Documents";
    QTest::newRow("no letter lost from an unquoted name") << "xy.txt"
                                                          << "xy.txt"
                                                          << "";
    QTest::newRow("quotes inside the name") << "say \"hi\".txt"
                                            << "say \"hi\".txt"
                                            << "";
    QTest::newRow("non-ASCII name") << QString::fromUtf8(
                                           "Gr\xc3\xbc\xc3\x9f"
                                           "e.txt")
                                    << QString::fromUtf8(
                                           "Gr\xc3\xbc\xc3\x9f"
                                           "e.txt")
                                    << "";
}

void InstanceProcessesTest::laterStartOpensItsFileInTheRunningInstance() {
    QFETCH(QString, file);
    QFETCH(QString, argument);
    QFETCH(QString, folder);
    const QString firstLine = "text of " + QString(QTest::currentDataTag());
    const QString path = writeFile(file, firstLine);
    QVERIFY(!path.isEmpty());
    // The same name in the first instance's folder: opening it there would be the wrong file.
    writeFile("elsewhere/" + QFileInfo(file).fileName(), "decoy in the wrong folder");
    QDir().mkpath(m_files->path() + "/" + folder);
    startFirstInstance();

    const int exitCode =
        runLaterStart({argument == "<abs>" ? path : argument}, m_files->path() + "/" + folder);
    QCOMPARE(exitCode, 0);
    // Read at once after the later start ended: it ends only after the file was loaded.
    QCOMPARE(opened(),
             QStringList{"opened\t" + QFileInfo(path).absoluteFilePath() + "\t" + firstLine});
    QCOMPARE(m_first->state(), QProcess::Running);
}

void InstanceProcessesTest::laterStartWithoutArgumentsSendsNothing() {
    startFirstInstance();
    QTRY_COMPARE(connections().size(), 1);  // the probe that found it serving
    // With no arguments the later start still connects, and it must exit with 0.
    QCOMPARE(runLaterStart({}, m_files->path()), 0);
    // The connection alone brings the window forward.
    QTRY_COMPARE(connections().size(), 2);
    QVERIFY(opened().isEmpty());
    QCOMPARE(m_first->state(), QProcess::Running);
}

void InstanceProcessesTest::staleSocketIsTakenOver() {
    // The socket file exists before the program starts, and connecting to it fails.
    QVERIFY(makeStaleSocket(m_serverName));
    QVERIFY(!serving());
    startFirstInstance();

    const QString path = writeFile("after crash.txt", "opened after a crash");
    QCOMPARE(runLaterStart({path}, m_files->path()), 0);
    // The program must have replaced the stale file with a working server that handles a hand-off.
    QCOMPARE(opened(), QStringList{"opened\t" + path + "\topened after a crash"});
}

void InstanceProcessesTest::malformedMessagesLeaveTheInstanceWorking_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("keepOpen");
    // One byte more than 64 KiB, sent as a header with no path after it.
    QTest::newRow("oversized length") << header(64 * 1024 + 1) << false;
    QTest::newRow("oversized length with 100 KiB following")
        << header(0x7fffffff) + QByteArray(100 * 1024, 'x') << false;
    QTest::newRow("length zero") << header(0) << false;
    QTest::newRow("relative path") << header(5) + "a.txt" << false;
    QTest::newRow("path cut short, then closed") << header(100) + "/tmp/" << false;
    QTest::newRow("half a header, then closed") << QByteArray(2, '\0') << false;
    // The only row that keeps the socket open: an incomplete message stays pending while the later
    // start is served.
    QTest::newRow("path cut short, kept open") << header(100) + "/tmp/" << true;
    QTest::newRow("invalid UTF-8") << header(7) + "/\xff\xfe.txt" << false;
}

void InstanceProcessesTest::malformedMessagesLeaveTheInstanceWorking() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, keepOpen);
    startFirstInstance();

    QLocalSocket rogue;
    rogue.connectToServer(m_serverName);
    QVERIFY(rogue.waitForConnected(5000));
    rogue.write(bytes);
    // The instance may already have closed the connection after a bad header, so the write counts
    // as done if it completed, left nothing pending, or the socket is no longer connected.
    QVERIFY(rogue.waitForBytesWritten(5000) || rogue.bytesToWrite() == 0 ||
            rogue.state() != QLocalSocket::ConnectedState);
    if (!keepOpen) rogue.disconnectFromServer();

    const QString path = writeFile("still working.txt", "still working");
    // A well-formed hand-off after the malformed one must still reach the handler.
    QCOMPARE(runLaterStart({path}, m_files->path()), 0);
    QCOMPARE(opened(), QStringList{"opened\t" + path + "\tstill working"});
    QCOMPARE(m_first->state(), QProcess::Running);
    QCOMPARE(rogue.bytesAvailable(), 0);  // nothing malformed is ever acknowledged
}

void InstanceProcessesTest::twentyLaterStartsAtOnceAreAllDelivered() {
    startFirstInstance();
    QStringList expected;
    std::vector<std::unique_ptr<QProcess>> laterStarts;
    // All twenty processes are prepared before any starts, so the starts follow each other as
    // closely as the loop below allows.
    for (int i = 0; i < 20; ++i) {
        const QString line = QStringLiteral("file number %1").arg(i);
        const QString path = writeFile(QStringLiteral("many/file %1.txt").arg(i), line);
        expected << "opened\t" + path + "\t" + line;
        laterStarts.push_back(program({path}, m_files->path()));
    }
    for (auto& later : laterStarts) later->start();
    for (auto& later : laterStarts) {
        QVERIFY(later->waitForFinished(kProcessWaitMs));
        QCOMPARE(later->exitStatus(), QProcess::NormalExit);
        QCOMPARE(later->exitCode(), 0);
    }
    // Both lists are sorted because concurrent starts may arrive in any order. Each file must
    // still appear exactly once.
    QStringList got = opened();
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    QCOMPARE(m_first->state(), QProcess::Running);
}

void InstanceProcessesTest::startsAtTheSameMomentLeaveExactlyOneRunning_data() {
    QTest::addColumn<int>("starts");
    QTest::newRow("two") << 2;
    QTest::newRow("six") << 6;
}

void InstanceProcessesTest::startsAtTheSameMomentLeaveExactlyOneRunning() {
    QFETCH(int, starts);
    std::vector<std::unique_ptr<QProcess>> processes;
    // Every process gets no arguments and the same runtime folder, so they compete for the same
    // socket.
    for (int i = 0; i < starts; ++i) processes.push_back(program({}, m_files->path()));
    for (auto& process : processes) process->start();
    const auto ended = [&] {
        int count = 0;
        for (auto& process : processes)
            if (process && process->state() == QProcess::NotRunning) ++count;
        return count;
    };
    // All but one find the one that listens, and end.
    QTRY_COMPARE_WITH_TIMEOUT(ended(), starts - 1, kProcessWaitMs);
    // The ended ones must have exited normally with 0. The one still running becomes m_first, so
    // cleanup kills it.
    for (auto& process : processes) {
        if (process->state() == QProcess::NotRunning) {
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        } else {
            m_first = std::move(process);
        }
    }
    QVERIFY(m_first);
    const QString path = writeFile("after the race.txt", "after the race");
    // The survivor must actually serve: a later start hands it a file that gets opened.
    QCOMPARE(runLaterStart({path}, m_files->path()), 0);
    QCOMPARE(opened(), QStringList{"opened\t" + path + "\tafter the race"});
    QCOMPARE(m_first->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(InstanceProcessesTest)
#include "tst_instance_processes.moc"
