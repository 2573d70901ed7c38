#pragma once
// The parts of a file name that the window shows and proposes.

#include <QString>

namespace ostrelvane::ui {

/// The part of path after its last "/", or the whole path when it holds none.
QString namePart(const QString& path);

/// name without its first "." and everything after it; a name that begins with "." becomes
/// empty, a name without "." stays whole.
QString cutAtFirstDot(const QString& name);

}  // namespace ostrelvane::ui
