#pragma once
// Reading and writing whole files. Errors name the path and the system's reason.

#include <string>
#include <string_view>

#include "files/status.h"

namespace ostrelvane {

/// Reads every byte of the file at path into bytes (zero bytes included). Fails for a missing
/// or unreadable file and for a folder; bytes is then left empty.
Status readWholeFile(const std::string& path, std::string& bytes);

/// Replaces the file at path with bytes without ever leaving it half written: the bytes go to
/// a temporary file in the same folder, which is flushed to disk and renamed over the target.
/// An existing target keeps its permissions (and its owner where allowed); a symbolic link is
/// followed and its target replaced. On failure the old file is untouched and nothing is left
/// behind.
Status writeFileAtomic(const std::string& path, std::string_view bytes);

/// "path: reason" for the current errno.
std::string describeErrno(const std::string& path, int error);

}  // namespace ostrelvane
