#include "app/ServerName.h"

#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace ostrelvane {

QString instanceServerName() {
#ifdef Q_OS_UNIX
    // Qt makes sure the runtime folder belongs to the user and is closed to everyone else.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/Ostrelvane-") + QString::number(::getuid());
#else
    return QStringLiteral("Ostrelvane-") + qEnvironmentVariable("USERNAME");
#endif
}

QString instanceLockPath(const QString& serverName) {
#ifdef Q_OS_UNIX
    return serverName + QStringLiteral(".lock");
#else
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QLatin1Char('/') +
           serverName + QStringLiteral(".lock");
#endif
}

}  // namespace ostrelvane
