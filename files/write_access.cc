/*
 * Tests existence with F_OK, then writability with W_OK; access() follows links and checks the
 * real user ID.
 */
#include "files/write_access.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"

namespace ostrelvane {

Status checkMayReplace(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) return Status::success();  // a new file
    if (::access(path.c_str(), W_OK) != 0) return Status::failure(describeErrno(path, errno));
    return Status::success();
}

}  // namespace ostrelvane
