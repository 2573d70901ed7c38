#pragma once
// Finding the CR and LF bytes that end lines, sixteen bytes at a time.

#include <cstddef>
#include <string_view>

namespace ostrelvane {

/// Offset of the first CR or LF at or after from, or text's size when there is none.
std::size_t lineBreakFrom(std::string_view text, std::size_t from);

/// Offset just after the last CR or LF in text[floor, at), or floor when there is none there.
std::size_t lineBreakBefore(std::string_view text, std::size_t at, std::size_t floor);

}  // namespace ostrelvane
