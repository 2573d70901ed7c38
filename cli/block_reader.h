#pragma once
// Reads a file or standard input in blocks of whole lines, so that any input is washed with
// bounded memory. A block ends after a complete line break (CR LF, LF or CR); only the last
// block may end without one. A single line longer than a block is read whole.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "files/status.h"

namespace ostrelvane::cli {

class BlockReader {
public:
    /// Reads from fd (not owned); name is used in error messages.
    BlockReader(int fd, std::string name, std::size_t chunkBytes = 1 << 20);

    /// Sets block to the next lines, valid until the next call; false at the end of the
    /// input or on failure.
    bool next(std::string_view& block);
    /// The failure that ended reading, if any.
    const Status& status() const { return status_; }

private:
    void readMore();
    std::size_t completeLinesEnd() const;

    int fd_;
    std::string name_;
    std::size_t chunkBytes_;
    // buffer_[begin_, end_) holds what was read but not handed out; never zero-filled.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0, begin_ = 0, end_ = 0;
    std::size_t searchedUpTo_ = 0;  // [begin_, searchedUpTo_) holds no usable line break
    bool atEnd_ = false;
    Status status_ = Status::success();
};

}  // namespace ostrelvane::cli
