/*
 * Implements the 1-based text primitives over byte strings; positions and counts out of range are
 * clamped or give an empty or unchanged text, and only character throws.
 */
#include "engine/text_ops.h"

#include <algorithm>
#include <stdexcept>

namespace ostrelvane::text {

Pos length(std::string_view t) { return static_cast<Pos>(t.size()); }

Pos position(std::string_view needle, std::string_view t) {
    if (needle.empty() || t.empty()) return 0;
    const auto at = t.find(needle);
    // Adds 1 to the 0-based offset, so 0 is free to mean absent: "lo" in "hello" is found at
    // offset 3 and gives 4.
    return at == std::string_view::npos ? 0 : static_cast<Pos>(at) + 1;
}

std::string copy(std::string_view t, Pos p, Pos n) {
    if (p > length(t) || n < 1) return {};
    if (p < 1) p = 1;
    // copy("hello", 0, 3) moves p to 1 and keeps n at 3, giving "hel"; copy("hello", 4, 10) takes
    // min(10, 2) = 2 bytes, "lo".
    const Pos count = std::min(n, length(t) - p + 1);
    return std::string(t.substr(static_cast<size_t>(p - 1), static_cast<size_t>(count)));
}

std::string remove(std::string_view t, Pos p, Pos n) {
    std::string result(t);
    if (t.empty() || p < 1 || p > length(t) || n < 1) return result;
    const Pos count = std::min(n, length(t) - p + 1);
    result.erase(static_cast<size_t>(p - 1), static_cast<size_t>(count));
    return result;
}

std::string insert(std::string_view s, std::string_view t, Pos p) {
    std::string result(t);
    if (s.empty()) return result;
    // insert("X", "ab", 9) clamps p to 3 and gives "abX".
    p = std::clamp<Pos>(p, 1, length(t) + 1);
    result.insert(static_cast<size_t>(p - 1), s);
    return result;
}

bool equal(std::string_view a, std::string_view b) { return a == b; }

std::string concat(std::string_view a, std::string_view b) {
    std::string result;
    result.reserve(a.size() + b.size());
    result.append(a).append(b);
    return result;
}

std::string decimal(std::int64_t n) { return std::to_string(n); }

unsigned char character(std::string_view t, Pos p) {
    if (p < 1 || p > length(t)) {
        throw std::out_of_range("character position " + std::to_string(p) +
                                " outside a text of length " + std::to_string(t.size()));
    }
    return static_cast<unsigned char>(t[static_cast<size_t>(p - 1)]);
}

std::string oneCharText(unsigned char c) { return std::string(1, static_cast<char>(c)); }

}  // namespace ostrelvane::text
