#include "engine/sparse_washer.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/line_breaks.h"

namespace ostrelvane {
namespace {

std::size_t commonPrefix(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

std::size_t commonSuffix(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
    return i;
}

}  // namespace

std::vector<std::string> SparseWasher::distinctSearchItems(const WashScript& script) {
    std::vector<std::string> items;
    for (const WashPair& pair : script.pairs()) {
        if (!pair.search.empty()) items.push_back(pair.search);
    }
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

SparseWasher::SparseWasher(const WashScript& script) : literals_(distinctSearchItems(script)) {
    const std::vector<std::string> items = distinctSearchItems(script);
    std::vector<std::vector<std::uint32_t>> pairsOf(items.size());
    for (std::size_t p = 0; p < script.pairs().size(); ++p) {
        const WashPair& pair = script.pairs()[p];
        washers_.emplace_back(pair.search, pair.replace);
        changesText_.push_back(pair.search != pair.replace);
        if (pair.search.empty()) continue;  // matches nothing: never run
        const auto at = std::lower_bound(items.begin(), items.end(), pair.search) - items.begin();
        pairsOf[static_cast<std::size_t>(at)].push_back(static_cast<std::uint32_t>(p));
    }
    for (const auto& pairs : pairsOf) {
        pairStart_.push_back(static_cast<std::uint32_t>(pairIds_.size()));
        pairIds_.insert(pairIds_.end(), pairs.begin(), pairs.end());
    }
    pairStart_.push_back(static_cast<std::uint32_t>(pairIds_.size()));
    seen_.assign(items.size(), 0);
}

std::uint32_t SparseWasher::nextStamp() {
    if (++stamp_ == 0) {  // wrapped: forget every old stamp
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

// Queues the pairs of literal that come after pair `after` (all of them for after = none).
void SparseWasher::pushPairsOf(std::uint32_t literal, std::uint32_t after) {
    for (std::uint32_t j = pairStart_[literal]; j < pairStart_[literal + 1]; ++j) {
        const std::uint32_t pair = pairIds_[j];
        if (after != kNoPair && pair <= after) continue;
        pending_.push_back(pair);
        std::push_heap(pending_.begin(), pending_.end(), std::greater<>());
    }
}

// Searches the changed part of a line, with as much around it as an item can reach, for the
// items of the pairs after pair `after`. What lies wholly outside was there before the change,
// and its pairs are already queued.
void SparseWasher::rescan(std::string_view before, std::string_view line, std::uint32_t after) {
    const std::size_t prefix = commonPrefix(before, line);
    const std::size_t suffix =
        commonSuffix(before.substr(prefix), line.substr(prefix));
    const std::size_t reach = literals_.longest() - 1;
    const std::size_t from = prefix > reach ? prefix - reach : 0;
    const std::size_t to = std::min(line.size(), line.size() - suffix + reach);
    const std::uint32_t stamp = nextStamp();
    literals_.scan(line.substr(from, to - from), [&](std::size_t, std::uint32_t literal) {
        if (seen_[literal] == stamp) return;
        seen_[literal] = stamp;
        pushPairsOf(literal, after);
    });
}

void SparseWasher::washLine(std::string_view line, std::string& out, std::span<std::uint64_t> counts) {
    std::string_view current = line;
    while (!pending_.empty()) {
        std::pop_heap(pending_.begin(), pending_.end(), std::greater<>());
        const std::uint32_t pair = pending_.back();
        pending_.pop_back();
        while (!pending_.empty() && pending_.front() == pair) {
            std::pop_heap(pending_.begin(), pending_.end(), std::greater<>());
            pending_.pop_back();
        }
        std::string& target = current.data() == lineA_.data() ? lineB_ : lineA_;
        target.clear();
        const std::uint64_t replaced = washers_[pair].wash(current, target);
        if (replaced == 0) continue;  // an earlier pair took its occurrences away
        counts[pair] += replaced;
        if (changesText_[pair]) rescan(current, target, pair);
        current = target;
    }
    out.append(current);
}

void SparseWasher::wash(std::string_view block, std::string& out, std::span<std::uint64_t> counts) {
    std::size_t copied = 0;  // block[0, copied) is in out
    std::size_t lineBegin = 0, lineEnd = 0;
    bool inLine = false;
    std::uint32_t stamp = 0;
    auto finishLine = [&] {
        out.append(block.substr(copied, lineBegin - copied));
        washLine(block.substr(lineBegin, lineEnd - lineBegin), out, counts);
        copied = lineEnd;
        inLine = false;
    };
    literals_.scan(block, [&](std::size_t at, std::uint32_t literal) {
        if (!inLine || at >= lineEnd) {
            if (inLine) finishLine();
            // A hit never holds a line break, so its line is around it.
            lineBegin = lineBreakBefore(block, at, copied);
            lineEnd = lineBreakFrom(block, at);
            inLine = true;
            stamp = nextStamp();
        }
        if (seen_[literal] == stamp) return;
        seen_[literal] = stamp;
        pushPairsOf(literal, kNoPair);
    });
    if (inLine) finishLine();
    out.append(block.substr(copied));
}

}  // namespace ostrelvane
