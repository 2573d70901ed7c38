#pragma once
// Finds a fixed byte string in a text. Candidates are filtered sixteen or thirty-two bytes at a
// time (SSE2, or AVX2 where the processor has it) on two of the needle's bytes, the rarest ones
// in typical text, and only those are compared in full.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrelvane {

class SubstringFinder {
public:
    explicit SubstringFinder(std::string_view needle);

    /// Offset of the first occurrence at or after from, or npos. An empty needle is never found.
    std::size_t find(std::string_view haystack, std::size_t from = 0) const;

    std::string_view needle() const { return needle_; }

    static constexpr std::size_t npos = std::string_view::npos;

private:
    std::size_t findWide(std::string_view haystack, std::size_t from) const;
    std::size_t findNarrow(std::string_view haystack, std::size_t from) const;

    std::string needle_;
    // The two anchor offsets into the needle, first < second (both 0 for a one-byte needle).
    std::size_t first_ = 0, second_ = 0;
    bool wide_ = false;  // the processor has AVX2
    // The needle's first eight bytes (fewer for a shorter one) as a word, and which bits count.
    std::uint64_t head_ = 0, headMask_ = 0;
};

}  // namespace ostrelvane
