#pragma once
// Where the first instance of a user listens for later starts of the same user.

#include <QString>

namespace ostrelvane {

/// The local server's name: "Ostrelvane-" and the user's id, as a socket in the user's own
/// runtime folder (which only that user can enter). Empty when no such folder can be had;
/// the program then runs without the single-instance hand-off rather than on a shared socket.
QString instanceServerName();

/// The lock file that lets only one start at a time decide whether it is the first.
QString instanceLockPath(const QString& serverName);

}  // namespace ostrelvane
