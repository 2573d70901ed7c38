/*
 * Reads whole files through a descriptor that is closed on every return path, and writes them
 * through AtomicFile. describeErrno builds the "path: reason" messages that both use.
 */
#include "files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/atomic_file.h"

namespace ostrelvane {
namespace {

// Owns a descriptor and closes it when leaving scope; a negative value owns nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string describeErrno(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

Status readWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return Status::failure(describeErrno(path, errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Status::failure(describeErrno(path, errno));
    if (S_ISDIR(info.st_mode)) return Status::failure(describeErrno(path, EISDIR));
    // Only a regular file's size is a useful hint; other kinds are still read to the end.
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));

    // Reads in 64 KiB pieces until read returns 0 at end of file.
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            // Partial content is discarded, so every failure leaves bytes empty.
            bytes.clear();
            return Status::failure(describeErrno(path, error));
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return Status::success();
}

Status writeFileAtomic(const std::string& path, std::string_view bytes) {
    AtomicFile file;
    // An early return leaves AtomicFile's destructor to remove the temporary file.
    if (Status status = file.open(path); !status.ok()) return status;
    if (Status status = file.write(bytes); !status.ok()) return status;
    return file.commit();
}

}  // namespace ostrelvane
