#pragma once
// The first instance's side of the hand-off: takes the paths that later starts send, hands
// them one at a time, in the order they arrived, to the program, and acknowledges each one
// after the program has handled it.

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "app/HandoffMessage.h"

namespace ostrelvane {

class HandoffServer : public QObject {
    Q_OBJECT
  public:
    /// Called with each path that arrived; returns once the path has been handled.
    using Handler = std::function<void(const QString& absolutePath)>;

    HandoffServer(std::unique_ptr<QLocalServer> server, Handler handler, QObject* parent = nullptr);
    ~HandoffServer() override;

    /// A connection that has not brought its whole message within this time is dropped.
    static constexpr int kMessageWaitMs = 30000;

  signals:
    /// A later start of the same user connected: the window should come to the front.
    void connectionArrived();

  private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    void handlePending();

    struct Pending {
        QPointer<QLocalSocket> socket;
        QString path;
    };

    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    std::unordered_map<QLocalSocket*, handoff::Reader> m_readers;
    std::deque<Pending> m_pending;
    bool m_handling = false;
};

}  // namespace ostrelvane
