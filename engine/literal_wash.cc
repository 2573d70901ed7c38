#include "engine/literal_wash.h"

#include <algorithm>

#include "engine/text_ops.h"

namespace ostrelvane {

std::uint64_t washLineLiterally(std::string& line, std::string_view search, std::string_view replace) {
    using namespace text;
    std::uint64_t replaced = 0;
    if (position(search, line) == 0) return replaced;  // the pre-check
    const Pos s = length(search);
    const Pos r = length(replace);
    Pos k = 1;
    Pos l = length(line);
    while (k <= l) {
        // A position below 1 counts as 1 for the comparison, the deletion and the insertion.
        const Pos at = std::max<Pos>(k, 1);
        if (equal(copy(line, at, s), search)) {
            ++replaced;
            line = remove(line, at, s);
            line = insert(replace, line, at);
            k = at + r - s;
            l = length(line);
        }
        ++k;
    }
    return replaced;
}

}  // namespace ostrelvane
