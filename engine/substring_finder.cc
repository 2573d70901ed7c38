#include "engine/substring_finder.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrelvane {

SubstringFinder::SubstringFinder(std::string_view needle) : needle_(needle) {}

std::size_t SubstringFinder::find(std::string_view haystack, std::size_t from) const {
    const std::size_t n = needle_.size();
    if (n == 0 || from >= haystack.size() || haystack.size() - from < n) return npos;
    const char* const base = haystack.data();
    if (n == 1) {
        const void* hit = std::memchr(base + from, needle_[0], haystack.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
    }

    std::size_t i = from;
    const std::size_t lastStart = haystack.size() - n;  // last offset where the needle fits
#if defined(__SSE2__)
    // Compare sixteen candidate offsets at once on the first and the last byte of the needle;
    // only offsets where both agree get a full comparison.
    const __m128i first = _mm_set1_epi8(needle_.front());
    const __m128i last = _mm_set1_epi8(needle_.back());
    const char* const middle = needle_.data() + 1;
    const std::size_t middleSize = n - 2;
    while (i + 15 <= lastStart) {
        const __m128i blockFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        const __m128i blockLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + n - 1));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(first, blockFirst), _mm_cmpeq_epi8(last, blockLast))));
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (std::memcmp(base + i + bit + 1, middle, middleSize) == 0) return i + bit;
            mask &= mask - 1;
        }
        i += 16;
    }
#endif
    const auto rest = haystack.find(needle_, i);
    return rest == std::string_view::npos ? npos : rest;
}

}  // namespace ostrelvane
