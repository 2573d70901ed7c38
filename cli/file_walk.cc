/*
 * Expands the command-line paths into the files to visit. walkFiles hands named paths straight to
 * visit, and with recursive it walks named folders through walkFolder, which lists each folder in
 * sorted order and recurses into subfolders. A failure goes to the failure callback and the walk
 * continues. nameIsTaken filters only the regular files found in folders, never named paths.
 */
#include "cli/file_walk.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "files/file_io.h"

namespace ostrelvane::cli {
namespace {

bool matchesAny(const std::string& name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0; });
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // This avoids a double slash when a folder is named as "dir/".
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// The names in folder, sorted; fails like opendir and readdir.
Status listFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return Status::failure(describeErrno(folder, errno));
    // readdir returns null both at the end and on error, and only a reset errno tells the two
    // apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    // errno is saved before closedir, which may change it.
    const int error = errno;
    ::closedir(dir);
    if (error != 0) return Status::failure(describeErrno(folder, error));
    // Names sort by byte, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return Status::success();
}

void walkFolder(const std::string& folder, const WalkOptions& options,
                const std::function<void(const WalkEntry&)>& visit,
                const std::function<void(const Status&)>& failure) {
    std::vector<std::string> names;
    if (Status status = listFolder(folder, names); !status.ok()) {
        failure(status);
        return;
    }
    for (const std::string& name : names) {
        // Hidden entries are skipped before any stat.
        if (name.starts_with('.')) continue;
        const std::string path = joinPath(folder, name);
        struct stat info {};
        // lstat does not follow links, so a link found in a folder is neither a folder nor a
        // regular file and is skipped.
        if (::lstat(path.c_str(), &info) != 0) {
            failure(Status::failure(describeErrno(path, errno)));
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            // Folders are judged only by excludes, so --include '*.txt' still descends into every
            // folder.
            if (!matchesAny(name, options.excludes)) walkFolder(path, options, visit, failure);
        } else if (S_ISREG(info.st_mode) && nameIsTaken(name, options)) {
            visit(WalkEntry{path, false});
        }
    }
}

}  // namespace

bool nameIsTaken(const std::string& name, const WalkOptions& options) {
    return (options.includes.empty() || matchesAny(name, options.includes)) && !matchesAny(name, options.excludes);
}

void walkFiles(const std::vector<std::string>& paths, const WalkOptions& options,
               const std::function<void(const WalkEntry&)>& visit,
               const std::function<void(const Status&)>& failure) {
    for (const std::string& path : paths) {
        struct stat info {};
        // stat follows links, so a named link to a folder is walked. A path that fails stat goes
        // to visit, whose open reports the error.
        if (options.recursive && path != "-" && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            walkFolder(path, options, visit, failure);
        } else {
            visit(WalkEntry{path, true});
        }
    }
}

}  // namespace ostrelvane::cli
