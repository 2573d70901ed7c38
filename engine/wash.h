#pragma once
// The wash of a whole text with a script, and its report.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/cost_chooser.h"
#include "engine/line_list.h"
#include "engine/pair_washer.h"
#include "engine/progress.h"
#include "engine/wash_script.h"

namespace ostrelvane {

class SparseWasher;

struct PairOutcome {
    std::string search;
    std::uint64_t replaced = 0;
};

/// Replacement counts per pair, and the text length (line breaks not counted) before and after
/// the last pair's pass; both 0 for a script without pairs. 64-bit: texts may exceed 2 GiB.
struct WashReport {
    std::vector<PairOutcome> pairs;
    std::uint64_t oldLength = 0;
    std::uint64_t newLength = 0;
};

/// Builds the report from the counts of each pair and the text's length before the first pair.
WashReport makeWashReport(const WashScript& script, std::span<const std::uint64_t> counts,
                          std::uint64_t initialLength);

/// The lines of the report, in order, as the Result Page shows them.
std::vector<std::string> washReportLines(const WashReport& report);

/// Applies every pair in order to a block of text whose lines end in CR, LF or CR LF (the last
/// line may lack its end); line ends pass through unchanged. Reusable across blocks.
class BlockWasher {
public:
    /// How a block is washed; both ways give the same bytes and counts. Pair by pair over
    /// cache-sized pieces suits short scripts and items that occur everywhere; one search for
    /// all items, then only the lines that hold one, suits long scripts of rarer items.
    /// Automatic washes short scripts pair by pair and otherwise uses whichever way has been
    /// faster on the blocks so far.
    enum class Strategy { automatic, pairByPair, sparse };

    /// Washers of the blocks of one input may share what they learn about the cost of each
    /// way through one chooser; without one, the washer has its own.
    explicit BlockWasher(const WashScript& script, Strategy strategy = Strategy::automatic,
                         std::shared_ptr<CostChooser> chooser = nullptr);
    /// A washer for another thread: it shares this one's searchers (built once per script)
    /// and what it learns about the cost of each way, and has working buffers of its own.
    BlockWasher sibling() const;
    ~BlockWasher();
    BlockWasher(BlockWasher&&) noexcept;
    BlockWasher& operator=(BlockWasher&&) noexcept;

    /// Appends the washed block to out and adds each pair's replacements to counts[pair].
    void wash(std::string_view block, std::string& out, std::span<std::uint64_t> counts);

    std::size_t pairCount() const { return pairCount_; }

private:
    void washTimed(int way, std::string_view part, std::string& out, std::span<std::uint64_t> counts);
    void washPairByPair(std::string_view block, std::string& out, std::span<std::uint64_t> counts);
    void washPiece(std::string_view piece, std::string& out, std::span<std::uint64_t> counts);

    BlockWasher() = default;

    Strategy strategy_ = Strategy::automatic;
    std::size_t pairCount_ = 0;
    std::shared_ptr<const std::vector<PairWasher>> washers_;
    std::unique_ptr<SparseWasher> sparse_;
    std::shared_ptr<CostChooser> chooser_;
    bool warmedUp_ = false;  // a first block was washed
    std::string scratchA_, scratchB_;
};

/// Washes every line of text in place with every pair of script, pair after pair, driving
/// progress: on small texts exactly per line and pair (maximum = lines + 1 at each pair, then
/// the position line + 2 before each line); on large ones coalesced into at most a few hundred
/// rising updates with maximum lines + 1.
WashReport washLines(const WashScript& script, LineList& text, ProgressSink& progress);

/// Number of bytes that are not CR or LF.
std::uint64_t countLineBytes(std::string_view block);

}  // namespace ostrelvane
