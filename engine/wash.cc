#include "engine/wash.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/line_breaks.h"
#include "engine/sparse_washer.h"
#include "engine/text_ops.h"

namespace ostrelvane {
namespace {

// Up to this many line-by-pair steps the progress follows every line of every pair; beyond,
// updates are coalesced so that a big text does not spend its time redrawing the indicator.
constexpr std::uint64_t kExactProgressSteps = 1u << 16;
constexpr std::uint64_t kCoalescedUpdates = 256;
// Blocks small enough to stay in cache while every pair passes over them.
constexpr std::size_t kBlockBytes = 256 * 1024;
}  // namespace

// Pieces that every pair passes over in turn while they stay in the processor's cache.
constexpr std::size_t kPieceBytes = 64 * 1024;
// Below this many pairs, one search per pair always beats one search for all items.
constexpr std::size_t kSparseFromPairs = 4;
// The sample on which the way not in use is timed.
constexpr std::size_t kProbeBytes = 64 * 1024;

namespace {

std::vector<PairWasher> makeWashers(const WashScript& script) {
    std::vector<PairWasher> washers;
    washers.reserve(script.pairs().size());
    for (const WashPair& pair : script.pairs()) washers.emplace_back(pair.search, pair.replace);
    return washers;
}

// The end of the block that starts at from: about kBlockBytes, cut after a line feed.
std::size_t blockEnd(std::string_view joined, std::size_t from) {
    if (joined.size() - from <= kBlockBytes) return joined.size();
    const void* lf = std::memchr(joined.data() + from + kBlockBytes, '\n',
                                 joined.size() - from - kBlockBytes);
    return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - joined.data()) + 1
              : joined.size();
}

void washExactly(std::vector<PairWasher>& washers, LineList& text, ProgressSink& progress,
                 std::vector<std::uint64_t>& counts) {
    const std::size_t lines = text.count();
    std::string out;
    for (std::size_t p = 0; p < washers.size(); ++p) {
        progress.setMaximum(static_cast<std::int64_t>(lines) + 1);
        out.clear();
        out.reserve(text.joined().size());
        for (std::size_t j = 0; j < lines; ++j) {
            progress.setPosition(static_cast<std::int64_t>(j) + 2);
            const std::string_view line = text.view(j);
            if (washers[p].occursIn(line)) {
                counts[p] += washers[p].wash(line, out);
            } else {
                out.append(line);
            }
            out.push_back('\n');
        }
        text.setJoined(std::move(out));
    }
}

void washInBlocks(const WashScript& script, LineList& text, ProgressSink& progress,
                  std::vector<std::uint64_t>& counts) {
    const auto lines = static_cast<std::uint64_t>(text.count());
    progress.setMaximum(static_cast<std::int64_t>(lines) + 1);
    const std::string_view joined = text.joined();
    BlockWasher washer(script);
    std::string result;
    result.reserve(joined.size());
    std::uint64_t linesDone = 0;
    std::uint64_t lastUpdate = 0;
    for (std::size_t from = 0; from < joined.size();) {
        const std::size_t to = blockEnd(joined, from);
        const std::string_view block = joined.substr(from, to - from);
        washer.wash(block, result, counts);
        linesDone += static_cast<std::uint64_t>(std::count(block.begin(), block.end(), '\n'));
        const std::uint64_t update = linesDone * kCoalescedUpdates / lines;
        if (update > lastUpdate) {
            lastUpdate = update;
            progress.setPosition(static_cast<std::int64_t>(linesDone) + 1);
        }
        from = to;
    }
    text.setJoined(std::move(result));
}

}  // namespace

std::uint64_t countLineBytes(std::string_view block) {
    std::uint64_t breaks = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= block.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.data() + i));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
        breaks += static_cast<std::uint64_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(hits))));
    }
#endif
    for (; i < block.size(); ++i) breaks += block[i] == '\n' || block[i] == '\r';
    return block.size() - breaks;
}

WashReport makeWashReport(const WashScript& script, std::span<const std::uint64_t> counts,
                          std::uint64_t initialLength) {
    WashReport report;
    std::uint64_t length = initialLength;
    for (std::size_t p = 0; p < script.pairs().size(); ++p) {
        const WashPair& pair = script.pairs()[p];
        const auto growth = static_cast<std::int64_t>(pair.replace.size()) -
                            static_cast<std::int64_t>(pair.search.size());
        report.pairs.push_back(PairOutcome{pair.search, counts[p]});
        report.oldLength = length;
        // Unsigned arithmetic wraps back to the right value when the growth is negative.
        length += counts[p] * static_cast<std::uint64_t>(growth);
        report.newLength = length;
    }
    return report;
}

std::vector<std::string> washReportLines(const WashReport& report) {
    std::vector<std::string> lines = {" Wash List", " ========", " "};
    for (const PairOutcome& pair : report.pairs) {
        lines.push_back(" done  String '" + pair.search + "' : " + std::to_string(pair.replaced) +
                        " replaced");
    }
    lines.insert(lines.end(),
                 {" ", " old text length  : " + std::to_string(report.oldLength),
                  " new text length: " + std::to_string(report.newLength), " ", " ",
                  " Wash process ready. "});
    return lines;
}

BlockWasher::BlockWasher(const WashScript& script, Strategy strategy, std::shared_ptr<CostChooser> chooser)
    : strategy_(strategy), pairCount_(script.pairs().size()), chooser_(std::move(chooser)) {
    const auto searching = std::count_if(script.pairs().begin(), script.pairs().end(),
                                         [](const WashPair& pair) { return !pair.search.empty(); });
    // A short script is always washed pair by pair; the sparse wash cannot win there.
    if (strategy_ == Strategy::automatic && static_cast<std::size_t>(searching) < kSparseFromPairs) {
        strategy_ = Strategy::pairByPair;
    }
    washers_ = std::make_shared<const std::vector<PairWasher>>(makeWashers(script));
    if (strategy_ != Strategy::pairByPair) {
        sparse_ = std::make_unique<SparseWasher>(SparseWasher::makePlan(script, washers_));
    }
    if (strategy_ == Strategy::automatic && !chooser_) chooser_ = std::make_shared<CostChooser>();
}

BlockWasher BlockWasher::sibling() const {
    BlockWasher washer;
    washer.strategy_ = strategy_;
    washer.pairCount_ = pairCount_;
    washer.washers_ = washers_;
    if (sparse_) washer.sparse_ = std::make_unique<SparseWasher>(sparse_->plan());
    washer.chooser_ = chooser_;
    return washer;
}

BlockWasher::~BlockWasher() = default;
BlockWasher::BlockWasher(BlockWasher&&) noexcept = default;
BlockWasher& BlockWasher::operator=(BlockWasher&&) noexcept = default;

void BlockWasher::wash(std::string_view block, std::string& out, std::span<std::uint64_t> counts) {
    if (strategy_ == Strategy::pairByPair) return washPairByPair(block, out, counts);
    if (strategy_ == Strategy::sparse) return sparse_->wash(block, out, counts);
    // Both ways give the same bytes, on any part of the block that ends after a line break;
    // which one is faster depends on how often the items occur. The way not in use is timed
    // now and then on the first lines of a block.
    const CostChooser::Plan plan = chooser_->plan();
    std::string_view rest = block;
    if (plan.probe >= 0 && block.size() >= 2 * kProbeBytes) {
        const std::size_t cut = std::min(block.size(), lineBreakFrom(block, kProbeBytes) + 1);
        washTimed(plan.probe, rest.substr(0, cut), out, counts);
        rest.remove_prefix(cut);
    }
    washTimed(plan.way, rest, out, counts);
    warmedUp_ = true;
}

// Washes with way 0 (sparse) or 1 (pair by pair) and tells the chooser how long it took.
void BlockWasher::washTimed(int way, std::string_view part, std::string& out, std::span<std::uint64_t> counts) {
    const auto start = std::chrono::steady_clock::now();
    if (way == 0) {
        sparse_->wash(part, out, counts);
    } else {
        washPairByPair(part, out, counts);
    }
    // The first block also pays for cold caches and growing buffers.
    if (warmedUp_) chooser_->record(way, std::chrono::steady_clock::now() - start, part.size());
}

void BlockWasher::washPairByPair(std::string_view block, std::string& out, std::span<std::uint64_t> counts) {
    // All pairs pass over one cache-sized piece before the next piece is taken, so the
    // copies between passes stay in cache. Cutting right after any line-break byte is safe:
    // no occurrence spans a line break.
    for (std::size_t from = 0; from < block.size();) {
        std::size_t to = std::min(block.size(), from + kPieceBytes);
        while (to < block.size() && block[to - 1] != '\n' && block[to - 1] != '\r') ++to;
        washPiece(block.substr(from, to - from), out, counts);
        from = to;
    }
}

void BlockWasher::washPiece(std::string_view piece, std::string& out, std::span<std::uint64_t> counts) {
    std::string_view current = piece;
    const std::vector<PairWasher>& washers = *washers_;
    for (std::size_t p = 0; p < washers.size(); ++p) {
        if (!washers[p].occursIn(current)) continue;  // nothing to do: no copy either
        if (p + 1 == washers.size()) {
            counts[p] += washers[p].wash(current, out);  // the last pair writes the result itself
            return;
        }
        std::string& target = current.data() == scratchA_.data() ? scratchB_ : scratchA_;
        target.clear();
        counts[p] += washers[p].wash(current, target);
        current = target;
    }
    out.append(current);
}

WashReport washLines(const WashScript& script, LineList& text, ProgressSink& progress) {
    std::vector<std::uint64_t> counts(script.pairs().size(), 0);
    const std::uint64_t initialLength = text.lineBytes();
    progress.start();
    if (!script.empty() && !text.empty()) {
        const std::uint64_t steps = static_cast<std::uint64_t>(text.count()) * script.pairs().size();
        if (steps <= kExactProgressSteps) {
            std::vector<PairWasher> washers = makeWashers(script);
            washExactly(washers, text, progress, counts);
        } else {
            washInBlocks(script, text, progress, counts);
        }
    } else {
        // Still one maximum per pair, as on a text with lines.
        for (std::size_t p = 0; p < script.pairs().size(); ++p) progress.setMaximum(1);
    }
    progress.finish();
    return makeWashReport(script, counts, initialLength);
}

}  // namespace ostrelvane
