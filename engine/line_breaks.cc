/*
 * Both searches treat CR and LF alike. With SSE2 they test sixteen bytes per step through a
 * bitmask of matches and finish the remainder byte by byte; without SSE2 only the byte loop runs.
 */
#include "engine/line_breaks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrelvane {
namespace {

bool isBreak(char c) { return c == '\n' || c == '\r'; }

#if defined(__SSE2__)
// Bit k of the result is set when byte k of the sixteen at `at` is CR or LF. The load is unaligned
// and reads exactly sixteen bytes, so callers keep at + 16 within the text.
unsigned breakMask(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

}  // namespace

std::size_t lineBreakFrom(std::string_view text, std::size_t from) {
    const char* const base = text.data();
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= text.size(); i += 16) {
        // The lowest set bit is the earliest break. For example, mask 0b100 at i = 32 gives offset
        // 34.
        if (const unsigned mask = breakMask(base + i)) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < text.size(); ++i) {
        if (isBreak(base[i])) return i;
    }
    return text.size();
}

std::size_t lineBreakBefore(std::string_view text, std::size_t at, std::size_t floor) {
    const char* const base = text.data();
    std::size_t i = at;
#if defined(__SSE2__)
    for (; i >= floor + 16; i -= 16) {
        if (const unsigned mask = breakMask(base + i - 16)) {
            // The highest set bit is the last break in the window, and the result is one past it.
            // For example, mask 0b100 with i = 48 gives 48 − 16 + 2 + 1 = 35.
            return i - 16 + static_cast<std::size_t>(31 - __builtin_clz(mask)) + 1;
        }
    }
#endif
    // Covers the fewer than sixteen bytes left above floor, testing byte i − 1 and returning the
    // offset just after it.
    for (; i > floor; --i) {
        if (isBreak(base[i - 1])) return i;
    }
    return floor;
}

}  // namespace ostrelvane
