#pragma once
// The files a batch command works on: the paths named on the command line, and with
// --recursive the files found in the folders among them, in a stable order (sorted by name,
// folder by folder). Found entries whose names begin with "." are skipped, and so are symbolic
// links found in a folder (named ones are followed), so that no file is reached twice through
// a link and no walk loops. --include and --exclude match a found entry's name with shell
// wildcards (fnmatch): a file is taken when it matches some --include (or none is given) and no
// --exclude; a folder is skipped when it matches an --exclude.

#include <functional>
#include <string>
#include <vector>

#include "files/status.h"

namespace ostrelvane::cli {

struct WalkOptions {
    bool recursive = false;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
};

struct WalkEntry {
    std::string path;
    bool named = false;  // named on the command line, not found in a folder
};

/// Calls visit for each file in order, and failure for each named path or folder that cannot
/// be read (a named folder without --recursive is passed to visit, which fails to open it).
void walkFiles(const std::vector<std::string>& paths, const WalkOptions& options,
               const std::function<void(const WalkEntry&)>& visit,
               const std::function<void(const Status&)>& failure);

/// Whether name is taken by the --include and --exclude patterns.
bool nameIsTaken(const std::string& name, const WalkOptions& options);

}  // namespace ostrelvane::cli
