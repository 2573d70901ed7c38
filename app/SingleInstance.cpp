#include "app/SingleInstance.h"

#include <QLockFile>
#include <QThread>

#include "app/PeerCredentials.h"
#include "app/ServerName.h"

namespace ostrelvane {
namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kConnectWaitMs = 5000;
constexpr int kAttempts = 5;

std::unique_ptr<QLocalSocket> connectToRunning(const QString& serverName,
                                               QLocalSocket::LocalSocketError* error) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(serverName);
    if (!socket->waitForConnected(kConnectWaitMs)) {
        *error = socket->error();
        return nullptr;
    }
    return socket;
}

std::unique_ptr<QLocalServer> listenOn(const QString& serverName) {
    auto server = std::make_unique<QLocalServer>();
#ifndef Q_OS_UNIX
    // On Unix the socket lies in the user's private runtime folder. There this option is left
    // off on purpose: with it Qt replaces an existing socket instead of failing, and failing is
    // what tells two starts at the same moment which one came second.
    server->setSocketOptions(QLocalServer::UserAccessOption);
#endif
    if (!server->listen(serverName)) return nullptr;
    return server;
}

bool nobodyAnswers(QLocalSocket::LocalSocketError error) {
    return error == QLocalSocket::ServerNotFoundError ||
           error == QLocalSocket::ConnectionRefusedError;
}

}  // namespace

InstanceClaim claimInstance(const QString& serverName) {
    if (serverName.isEmpty()) return {};
    // The lock makes starts at the same moment take their turns, so a socket found stale is not
    // taken over twice. Should it not come in time (a start hanging while it holds it), the
    // attempts below still settle which start listens.
    QLockFile lock(instanceLockPath(serverName));
    (void)lock.tryLock(kLockWaitMs);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QLocalSocket::LocalSocketError error = QLocalSocket::UnknownSocketError;
        if (auto socket = connectToRunning(serverName, &error)) {
            // The folder is the user's own; this only turns away what should not be there.
            if (!peerIsCurrentUser(socket->socketDescriptor())) return {};
            return {nullptr, std::move(socket)};
        }
        if (nobodyAnswers(error)) {
            // A socket that refuses was left behind by an instance that died.
            if (error == QLocalSocket::ConnectionRefusedError)
                QLocalServer::removeServer(serverName);
            if (auto server = listenOn(serverName)) return {std::move(server), nullptr};
        }
        // Another start got in between our connect and our listen: ask again.
        QThread::msleep(20 * (attempt + 1));
    }
    return {};
}

}  // namespace ostrelvane
