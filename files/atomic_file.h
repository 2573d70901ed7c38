#pragma once
// A file replaced as a whole or not at all: bytes go to a temporary file beside the target,
// which is flushed to disk and renamed over the target on commit. The target keeps its
// permissions (and its owner where allowed); a symbolic link is followed and the file it points
// to replaced, the link staying a link. Until commit the target is untouched; an uncommitted
// temporary file is removed.

#include <string>
#include <string_view>

#include "files/status.h"

namespace ostrelvane {

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { abandon(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Creates the temporary file for the target at path; errors name path.
    Status open(const std::string& path);
    Status write(std::string_view bytes);
    /// Puts the written bytes in place of the target.
    Status commit();
    /// Removes the temporary file, if any; the target stays as it was.
    void abandon();

    bool isOpen() const { return fd_ >= 0; }

private:
    Status fail(int error);

    std::string path_;       // as named, for messages
    std::string target_;     // links followed
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace ostrelvane
