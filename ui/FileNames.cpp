/*
 * Splits on "/" only; for example "a/b.c.d" gives the name part "b.c.d", which is cut to "b".
 */
#include "ui/FileNames.h"

namespace ostrelvane::ui {

QString namePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString cutAtFirstDot(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

}  // namespace ostrelvane::ui
