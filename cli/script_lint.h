#pragma once
// Warnings about what users trip over in ordered pair scripts: an empty search item, a search
// item repeated, an odd last line (its replace item is empty), a pair whose search item occurs
// in an earlier pair's replace item (chained replacements), and a pair that an earlier pair
// makes unreachable (every occurrence of the earlier search item is gone after its pass, and the
// later search item contains it).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/line_list.h"

namespace ostrelvane::cli {

struct LintWarning {
    std::size_t line;     // 1-based line of the script the warning is about
    std::string message;  // without the file and line
};

/// The warnings for a script given as its lines, ordered by line.
std::vector<LintWarning> lintScript(const LineList& lines);

}  // namespace ostrelvane::cli
