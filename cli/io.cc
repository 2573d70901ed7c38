/*
 * Opens command-line inputs and writes outputs, and turns each system error into a failure Status
 * that names the file through describeErrno. An Input owns its descriptor only when it opened a
 * real file, and writeAll keeps writing until every byte is out.
 */
#include "cli/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"

namespace ostrelvane::cli {

Input::~Input() {
    // Standard input is never owned, so opening "-" leaves it open when the Input goes away.
    if (owned_) ::close(fd_);
}

Status Input::open(const std::string& path) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        name_ = "standard input";
        return Status::success();
    }
    name_ = path;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Status::failure(describeErrno(path, errno));
    owned_ = true;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return Status::failure(describeErrno(path, errno));
    // Opening a folder read-only can succeed, so a folder is rejected here by its mode; owned_ is
    // already set, so the destructor closes the descriptor.
    if (S_ISDIR(info.st_mode)) return Status::failure(describeErrno(path, EISDIR));
    return Status::success();
}

Status writeAll(int fd, std::string_view bytes, std::string_view name) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A write cut short by a signal is simply retried.
            if (errno == EINTR) continue;
            return Status::failure(describeErrno(std::string(name), errno));
        }
        // A short write leaves the rest of the bytes, and the loop writes them from where it
        // stopped.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return Status::success();
}

}  // namespace ostrelvane::cli
