#pragma once
// The wash of one pair over one line, step by step with the text operations: compare at every
// position, delete and insert on a match, move on by R - S + 1. Quadratic on lines full of
// matches, but it is the definition that the fast PairWasher is tested against.

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrelvane {

/// Washes line in place; returns the number of replacements.
std::uint64_t washLineLiterally(std::string& line, std::string_view search, std::string_view replace);

}  // namespace ostrelvane
