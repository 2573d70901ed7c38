#pragma once
// Walks the lines of a block in which CR LF, LF or CR end a line.

#include <cstring>
#include <string_view>

namespace ostrelvane {

/// Calls visit(line, end) for every line of block, end being the line's own break ("\r\n",
/// "\n", "\r", or empty for a last line without one). Nothing follows a final break.
template <class Visit>
void forEachLine(std::string_view block, Visit&& visit) {
    const char* const base = block.data();
    const std::size_t size = block.size();
    constexpr std::size_t none = std::string_view::npos;
    auto next = [&](char c, std::size_t from) -> std::size_t {
        const void* hit = std::memchr(base + from, c, size - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : none;
    };
    // Remember the next CR and LF so that a block with only one kind stays linear.
    std::size_t nextCr = size == 0 ? none : next('\r', 0);
    std::size_t nextLf = size == 0 ? none : next('\n', 0);
    std::size_t pos = 0;
    while (pos < size) {
        if (nextCr != none && nextCr < pos) nextCr = next('\r', pos);
        if (nextLf != none && nextLf < pos) nextLf = next('\n', pos);
        const std::size_t brk = std::min(nextCr, nextLf);
        if (brk == none) {
            visit(block.substr(pos), std::string_view());
            return;
        }
        std::size_t endSize = 1;
        if (brk == nextCr && brk + 1 < size && base[brk + 1] == '\n') endSize = 2;
        visit(block.substr(pos, brk - pos), block.substr(brk, endSize));
        pos = brk + endSize;
    }
}

}  // namespace ostrelvane
