#include "cli/in_place_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "cli/io.h"
#include "files/file_io.h"

namespace ostrelvane::cli {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

InPlaceWriter::InPlaceWriter(std::string path, int source) : path_(std::move(path)), source_(source) {}

InPlaceWriter::~InPlaceWriter() { abandon(); }

Status InPlaceWriter::fail(int error) {
    abandon();
    return Status::failure(describeErrno(path_, error));
}

// Creates the temporary file beside the file the path leads to, with that file's permissions
// and owner, and copies into it what came before the first change.
Status InPlaceWriter::start() {
    char resolved[PATH_MAX];
    if (::realpath(path_.c_str(), resolved) == nullptr) return fail(errno);
    target_ = resolved;
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) != 0) return fail(errno);
    temporary_ = folderOf(target_) + "/.ostrelvane-XXXXXX";
    temporaryFd_ = ::mkstemp(temporary_.data());
    if (temporaryFd_ < 0) {
        const int error = errno;
        temporary_.clear();
        return fail(error);
    }
    if (::fchmod(temporaryFd_, existing.st_mode & 07777) != 0) return fail(errno);
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
        // Keeping the owner needs rights we may not have; the group alone often works.
        if (::fchown(temporaryFd_, existing.st_uid, existing.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(temporaryFd_, static_cast<uid_t>(-1), existing.st_gid);
        }
    }
    return copyUnchangedPart();
}

Status InPlaceWriter::copyUnchangedPart() {
    constexpr std::size_t kChunk = 1 << 20;
    auto buffer = std::make_unique<char[]>(kChunk);
    for (std::uint64_t at = 0; at < unchangedBytes_;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, unchangedBytes_ - at));
        const ssize_t n = ::pread(source_, buffer.get(), want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) return fail(EIO);  // the file shrank under us
        if (Status status = writeAll(temporaryFd_, std::string_view(buffer.get(), static_cast<std::size_t>(n)), path_);
            !status.ok()) {
            abandon();
            return status;
        }
        at += static_cast<std::uint64_t>(n);
    }
    return Status::success();
}

Status InPlaceWriter::add(std::string_view before, std::string_view after) {
    if (temporaryFd_ < 0) {
        if (before == after) {
            unchangedBytes_ += before.size();
            return Status::success();
        }
        if (Status status = start(); !status.ok()) return status;
    }
    if (Status status = writeAll(temporaryFd_, after, path_); !status.ok()) {
        abandon();
        return status;
    }
    return Status::success();
}

Status InPlaceWriter::commit() {
    if (temporaryFd_ < 0) return Status::success();  // nothing changed: nothing to write
    if (::fsync(temporaryFd_) != 0) return fail(errno);
    const int fd = temporaryFd_;
    temporaryFd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        return Status::failure(describeErrno(path_, error));
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        return Status::failure(describeErrno(path_, error));
    }
    committed_ = true;
    return Status::success();
}

void InPlaceWriter::abandon() {
    if (temporaryFd_ < 0) return;
    ::close(temporaryFd_);
    temporaryFd_ = -1;
    ::unlink(temporary_.c_str());
}

}  // namespace ostrelvane::cli
