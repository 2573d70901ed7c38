#include "ui/BugReport.h"

#include "ui/BuildInfo.h"

namespace ostrelvane {
namespace {

// Between the headings the reporter fills in; each \n becomes a line break in the mail.
const QString kBody = QStringLiteral(
    "Your e-mail address : \n\n Your system configuration :  CPU/RAM/OS\n\n"
    " Install directory : \n\n Report : \n");

// ":" and "/" may stand as they are in a mailto header value; everything else outside the
// unreserved characters is percent-encoded.
QByteArray encoded(const QString& value, const QByteArray& keep) {
    return QUrl::toPercentEncoding(value, keep);
}

}  // namespace

QUrl bugReportLink(const QString& programName, const QString& buildText) {
    const QString subject =
        programName + QLatin1Char(' ') + buildText + QStringLiteral(" bug report");
    const QByteArray link = "mailto:" + encoded(QString::fromUtf8(build::kBugReportAddress), "@") +
                            "?subject=" + encoded(subject, ":/") + "&body=" + encoded(kBody, ":/");
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

}  // namespace ostrelvane
