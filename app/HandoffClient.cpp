#include "app/HandoffClient.h"

#include "app/HandoffMessage.h"

namespace ostrelvane {

bool handOff(QLocalSocket& socket, const QString& absolutePath) {
    const auto message = absolutePath.isEmpty() ? std::nullopt : handoff::encode(absolutePath);
    if (!message) {
        socket.disconnectFromServer();
        return false;
    }
    socket.write(*message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(-1)) return false;
    // No time limit: the running instance may be showing an error box that waits for the user.
    char answer = 0;
    while (!socket.getChar(&answer)) {
        if (socket.state() != QLocalSocket::ConnectedState) return false;
        if (!socket.waitForReadyRead(-1) && socket.bytesAvailable() == 0) return false;
    }
    return answer == handoff::kAcknowledgement;
}

}  // namespace ostrelvane
