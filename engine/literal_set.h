#pragma once
// Finds every occurrence of many fixed byte strings in one pass over a text, so that a long
// script learns which of its search items occur in a block without one search per item.
//
// Literals of four bytes or more are filtered on a hash of their first four bytes, literals of
// two or three bytes on their first two bytes, one-byte literals on the byte itself; each
// candidate is then compared in full.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/literal_trie.h"

namespace ostrelvane {

class LiteralSet {
public:
    /// Literal i gets the id i. Empty literals are kept for their id but never found.
    explicit LiteralSet(std::span<const std::string> literals);

    /// Calls onHit(offset, id) for every occurrence of every literal in text (overlapping ones
    /// included), by increasing offset; literals found at the same offset come in any order.
    template <class OnHit>
    void scan(std::string_view text, OnHit&& onHit) const;

    std::size_t size() const { return literals_.size(); }
    bool empty() const { return !hasLong_ && !hasShort_ && !hasByte_; }
    /// The length of the longest literal.
    std::size_t longest() const { return longest_; }

private:
    // The literals that share a key, as a range of byIdOrder_; when there are many, also the
    // trie node that the key leads to, so that they are told apart by walking the text.
    struct Bucket {
        std::uint32_t key = 0;
        std::uint32_t begin = 0, end = 0;
        std::uint32_t trieNode = LiteralTrie::kNone;
    };
    struct Table {
        std::vector<std::uint64_t> filter;  // a bit per hashed key
        std::vector<Bucket> buckets;        // open addressing, empty where begin == end
        std::uint32_t mask = 0;
        const Bucket* find(std::uint32_t key) const;
    };

    static std::uint32_t hash(std::uint32_t key) { return (key * 2654435761u) >> 16; }
    static std::uint32_t slotOf(std::uint32_t key) {
        return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
    }
    static bool filterHas(const std::vector<std::uint64_t>& filter, std::uint32_t bit) {
        return (filter[bit >> 6] >> (bit & 63)) & 1u;
    }
    static std::uint32_t load32(const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static std::uint32_t load16(const char* p) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    void buildTable(Table& table, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& keyed,
                    bool hashed, std::size_t keyBytes);

    template <bool kLong, bool kShort, bool kByte, class OnHit>
    void scanWith(std::string_view text, OnHit& onHit) const;
    template <class OnHit>
    void checkBucket(const Bucket& bucket, const char* at, std::size_t left, std::size_t offset,
                     std::size_t keyBytes, OnHit& onHit) const;

    // A literal's first eight bytes (fewer for a shorter one) as a word, which bits of a word
    // count, and its length.
    struct Head {
        std::uint64_t word = 0, mask = 0;
        std::size_t size = 0;
    };

    // Buckets with more literals than this are searched through the trie.
    static constexpr std::uint32_t kLinearBucket = 4;

    std::vector<std::string> literals_;
    std::vector<Head> heads_;
    LiteralTrie trie_;
    std::vector<std::uint32_t> byIdOrder_;  // ids grouped by key, a bucket's ids in id order
    Table long_;                             // four bytes or more: hashed first four bytes
    Table short_;                            // two or three bytes: first two bytes
    std::uint64_t byteFilter_[4] = {0, 0, 0, 0};
    std::vector<std::uint32_t> byteIds_[256];
    bool hasLong_ = false, hasShort_ = false, hasByte_ = false;
    std::size_t longest_ = 0;
};

template <class OnHit>
void LiteralSet::checkBucket(const Bucket& bucket, const char* at, std::size_t left,
                             std::size_t offset, std::size_t keyBytes, OnHit& onHit) const {
    if (bucket.trieNode != LiteralTrie::kNone) {
        // Two-byte keys stand for literals of two or three bytes; the longer ones are found
        // through their own four-byte keys.
        const std::size_t follow = keyBytes == 2 ? std::min<std::size_t>(left - 2, 1) : left - keyBytes;
        trie_.follow(bucket.trieNode, at + keyBytes, follow, [&](std::uint32_t id) { onHit(offset, id); });
        return;
    }
    for (std::uint32_t j = bucket.begin; j < bucket.end; ++j) {
        const std::uint32_t id = byIdOrder_[j];
        const Head& head = heads_[id];
        if (head.size > left) continue;
        bool match;
        if (left >= 8) {
            // Eight bytes at once settle a short literal and reject most longer ones.
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            match = ((word ^ head.word) & head.mask) == 0 &&
                    (head.size <= 8 || std::memcmp(at + 8, literals_[id].data() + 8, head.size - 8) == 0);
        } else {
            match = std::memcmp(at + keyBytes, literals_[id].data() + keyBytes, head.size - keyBytes) == 0;
        }
        if (match) onHit(offset, id);
    }
}

template <bool kLong, bool kShort, bool kByte, class OnHit>
void LiteralSet::scanWith(std::string_view text, OnHit& onHit) const {
    const char* const base = text.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t left = n - i;
        if (kLong && left >= 4) {
            const std::uint32_t key = load32(base + i);
            if (filterHas(long_.filter, hash(key))) {
                if (const Bucket* bucket = long_.find(key)) checkBucket(*bucket, base + i, left, i, 4, onHit);
            }
        }
        if (kShort && left >= 2) {
            const std::uint32_t key = load16(base + i);
            if (filterHas(short_.filter, key)) {
                if (const Bucket* bucket = short_.find(key)) checkBucket(*bucket, base + i, left, i, 2, onHit);
            }
        }
        if (kByte) {
            const auto byte = static_cast<unsigned char>(base[i]);
            if ((byteFilter_[byte >> 6] >> (byte & 63)) & 1u) {
                for (const std::uint32_t id : byteIds_[byte]) onHit(i, id);
            }
        }
    }
}

template <class OnHit>
void LiteralSet::scan(std::string_view text, OnHit&& onHit) const {
    // One loop per combination of kinds, so that the common cases test nothing they lack.
    switch ((hasLong_ ? 4 : 0) | (hasShort_ ? 2 : 0) | (hasByte_ ? 1 : 0)) {
        case 1: return scanWith<false, false, true>(text, onHit);
        case 2: return scanWith<false, true, false>(text, onHit);
        case 3: return scanWith<false, true, true>(text, onHit);
        case 4: return scanWith<true, false, false>(text, onHit);
        case 5: return scanWith<true, false, true>(text, onHit);
        case 6: return scanWith<true, true, false>(text, onHit);
        case 7: return scanWith<true, true, true>(text, onHit);
        default: return;
    }
}

}  // namespace ostrelvane
