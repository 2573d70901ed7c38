#pragma once
// Decides at start-up whether this process is the user's first running instance of the
// program (it then listens for later starts) or a later start (it is then connected to the
// first instance).

#include <QLocalServer>
#include <QLocalSocket>
#include <QString>
#include <memory>

namespace ostrelvane {

struct InstanceClaim {
    /// Set in the first instance: listening for later starts.
    std::unique_ptr<QLocalServer> server;
    /// Set in a later start: connected to the first instance.
    std::unique_ptr<QLocalSocket> socket;
    /// Neither is set when the name could not be had; the program then runs on its own.
};

/// Connects to the instance listening on `serverName`, or becomes it. A socket nobody answers
/// on (left behind by an instance that died) is taken over. Starts at the same moment take
/// turns through a lock file, so exactly one of them ends up listening.
InstanceClaim claimInstance(const QString& serverName);

}  // namespace ostrelvane
