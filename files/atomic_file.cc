/*
 * Replaces a file as a whole through a temporary sibling. open resolves links, creates the
 * temporary with mkstemp in the target's folder, and copies the target's mode and owner onto it.
 * write appends bytes, and commit flushes, closes and renames the temporary over the target. Calls
 * go open, any number of writes, then commit or abandon. A non-negative fd_ marks an open
 * temporary, and fail and the destructor rely on it to close and delete that file.
 */
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "files/file_io.h"

namespace ostrelvane {
namespace {

// A single write may take only part of the bytes, so the rest is sent again; an interrupted call
// (EINTR) is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Follows symbolic links so that saving through a link replaces the file it points to.
std::string resolveLinks(const std::string& path) {
    std::string current = path;
    // Stops after 40 hops and returns the path reached, which may still be a link.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        // A link's size is the length of its target; a reported size of zero falls back to
        // PATH_MAX.
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (n < 0) return current;
        std::string next(target.data(), static_cast<size_t>(n));
        // A relative target is taken from the link's folder: link /a/b pointing to c gives /a/c.
        if (next.empty() || next[0] != '/') {
            const auto slash = current.rfind('/');
            next = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + next;
        }
        current = next;
    }
    return current;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// "notes.txt" gives ".", "/notes.txt" gives "/", and "/a/b.txt" gives "/a".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// The temporary file beside the target, with the target's permissions and owner.
Status AtomicFile::open(const std::string& path) {
    // Discards any temporary left from an earlier open.
    abandon();
    path_ = path;
    target_ = resolveLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return Status::failure(describeErrno(path, EISDIR));

    temporary_ = folderOf(target_) + "/.ostrelvane-XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates the file with mode 0600, hence the fchmod
    // below.
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) return Status::failure(describeErrno(path, errno));
    // A new file gets 0666 less the umask: umask 022 gives 0644.
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd_, mode) != 0) return fail(errno);
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
        // Keeping the owner needs rights we may not have; the group alone often works.
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
            [[maybe_unused]] int ignored = ::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
        }
    }
    return Status::success();
}

Status AtomicFile::write(std::string_view bytes) {
    return writeAll(fd_, bytes) ? Status::success() : fail(errno);
}

Status AtomicFile::commit() {
    if (::fsync(fd_) != 0) return fail(errno);
    const int fd = fd_;
    // Cleared before close, so the destructor neither closes the descriptor again nor deletes a
    // renamed file; a failed close or rename must therefore remove the temporary here.
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        return Status::failure(describeErrno(path_, error));
    }
    return Status::success();
}

void AtomicFile::abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

Status AtomicFile::fail(int error) {
    abandon();
    return Status::failure(describeErrno(path_, error));
}

}  // namespace ostrelvane
