/*
 * Builds the structures that scan uses: a head per literal for eight-byte compares, a hashed table
 * for literals of four bytes or more, a direct table for two or three bytes, and an id list per
 * byte for single bytes. Each table groups ids by key into ranges of byIdOrder_ and sets one
 * filter bit per key, so scan tests a bit before it probes a table.
 */
#include "engine/literal_set.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ostrelvane {

const LiteralSet::Bucket* LiteralSet::Table::find(std::uint32_t key) const {
    // Probes linearly from the key's slot, and an empty bucket (begin == end) ends the search.
    // Since slots are at least twice the distinct keys, an empty bucket is always reached.
    for (std::uint32_t slot = slotOf(key) & mask;; slot = (slot + 1) & mask) {
        const Bucket& bucket = buckets[slot];
        if (bucket.begin == bucket.end) return nullptr;
        if (bucket.key == key) return &bucket;
    }
}

// keyed holds (key, id) sorted by key then id. Filters are 2^16 bits: the short table's keys
// are two bytes and index it directly, the long table's are hashed.
void LiteralSet::buildTable(Table& table,
                            const std::vector<std::pair<std::uint32_t, std::uint32_t>>& keyed,
                            bool hashed, std::size_t keyBytes) {
    // 2^16 bits make 1024 words. For example, short key 0x4142 sets bit 2 of word 261.
    table.filter.assign((1u << 16) / 64, 0);
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) distinct += i == 0 || keyed[i].first != keyed[i - 1].first;
    // For example, 10 distinct keys give max(16, 20), which rounds up to 32 slots.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, distinct * 2));
    table.buckets.assign(slots, Bucket{});
    table.mask = static_cast<std::uint32_t>(slots - 1);
    for (std::size_t i = 0; i < keyed.size();) {
        const std::uint32_t key = keyed[i].first;
        const auto begin = static_cast<std::uint32_t>(byIdOrder_.size());
        // Because keyed is sorted by key and then id, a key's ids are contiguous and land in id
        // order.
        for (; i < keyed.size() && keyed[i].first == key; ++i) byIdOrder_.push_back(keyed[i].second);
        std::uint32_t slot = slotOf(key) & table.mask;
        while (table.buckets[slot].begin != table.buckets[slot].end) slot = (slot + 1) & table.mask;
        Bucket bucket{key, begin, static_cast<std::uint32_t>(byIdOrder_.size())};
        // A bucket of more than four literals gets the trie node reached by its key's bytes, so
        // scan walks the trie instead of comparing each literal.
        if (bucket.end - bucket.begin > kLinearBucket) {
            // All literals of the bucket begin with the key's bytes.
            const std::string& first = literals_[byIdOrder_[begin]];
            bucket.trieNode = trie_.nodeFor(std::string_view(first).substr(0, keyBytes));
        }
        table.buckets[slot] = bucket;
        // The long table sets the bit of the key's hash and the short table the bit of the key
        // itself, matching what scanWith tests.
        const std::uint32_t bit = hashed ? hash(key) : key;
        table.filter[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
}

LiteralSet::LiteralSet(std::span<const std::string> literals)
    : literals_(literals.begin(), literals.end()) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> longKeys, shortKeys;
    for (std::size_t i = 0; i < literals_.size(); ++i) {
        const std::string& literal = literals_[i];
        const auto id = static_cast<std::uint32_t>(i);
        longest_ = std::max(longest_, literal.size());
        Head head;
        head.size = literal.size();
        // Only the first min(8, size) bytes go into word, and mask holds 0xFF for exactly those
        // bytes. For example, "abc" masks three bytes, so text bytes after them are ignored.
        const std::size_t headBytes = std::min<std::size_t>(8, literal.size());
        std::memcpy(&head.word, literal.data(), headBytes);
        unsigned char maskBytes[8] = {};
        std::memset(maskBytes, 0xFF, headBytes);
        std::memcpy(&head.mask, maskBytes, 8);
        heads_.push_back(head);
        // An empty literal fits none of these branches, so it keeps its id and head but is in no
        // table and is never found.
        if (literal.size() >= 4) {
            longKeys.emplace_back(load32(literal.data()), id);
        } else if (literal.size() >= 2) {
            shortKeys.emplace_back(load16(literal.data()), id);
        } else if (literal.size() == 1) {
            const auto byte = static_cast<unsigned char>(literal[0]);
            byteFilter_[byte >> 6] |= std::uint64_t{1} << (byte & 63);
            byteIds_[byte].push_back(id);
            hasByte_ = true;
        }
    }
    std::sort(longKeys.begin(), longKeys.end());
    std::sort(shortKeys.begin(), shortKeys.end());
    hasLong_ = !longKeys.empty();
    hasShort_ = !shortKeys.empty();
    // The trie is built from all the literals before buildTable asks it for nodes.
    trie_ = LiteralTrie(literals_);
    // Tables are built only for the kinds present, and empty() and scan test the same flags.
    if (hasLong_) buildTable(long_, longKeys, true, 4);
    if (hasShort_) buildTable(short_, shortKeys, false, 2);
}

}  // namespace ostrelvane
