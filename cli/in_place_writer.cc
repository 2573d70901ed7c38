/*
 * Writes the replacement through an AtomicFile that is opened lazily. add counts unchanged leading
 * bytes until the first block that differs. start then opens the temporary file, copyUnchangedPart
 * copies that prefix from source, and every later block's new text is written. commit publishes
 * only if something was opened, while abandon and the destructor drop the temporary file.
 */
#include "cli/in_place_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "cli/io.h"
#include "files/file_io.h"

namespace ostrelvane::cli {

InPlaceWriter::InPlaceWriter(std::string path, int source) : path_(std::move(path)), source_(source) {}

InPlaceWriter::~InPlaceWriter() { abandon(); }

// Starts the replacement at the first change, with what came before it copied unchanged.
Status InPlaceWriter::start() {
    if (Status status = file_.open(path_); !status.ok()) return status;
    return copyUnchangedPart();
}

Status InPlaceWriter::copyUnchangedPart() {
    constexpr std::size_t kChunk = 1 << 20;
    auto buffer = std::make_unique<char[]>(kChunk);
    for (std::uint64_t at = 0; at < unchangedBytes_;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, unchangedBytes_ - at));
        // pread by offset leaves the source's file position untouched for the block reader.
        const ssize_t n = ::pread(source_, buffer.get(), want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // n == 0: the file shrank under us.
            const int error = n < 0 ? errno : EIO;
            file_.abandon();
            return Status::failure(describeErrno(path_, error));
        }
        if (Status status = file_.write(std::string_view(buffer.get(), static_cast<std::size_t>(n))); !status.ok()) {
            return status;
        }
        at += static_cast<std::uint64_t>(n);
    }
    return Status::success();
}

Status InPlaceWriter::add(std::string_view before, std::string_view after) {
    if (!file_.isOpen()) {
        // After two unchanged 1 MiB blocks, unchangedBytes_ is 2 MiB, and that many bytes are
        // copied from the source before the third block's changed text.
        if (before == after) {
            unchangedBytes_ += before.size();
            return Status::success();
        }
        if (Status status = start(); !status.ok()) return status;
    }
    return file_.write(after);
}

Status InPlaceWriter::commit() {
    if (!file_.isOpen()) return Status::success();  // nothing changed: nothing to write
    Status status = file_.commit();
    // committed_ keeps changed() true after the commit has closed the file.
    committed_ = status.ok();
    return status;
}

void InPlaceWriter::abandon() { file_.abandon(); }

}  // namespace ostrelvane::cli
