#pragma once
// Whether the process at the other end of a local socket runs as the same user as this one.

#include <QtGlobal>

namespace ostrelvane {

/// True when the peer of the connected local socket `descriptor` has this process's user id.
/// Where the system cannot tell, the socket's own access rights have to do, and this says true.
bool peerIsCurrentUser(qintptr descriptor);

}  // namespace ostrelvane
