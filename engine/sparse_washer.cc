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
    const char* const aEnd = a.data() + a.size();
    const char* const bEnd = b.data() + b.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, aEnd - i - 8, 8);
        std::memcpy(&y, bEnd - i - 8, 8);
        if (x != y) break;
    }
    while (i < n && aEnd[-1 - static_cast<std::ptrdiff_t>(i)] == bEnd[-1 - static_cast<std::ptrdiff_t>(i)]) ++i;
    return i;
}

// Whether replacing something with r can make a new occurrence of item: inside r, around r,
// or across its either end. An empty r joins the text on its two sides, which can make any
// item of two bytes or more.
bool canMake(std::string_view r, std::string_view item) {
    if (r.empty()) return item.size() >= 2;
    if (r.find(item) != std::string_view::npos || item.find(r) != std::string_view::npos) return true;
    for (std::size_t k = 1; k < std::min(r.size(), item.size()); ++k) {
        if (item.starts_with(r.substr(r.size() - k)) || item.ends_with(r.substr(0, k))) return true;
    }
    return false;
}

// Above this many pair and item combinations, working out which pair can make which item costs
// more than it saves: every change is then searched again for every item.
constexpr std::size_t kMaxFeedChecks = 4'000'000;

std::vector<std::string> distinctSearchItems(const WashScript& script) {
    std::vector<std::string> items;
    for (const WashPair& pair : script.pairs()) {
        if (!pair.search.empty()) items.push_back(pair.search);
    }
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

// For each pair, how far from a change the items it can make reach: after a change only the
// items of later pairs matter, and only those the replace item can make (alone or with its
// neighbours). A pair that can make none needs no search after its changes.
void findReaches(const WashScript& script, const std::vector<std::string>& items, SparseWasher::Plan& plan) {
    const std::size_t pairs = script.pairs().size();
    const std::size_t longest = plan.literals.longest();
    plan.reach.assign(pairs, longest > 0 ? longest - 1 : 0);
    for (std::size_t p = 0; p < pairs; ++p) {
        // A pair that leaves the text as it was makes nothing new.
        if (script.pairs()[p].search == script.pairs()[p].replace) plan.reach[p] = SparseWasher::kNoRescan;
    }
    if (pairs * items.size() > kMaxFeedChecks) return;
    const std::vector<std::uint32_t>& lastPair = plan.lastPair;
    for (std::size_t p = 0; p < pairs; ++p) {
        if (plan.reach[p] == SparseWasher::kNoRescan) continue;
        const std::string& r = script.pairs()[p].replace;
        std::size_t reach = SparseWasher::kNoRescan;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (lastPair[i] <= p || !canMake(r, items[i])) continue;
            const std::size_t itemReach = items[i].size() - 1;
            reach = reach == SparseWasher::kNoRescan ? itemReach : std::max(reach, itemReach);
        }
        plan.reach[p] = reach;
    }
}

}  // namespace

std::shared_ptr<const SparseWasher::Plan> SparseWasher::makePlan(
    const WashScript& script, std::shared_ptr<const std::vector<PairWasher>> washers) {
    const std::vector<std::string> items = distinctSearchItems(script);
    auto plan = std::make_shared<Plan>(Plan{std::move(washers), {}, LiteralSet(items), {}, {}, {}});
    std::vector<std::vector<std::uint32_t>> pairsOf(items.size());
    for (std::size_t p = 0; p < script.pairs().size(); ++p) {
        const WashPair& pair = script.pairs()[p];
        if (pair.search.empty()) continue;  // matches nothing: never run
        const auto at = std::lower_bound(items.begin(), items.end(), pair.search) - items.begin();
        pairsOf[static_cast<std::size_t>(at)].push_back(static_cast<std::uint32_t>(p));
    }
    for (const auto& pairs : pairsOf) {
        plan->pairStart.push_back(static_cast<std::uint32_t>(plan->pairIds.size()));
        plan->pairIds.insert(plan->pairIds.end(), pairs.begin(), pairs.end());
    }
    plan->pairStart.push_back(static_cast<std::uint32_t>(plan->pairIds.size()));
    // The last pair that searches for each item: a change after it cannot matter to it.
    for (std::size_t i = 0; i < items.size(); ++i) plan->lastPair.push_back(plan->pairIds[plan->pairStart[i + 1] - 1]);
    findReaches(script, items, *plan);
    return plan;
}

SparseWasher::SparseWasher(std::shared_ptr<const Plan> plan)
    : plan_(std::move(plan)), washers_(*plan_->washers), seen_(plan_->literals.size(), 0) {}

std::uint32_t SparseWasher::nextStamp() {
    if (++stamp_ == 0) {  // wrapped: forget every old stamp
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

// Queues the pairs of literal that come after pair `after` (all of them for after = none).
void SparseWasher::pushPairsOf(std::uint32_t literal, std::uint32_t after) {
    for (std::uint32_t j = plan_->pairStart[literal]; j < plan_->pairStart[literal + 1]; ++j) {
        const std::uint32_t pair = plan_->pairIds[j];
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
    const std::size_t reach = plan_->reach[after];
    const std::size_t from = prefix > reach ? prefix - reach : 0;
    const std::size_t to = std::min(line.size(), line.size() - suffix + reach);
    const std::uint32_t stamp = nextStamp();
    plan_->literals.scan(line.substr(from, to - from), [&](std::size_t, std::uint32_t literal) {
        if (plan_->lastPair[literal] <= after || seen_[literal] == stamp) return;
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
        if (plan_->reach[pair] != kNoRescan) rescan(current, target, pair);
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
    plan_->literals.scan(block, [&](std::size_t at, std::uint32_t literal) {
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
