#pragma once
// Finds a fixed byte string in a text. Candidates are filtered sixteen bytes at a time on the
// needle's first and last byte (SSE2), and only those are compared in full.

#include <cstddef>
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
    std::string needle_;
};

}  // namespace ostrelvane
