#include "engine/literal_trie.h"

#include <algorithm>
#include <numeric>

namespace ostrelvane {

// Built breadth first from the strings in sorted order, so that the children of a node are
// contiguous and sorted: each node covers a range of the sorted strings that share its prefix.
LiteralTrie::LiteralTrie(std::span<const std::string> strings) {
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = 0; i < strings.size(); ++i) {
        if (!strings[i].empty()) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return strings[a] != strings[b] ? strings[a] < strings[b] : a < b;
    });
    struct Range {
        std::uint32_t begin, end;  // of order
    };
    std::vector<Range> ranges = {{0, static_cast<std::uint32_t>(order.size())}};
    nodes_.push_back(Node{});
    for (std::size_t n = 0, depth = 0, levelEnd = 1; n < nodes_.size(); ++n) {
        if (n == levelEnd) {
            ++depth;
            levelEnd = nodes_.size();
        }
        std::uint32_t i = ranges[n].begin;
        const std::uint32_t end = ranges[n].end;
        // Strings that end here sort first in the range.
        nodes_[n].idBegin = static_cast<std::uint32_t>(ids_.size());
        for (; i < end && strings[order[i]].size() == depth; ++i) ids_.push_back(order[i]);
        nodes_[n].idEnd = static_cast<std::uint32_t>(ids_.size());
        nodes_[n].childBegin = static_cast<std::uint32_t>(nodes_.size());
        while (i < end) {
            const auto byte = static_cast<unsigned char>(strings[order[i]][depth]);
            std::uint32_t j = i;
            while (j < end && static_cast<unsigned char>(strings[order[j]][depth]) == byte) ++j;
            Node childNode;
            childNode.byte = byte;
            nodes_.push_back(childNode);
            ranges.push_back({i, j});
            i = j;
        }
        nodes_[n].childEnd = static_cast<std::uint32_t>(nodes_.size());
    }
}

std::uint32_t LiteralTrie::nodeFor(std::string_view prefix) const {
    if (nodes_.empty()) return kNone;
    std::uint32_t node = 0;
    for (const char c : prefix) {
        node = child(nodes_[node], static_cast<unsigned char>(c));
        if (node == kNone) return kNone;
    }
    return node;
}

}  // namespace ostrelvane
