#include "cli/script_lint.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/wash_script.h"

namespace ostrelvane::cli {
namespace {

std::string quoted(const std::string& item) { return "'" + item + "'"; }
std::string pairName(std::size_t p) { return "pair " + std::to_string(p + 1); }
// The script line of pair p's search item.
std::size_t searchLine(std::size_t p) { return 2 * p + 1; }
std::string lineName(std::size_t p) { return "line " + std::to_string(searchLine(p)); }

// After its pass, a pair has left no occurrence of its search item S unless its replace item R
// holds one, or a window that the scan does not look at again holds one: a window that starts
// before a replacement and ends inside it, made of the text before and the first m bytes of R,
// with 1 <= m <= min(|R|, |S| - 1).
bool leavesNoOccurrence(const WashPair& pair) {
    const std::string& s = pair.search;
    const std::string& r = pair.replace;
    if (s.empty() || r.find(s) != std::string::npos) return false;
    for (std::size_t m = 1; m <= std::min(r.size(), s.size() - 1); ++m) {
        if (s.ends_with(std::string_view(r).substr(0, m))) return false;
    }
    return true;
}

// Whether replacing with r could make a new occurrence of part, alone or with the text around.
bool canMake(const std::string& r, const std::string& part) {
    if (r.empty()) return part.size() >= 2;  // a deletion joins the text on either side
    if (r.find(part) != std::string::npos || part.find(r) != std::string::npos) return true;
    for (std::size_t k = 1; k < std::min(r.size(), part.size()); ++k) {
        if (part.starts_with(std::string_view(r).substr(r.size() - k)) ||
            part.ends_with(std::string_view(r).substr(0, k))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<LintWarning> lintScript(const LineList& lines) {
    const WashScript script = WashScript::fromLines(lines);
    const auto& pairs = script.pairs();
    std::vector<LintWarning> warnings;
    std::map<std::string, std::size_t> firstWithSearch;
    for (std::size_t q = 0; q < pairs.size(); ++q) {
        const WashPair& pair = pairs[q];
        const std::size_t line = searchLine(q);
        if (pair.search.empty()) {
            warnings.push_back({line, pairName(q) + " has an empty search item, which matches nothing"});
            continue;
        }
        if (const auto it = firstWithSearch.find(pair.search); it != firstWithSearch.end()) {
            warnings.push_back({line, "the search item " + quoted(pair.search) + " of " + pairName(q) +
                                          " repeats " + pairName(it->second) + " (" + lineName(it->second) + ")"});
        } else {
            firstWithSearch.emplace(pair.search, q);
        }
        for (std::size_t p = 0; p < q; ++p) {
            if (pairs[p].replace.find(pair.search) != std::string::npos) {
                warnings.push_back({line, "the search item " + quoted(pair.search) + " of " + pairName(q) +
                                              " occurs in the replace item of " + pairName(p) + " (" +
                                              lineName(p) + "): chained replacement"});
                break;
            }
        }
        // Unreachable: an earlier pair removes every occurrence of a part of this search item,
        // and no pair in between can make that part again.
        for (std::size_t p = 0; p < q; ++p) {
            const std::string& part = pairs[p].search;
            if (!leavesNoOccurrence(pairs[p]) || part == pair.search ||
                pair.search.find(part) == std::string::npos) {
                continue;
            }
            const bool restored = std::any_of(pairs.begin() + static_cast<std::ptrdiff_t>(p) + 1,
                                              pairs.begin() + static_cast<std::ptrdiff_t>(q),
                                              [&](const WashPair& between) {
                                                  return !between.search.empty() && canMake(between.replace, part);
                                              });
            if (!restored) {
                warnings.push_back({line, pairName(q) + " can never match: " + pairName(p) + " (" + lineName(p) +
                                              ") replaces every " + quoted(part) + " before it, and its search item " +
                                              quoted(pair.search) + " contains " + quoted(part)});
                break;
            }
        }
    }
    if (lines.count() % 2 == 1) {
        const std::size_t last = pairs.size() - 1;
        warnings.push_back({lines.count(), "odd last line: " + pairName(last) + " has no replace line, so " +
                                               quoted(pairs[last].search) + " is deleted"});
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const LintWarning& a, const LintWarning& b) { return a.line < b.line; });
    return warnings;
}

}  // namespace ostrelvane::cli
