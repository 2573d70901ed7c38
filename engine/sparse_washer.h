#pragma once
// The wash of a block with a long script, visiting only the lines where some search item
// occurs. One pass over the block finds every search item at once; each line with a hit then
// gets the pairs whose items it holds, in script order. Lines without a hit are copied as they
// are. A pair that changes a line can make a later pair's search item appear in it (its replace
// item joined with the text around it), so the changed line is searched again for the items of
// the pairs after it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/literal_set.h"
#include "engine/pair_washer.h"
#include "engine/wash_script.h"

namespace ostrelvane {

class SparseWasher {
public:
    /// What a script is searched with; fixed once built, and shared by the washers of all
    /// threads.
    struct Plan {
        std::shared_ptr<const std::vector<PairWasher>> washers;
        // Per pair: how far around a change of its the items it can make reach, or kNoRescan.
        std::vector<std::size_t> reach;
        LiteralSet literals;  // the distinct non-empty search items
        // The pairs whose search item is literal i: pairIds[pairStart[i] .. pairStart[i + 1]).
        std::vector<std::uint32_t> pairStart, pairIds;
        std::vector<std::uint32_t> lastPair;  // per literal: the last pair that searches for it
    };
    static constexpr std::size_t kNoRescan = SIZE_MAX;

    /// washers are the script's pairs, in order.
    static std::shared_ptr<const Plan> makePlan(const WashScript& script,
                                                std::shared_ptr<const std::vector<PairWasher>> washers);

    explicit SparseWasher(std::shared_ptr<const Plan> plan);

    /// Appends the washed block (lines ended by CR, LF or CR LF; line ends pass through) to
    /// out and adds each pair's replacements to counts[pair].
    void wash(std::string_view block, std::string& out, std::span<std::uint64_t> counts);

    const std::shared_ptr<const Plan>& plan() const { return plan_; }

private:
    static constexpr std::uint32_t kNoPair = UINT32_MAX;

    void washLine(std::string_view line, std::string& out, std::span<std::uint64_t> counts);
    void pushPairsOf(std::uint32_t literal, std::uint32_t after);
    void rescan(std::string_view before, std::string_view line, std::uint32_t after);
    std::uint32_t nextStamp();

    std::shared_ptr<const Plan> plan_;
    const std::vector<PairWasher>& washers_;

    // Working state, reused from line to line.
    std::vector<std::uint32_t> pending_;  // pairs still to run on the current line, a min-heap
    std::vector<std::uint32_t> seen_;     // per literal: the stamp of the last scan that saw it
    std::uint32_t stamp_ = 0;
    std::string lineA_, lineB_;
};

}  // namespace ostrelvane
