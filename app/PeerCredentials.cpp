/*
 * Compares a local socket peer's user id with this process's, through SO_PEERCRED on Linux and
 * getpeereid on other Unix systems. A failed query counts as a different user.
 */
#include "app/PeerCredentials.h"

#if defined(Q_OS_LINUX)
#include <sys/socket.h>
#include <unistd.h>
#elif defined(Q_OS_UNIX)
#include <sys/types.h>
#include <unistd.h>
#endif

namespace ostrelvane {

bool peerIsCurrentUser(qintptr descriptor) {
#if defined(Q_OS_LINUX)
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return peer.uid == ::getuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) != 0) return false;
    return uid == ::getuid();
#else
    Q_UNUSED(descriptor);
    return true;
#endif
}

}  // namespace ostrelvane
