#pragma once
// The prepared bug-report mail, as a link for the desktop's mail program.

#include <QString>
#include <QUrl>

namespace ostrelvane {

/// "mailto:" + the bug-report address + the subject "<programName> <buildText> bug report" and
/// a body with headings for the reporter to fill in, percent-encoded so that the link is a
/// valid URL (spaces as %20, line breaks as %0A).
QUrl bugReportLink(const QString& programName = QStringLiteral("Ostrelvane"),
                   const QString& buildText = QStringLiteral("002.060"));

}  // namespace ostrelvane
