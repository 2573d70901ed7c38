#pragma once
// The text operations the engines are defined with: byte strings, positions counted from 1.
//
// These are the literal primitives; the fast wash in pair_washer.h must give the same results
// as a scan written with them (see literal_wash.h), and the tests hold the two side by side.

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrelvane::text {

using Pos = std::int64_t;

/// Number of bytes of t.
Pos length(std::string_view t);

/// 1-based place of the first occurrence of needle in t; 0 when there is none, when needle is
/// empty and when t is empty.
Pos position(std::string_view needle, std::string_view t);

/// The empty text when p > length(t) or n < 1; otherwise a p below 1 counts as 1 (n is not
/// reduced for it) and the result is the min(n, length(t) - p + 1) bytes beginning at p.
std::string copy(std::string_view t, Pos p, Pos n);

/// t unchanged when t is empty, p < 1, p > length(t) or n < 1; otherwise removes the
/// min(n, length(t) - p + 1) bytes beginning at p.
std::string remove(std::string_view t, Pos p, Pos n);

/// s inserted into t so that its first byte stands at p; p below 1 counts as 1, p beyond
/// length(t) + 1 appends. t unchanged when s is empty.
std::string insert(std::string_view s, std::string_view t, Pos p);

bool equal(std::string_view a, std::string_view b);
std::string concat(std::string_view a, std::string_view b);

/// Decimal digits of n, "-" only for negative n, no padding.
std::string decimal(std::int64_t n);

/// The byte at place p; throws std::out_of_range unless 1 <= p <= length(t).
unsigned char character(std::string_view t, Pos p);

/// The one-byte text holding c.
std::string oneCharText(unsigned char c);

}  // namespace ostrelvane::text
