/*
 * Finds a fixed byte string by picking two anchor offsets in the needle, testing both anchor bytes
 * for many candidate starts at once with SSE2 or AVX2 compares, and comparing only the surviving
 * candidates in full. The constructor fixes the anchors, the packed head word and whether AVX2 is
 * used. find takes one-byte needles through memchr and hands longer ones to findWide, which passes
 * its tail to findNarrow, itself ending in a byte-by-byte loop.
 */
#include "engine/substring_finder.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define OSTRELVANE_X86 1
#endif

#include "engine/byte_rank.h"

namespace ostrelvane {
namespace {

// Whether the needle stands at candidate, the anchor bytes being known to agree.
inline bool matchesAt(const char* candidate, const std::string& needle) {
    return std::memcmp(candidate, needle.data(), needle.size()) == 0;
}

// Reads eight unaligned bytes in the machine's byte order, the same order head_ is built in, so
// the two words compare byte for byte.
inline std::uint64_t load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

}  // namespace

SubstringFinder::SubstringFinder(std::string_view needle) : needle_(needle) {
    // Shorter needles keep both anchors at 0 and wide_ false; find never reaches the vector paths
    // for them.
    if (needle_.size() < 2) return;
    // The rarest byte, then the rarest at another offset (ranks differ between byte values).
    auto rank = [&](std::size_t i) { return kByteRank[static_cast<unsigned char>(needle_[i])]; };
    std::size_t a = 0;
    for (std::size_t i = 1; i < needle_.size(); ++i) {
        if (rank(i) < rank(a)) a = i;
    }
    // b starts at an offset other than a, so the two anchors always differ: for a two-byte needle
    // they are 0 and 1 whatever the ranks.
    std::size_t b = a == 0 ? 1 : 0;
    for (std::size_t i = 0; i < needle_.size(); ++i) {
        if (i != a && rank(i) < rank(b)) b = i;
    }
    const std::size_t headBytes = std::min<std::size_t>(8, needle_.size());
    std::memcpy(&head_, needle_.data(), headBytes);
    unsigned char maskBytes[8] = {};
    // For a three-byte needle only the mask's first three bytes are 0xFF, so the head test ignores
    // the five bytes read beyond the needle.
    std::memset(maskBytes, 0xFF, headBytes);
    std::memcpy(&headMask_, maskBytes, 8);
    first_ = std::min(a, b);
    second_ = std::max(a, b);
#if defined(OSTRELVANE_X86)
    wide_ = __builtin_cpu_supports("avx2");
#endif
}

std::size_t SubstringFinder::find(std::string_view haystack, std::size_t from) const {
    const std::size_t n = needle_.size();
    // After this check, haystack.size() - n cannot wrap in the helpers, and from is at most their
    // lastStart.
    if (n == 0 || from >= haystack.size() || haystack.size() - from < n) return npos;
    if (n == 1) {
        const void* hit = std::memchr(haystack.data() + from, needle_[0], haystack.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data()) : npos;
    }
    return wide_ ? findWide(haystack, from) : findNarrow(haystack, from);
}

#if defined(OSTRELVANE_X86)
__attribute__((target("avx2"))) std::size_t SubstringFinder::findWide(std::string_view haystack,
                                                                      std::size_t from) const {
    const char* const base = haystack.data();
    const std::size_t lastStart = haystack.size() - needle_.size();  // last offset it fits at
    std::size_t i = from;
    const __m256i first = _mm256_set1_epi8(needle_[first_]);
    const __m256i second = _mm256_set1_epi8(needle_[second_]);
    // Candidates are compared eight bytes at a time first, so eight bytes must be readable.
    const std::size_t end = haystack.size() >= 39 ? haystack.size() - 39 : 0;
    const bool haveEnd = haystack.size() >= 39;
    // i + 31 <= lastStart keeps both 32-byte loads inside the haystack, since second_ is at most n
    // - 1; i <= end leaves eight bytes after the last candidate, i + 31.
    while (haveEnd && i + 31 <= lastStart && i <= end) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + first_));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + second_));
        auto mask = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second))));
        // Bit k of mask marks the start i + k where both anchor bytes agree; taking the lowest set
        // bit first makes the first full match returned the leftmost.
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            // A needle of up to eight bytes is decided by the masked head word alone; longer ones
            // are compared in full with memcmp.
            if (((load64(base + at) ^ head_) & headMask_) == 0 &&
                (needle_.size() <= 8 || matchesAt(base + at, needle_))) {
                return at;
            }
            mask &= mask - 1;
        }
        i += 32;
    }
    // The remaining starts, those too near the end for a full 32-byte step, go to findNarrow from
    // i.
    return findNarrow(haystack, i);
}
#else
std::size_t SubstringFinder::findWide(std::string_view haystack, std::size_t from) const {
    return findNarrow(haystack, from);
}
#endif

std::size_t SubstringFinder::findNarrow(std::string_view haystack, std::size_t from) const {
    const char* const base = haystack.data();
    const std::size_t lastStart = haystack.size() - needle_.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle_[first_]);
    const __m128i second = _mm_set1_epi8(needle_[second_]);
    // The same bound with 16-byte loads: i + 15 <= lastStart keeps the loads at i + second_ within
    // the haystack.
    while (i + 15 <= lastStart) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + first_));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + second_));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (matchesAt(base + at, needle_)) return at;
            mask &= mask - 1;
        }
        i += 16;
    }
#endif
    for (; i <= lastStart; ++i) {
        if (base[i + first_] == needle_[first_] && base[i + second_] == needle_[second_] &&
            matchesAt(base + i, needle_)) {
            return i;
        }
    }
    return npos;
}

}  // namespace ostrelvane
