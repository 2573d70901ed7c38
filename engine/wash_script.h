#pragma once
// A wash script: lines taken two at a time, search item then replace item. An odd last line
// gets the empty replace item, so its occurrences are deleted.

#include <string>
#include <vector>

#include "engine/line_list.h"

namespace ostrelvane {

struct WashPair {
    std::string search;
    std::string replace;
};

class WashScript {
public:
    WashScript() = default;
    static WashScript fromLines(const LineList& lines);

    const std::vector<WashPair>& pairs() const { return pairs_; }
    bool empty() const { return pairs_.empty(); }

private:
    std::vector<WashPair> pairs_;
};

}  // namespace ostrelvane
