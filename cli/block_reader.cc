#include "cli/block_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_io.h"

namespace ostrelvane::cli {

BlockReader::BlockReader(int fd, std::string name, std::size_t chunkBytes)
    : fd_(fd), name_(std::move(name)), chunkBytes_(chunkBytes) {}

// Appends up to one chunk, first moving the unread rest to the front or growing the buffer.
void BlockReader::readMore() {
    const std::size_t unread = end_ - begin_;
    if (capacity_ - end_ < chunkBytes_) {
        const std::size_t needed = unread + chunkBytes_;
        if (needed > capacity_) {
            const std::size_t capacity = std::max(needed, capacity_ * 2);
            auto bigger = std::unique_ptr<char[]>(new char[capacity]);
            if (unread > 0) std::memcpy(bigger.get(), buffer_.get() + begin_, unread);
            buffer_ = std::move(bigger);
            capacity_ = capacity;
        } else if (unread > 0) {
            std::memmove(buffer_.get(), buffer_.get() + begin_, unread);
        }
        searchedUpTo_ -= begin_;
        begin_ = 0;
        end_ = unread;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + end_, chunkBytes_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) status_ = Status::failure(describeErrno(name_, errno));
        if (n <= 0) atEnd_ = true;
        if (n > 0) end_ += static_cast<std::size_t>(n);
        return;
    }
}

// Where the complete lines end: just after the last line break known to be whole. A CR at
// the very end may still be followed by an LF, so it is not trusted yet. 0 when none.
std::size_t BlockReader::completeLinesEnd() const {
    for (std::size_t end = end_; end > searchedUpTo_; --end) {
        const char c = buffer_[end - 1];
        if (c == '\n' || (c == '\r' && end < end_)) return end;
    }
    return 0;
}

bool BlockReader::next(std::string_view& block) {
    block = {};
    searchedUpTo_ = begin_;
    for (;;) {
        if (atEnd_) {
            if (!status_.ok() || begin_ == end_) return false;
            block = std::string_view(buffer_.get() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
        if (end_ - begin_ >= chunkBytes_) {
            if (const std::size_t end = completeLinesEnd(); end > 0) {
                block = std::string_view(buffer_.get() + begin_, end - begin_);
                begin_ = end;
                return true;
            }
            // No whole line yet: a long line. Only the bytes still to come need searching
            // (and a CR at the end, which may turn out to be whole).
            searchedUpTo_ = end_ - 1;
        }
        readMore();
    }
}

}  // namespace ostrelvane::cli
