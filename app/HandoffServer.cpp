#include "app/HandoffServer.h"

#include <QScopeGuard>
#include <QTimer>

#include "app/PeerCredentials.h"

namespace ostrelvane {

HandoffServer::HandoffServer(std::unique_ptr<QLocalServer> server, Handler handler, QObject* parent)
    : QObject(parent), m_server(std::move(server)), m_handler(std::move(handler)) {
    connect(m_server.get(), &QLocalServer::newConnection, this, &HandoffServer::acceptConnections);
}

HandoffServer::~HandoffServer() {
    // The sockets are children of the server; forget them before they go.
    for (auto& [socket, reader] : m_readers) socket->disconnect(this);
    m_readers.clear();
}

void HandoffServer::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsCurrentUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        emit connectionArrived();
        m_readers.emplace(socket, handoff::Reader{});
        connect(socket, &QObject::destroyed, this, [this, socket] { m_readers.erase(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(kMessageWaitMs, socket, [this, socket] {
            if (m_readers.count(socket) != 0) drop(socket);
        });
        readFrom(socket);
    }
}

void HandoffServer::readFrom(QLocalSocket* socket) {
    const auto it = m_readers.find(socket);
    if (it == m_readers.end()) return;
    handoff::Reader& reader = it->second;
    // Only what the message still lacks is read; anything a peer sends beyond it stays unread.
    while (reader.state() == handoff::Reader::State::Incomplete && socket->bytesAvailable() > 0)
        reader.feed(socket->read(reader.bytesWanted()));
    switch (reader.state()) {
        case handoff::Reader::State::Incomplete:
            return;
        case handoff::Reader::State::Invalid:
            drop(socket);
            return;
        case handoff::Reader::State::Complete:
            m_pending.push_back({socket, reader.path()});
            m_readers.erase(it);
            socket->disconnect(this);
            // Handled from the event loop, not inside the socket's signal: handling may open an
            // error box whose loop lets this very socket go away.
            QMetaObject::invokeMethod(this, &HandoffServer::handlePending, Qt::QueuedConnection);
            return;
    }
}

void HandoffServer::drop(QLocalSocket* socket) {
    m_readers.erase(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void HandoffServer::handlePending() {
    // A path arriving while one is being handled (its error box open) waits for its turn.
    if (m_handling) return;
    m_handling = true;
    const auto done = qScopeGuard([this] { m_handling = false; });
    while (!m_pending.empty()) {
        const Pending next = m_pending.front();
        m_pending.pop_front();
        m_handler(next.path);
        if (next.socket && next.socket->state() == QLocalSocket::ConnectedState) {
            next.socket->write(&handoff::kAcknowledgement, 1);
            next.socket->flush();
            next.socket->disconnectFromServer();
        }
    }
}

}  // namespace ostrelvane
