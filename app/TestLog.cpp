/*
 * Reads the variable once, then reopens the named file to append each line. A file that cannot be
 * opened loses the line silently.
 */
#include "app/TestLog.h"

#include <QFile>

namespace ostrelvane {

void appendTestLog(const QString& line) {
    static const QString path = qEnvironmentVariable("OSTRELVANE_TEST_LOG");
    if (path.isEmpty()) return;
    QFile log(path);
    if (!log.open(QIODevice::Append | QIODevice::Text)) return;
    log.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace ostrelvane
