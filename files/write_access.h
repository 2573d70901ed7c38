#pragma once
// Whether the user may replace a file. An atomic save renames a new file over the old one,
// which needs rights on the folder only; a file the user may not write must still stop it.

#include <string>

#include "files/status.h"

namespace ostrelvane {

/// Fails ("path: reason") when a file exists at path (links followed) and the user has no
/// right to write it; succeeds when it may be written or does not exist yet.
Status checkMayReplace(const std::string& path);

}  // namespace ostrelvane
