#pragma once
// Opening inputs and writing outputs of the command line, with errors that name the file.

#include <string>
#include <string_view>

#include "files/status.h"

namespace ostrelvane::cli {

/// An input opened for reading: a file, or standard input for "-". Closes a file it opened.
class Input {
public:
    Input() = default;
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Fails, naming path and the system's reason, for a missing or unreadable file and a folder.
    Status open(const std::string& path);
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

private:
    int fd_ = -1;
    bool owned_ = false;
    std::string name_;
};

/// Writes all of bytes to fd; name is used in the error.
Status writeAll(int fd, std::string_view bytes, std::string_view name);

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
/// wash --must-match: no pair matched in any file.
inline constexpr int kExitNoMatch = 3;

}  // namespace ostrelvane::cli
