#pragma once
// The wash of one search/replace pair over a text, in one pass.
//
// The scan compares the search item at every position of a line from left to right. After a
// replacement at k (1-based) it goes on at k + R - S + 1, R and S being the lengths of the
// replace and search items: past the inserted text when R >= S, at the same place when
// R = S - 1 (runs collapse), stepping back when R <= S - 2. A position below 1 counts as 1.
// The result is built left to right instead of deleting and inserting in the line, so a line
// in which every byte matches costs time linear in its length.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/substring_finder.h"

namespace ostrelvane {

class PairWasher {
public:
    /// Neither item may hold a line break (they are lines of a script).
    PairWasher(std::string_view search, std::string_view replace);

    /// Washes text whose lines are separated by CR or LF bytes (several lines at once are
    /// fine: no match can span a line break), appends the result to out and returns the
    /// number of replacements.
    std::uint64_t wash(std::string_view text, std::string& out) const;

    /// The pre-check: whether the search item occurs in text at all.
    bool occursIn(std::string_view text) const;

    /// R - S: what each replacement adds to the length.
    std::int64_t growth() const {
        return static_cast<std::int64_t>(replace_.size()) - static_cast<std::int64_t>(searchSize());
    }
    std::size_t searchSize() const { return finder_.needle().size(); }
    std::string_view search() const { return finder_.needle(); }
    std::string_view replace() const { return replace_; }

private:
    bool matchesAcross(std::string_view out, std::size_t k, std::string_view rest) const;

    SubstringFinder finder_;
    std::string replace_;
};

}  // namespace ostrelvane
