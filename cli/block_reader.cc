#include "cli/block_reader.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"

namespace ostrelvane::cli {

BlockReader::BlockReader(int fd, std::string name, std::size_t chunkBytes)
    : fd_(fd), name_(std::move(name)), chunkBytes_(chunkBytes) {}

bool BlockReader::readMore() {
    const std::size_t old = pending_.size();
    pending_.resize(old + chunkBytes_);
    for (;;) {
        const ssize_t n = ::read(fd_, pending_.data() + old, chunkBytes_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) status_ = Status::failure(describeErrno(name_, errno));
        pending_.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
        if (n <= 0) atEnd_ = true;
        return n > 0;
    }
}

// Where the complete lines in pending_ end: just after the last line break that is known to
// be whole. A CR at the very end may still be followed by an LF, so it is not trusted yet.
std::size_t BlockReader::completeLinesEnd() const {
    std::size_t end = pending_.size();
    while (end > searchedUpTo_) {
        const char c = pending_[end - 1];
        if (c == '\n' || (c == '\r' && end < pending_.size())) return end;
        --end;
    }
    return 0;
}

bool BlockReader::next(std::string& block) {
    block.clear();
    for (;;) {
        if (atEnd_) {
            if (!status_.ok() || pending_.empty()) return false;
            block.swap(pending_);
            return true;
        }
        if (pending_.size() >= chunkBytes_) {
            if (const std::size_t end = completeLinesEnd(); end > 0) {
                block.assign(pending_, 0, end);
                pending_.erase(0, end);
                searchedUpTo_ = 0;
                return true;
            }
            // No whole line yet: a long line. Only the bytes still to come need searching
            // (and a CR at the end, which may turn out to be whole).
            searchedUpTo_ = pending_.empty() ? 0 : pending_.size() - 1;
        }
        readMore();
    }
}

}  // namespace ostrelvane::cli
