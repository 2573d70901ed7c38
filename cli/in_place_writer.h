#pragma once
// Replaces a file with its washed text, block by block, without ever leaving it half written:
// the text goes to a temporary file in the same folder, which is renamed over the file at the
// end. Nothing is written until a block actually changes, so a file in which nothing changed
// is left alone, its time included, and a read-only folder is no obstacle for it. The file
// keeps its permissions and, where allowed, its owner; a symbolic link is followed and the file
// it points to replaced, the link staying a link.

#include <cstdint>
#include <string>
#include <string_view>

#include "files/atomic_file.h"
#include "files/status.h"

namespace ostrelvane::cli {

class InPlaceWriter {
public:
    /// path is the file as named; source reads it (not owned), for the unchanged part before
    /// the first change.
    InPlaceWriter(std::string path, int source);
    ~InPlaceWriter();  // abandons an uncommitted temporary file
    InPlaceWriter(const InPlaceWriter&) = delete;
    InPlaceWriter& operator=(const InPlaceWriter&) = delete;

    /// Takes the next block as read and as it is to be written.
    Status add(std::string_view before, std::string_view after);
    /// Puts the new text in place if anything changed.
    Status commit();
    /// Removes the temporary file, if one was started; the file stays as it was.
    void abandon();

    bool changed() const { return file_.isOpen() || committed_; }

private:
    Status start();
    Status copyUnchangedPart();

    std::string path_;
    int source_;
    std::uint64_t unchangedBytes_ = 0;  // read so far without a change
    AtomicFile file_;
    bool committed_ = false;
};

}  // namespace ostrelvane::cli
