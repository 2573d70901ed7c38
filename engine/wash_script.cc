#include "engine/wash_script.h"

namespace ostrelvane {

WashScript WashScript::fromLines(const LineList& lines) {
    WashScript script;
    const std::size_t count = lines.count();
    script.pairs_.reserve((count + 1) / 2);
    for (std::size_t i = 0; i < count; i += 2) {
        // Reading past the end of the list gives the empty replace item.
        std::string replace = i + 1 < count ? lines.get(i + 1) : std::string();
        script.pairs_.push_back(WashPair{lines.get(i), std::move(replace)});
    }
    return script;
}

}  // namespace ostrelvane
