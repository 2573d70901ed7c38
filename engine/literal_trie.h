#pragma once
// A trie of byte strings, for telling which of many strings that share a beginning stand at a
// place in a text, in time that depends on the length of the match rather than on how many
// strings share the beginning (renames such as GL_TEXTURE_1D, GL_TEXTURE_2D, ...).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrelvane {

class LiteralTrie {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    LiteralTrie() = default;
    /// String i gets the id i; empty strings are left out.
    explicit LiteralTrie(std::span<const std::string> strings);

    /// The node reached by prefix from the root, or kNone.
    std::uint32_t nodeFor(std::string_view prefix) const;

    /// From node, follows the left bytes of text and calls onHit(id) for each string that ends
    /// on the way, at node itself included.
    template <class OnHit>
    void follow(std::uint32_t node, const char* text, std::size_t left, OnHit&& onHit) const;

private:
    struct Node {
        std::uint32_t childBegin = 0, childEnd = 0;  // children are nodes_[childBegin, childEnd)
        std::uint32_t idBegin = 0, idEnd = 0;        // strings ending here: ids_[idBegin, idEnd)
        unsigned char byte = 0;                      // the byte on the edge from the parent
    };

    std::uint32_t child(const Node& node, unsigned char byte) const;

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> ids_;
};

inline std::uint32_t LiteralTrie::child(const Node& node, unsigned char byte) const {
    // Children are sorted by byte: halve the range while it is long, then walk it. The child
    // sought, if any, always stays in [lo, hi).
    std::uint32_t lo = node.childBegin, hi = node.childEnd;
    while (hi - lo > 8) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (nodes_[mid].byte < byte) {
            lo = mid + 1;
        } else {
            hi = mid + 1;
        }
    }
    for (; lo < hi; ++lo) {
        if (nodes_[lo].byte == byte) return lo;
    }
    return kNone;
}

template <class OnHit>
void LiteralTrie::follow(std::uint32_t node, const char* text, std::size_t left, OnHit&& onHit) const {
    for (std::size_t i = 0;; ++i) {
        const Node& current = nodes_[node];
        for (std::uint32_t j = current.idBegin; j < current.idEnd; ++j) onHit(ids_[j]);
        if (i == left || current.childBegin == current.childEnd) return;
        node = child(current, static_cast<unsigned char>(text[i]));
        if (node == kNone) return;
    }
}

}  // namespace ostrelvane
