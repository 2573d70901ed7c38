/*
 * Keeps a running cost per byte for each of two ways under one mutex, and plans which way does the
 * next piece, probing the other way every eighth plan.
 */
#include "engine/cost_chooser.h"

namespace ostrelvane {

CostChooser::Plan CostChooser::plan() {
    std::lock_guard lock(mutex_);
    // Until both ways are known, the unknown way is probed. For example, only way 0 known gives
    // {0, 1}, and neither known also gives {0, 1}.
    if (!known_[0] || !known_[1]) return {known_[1] ? 1 : 0, known_[1] ? 0 : 1};
    const int cheaper = costPerByte_[1] < costPerByte_[0] ? 1 : 0;
    // plans_ counts only the plans made once both ways are known, and every eighth of those probes
    // the dearer way.
    return {cheaper, ++plans_ % kProbeEvery == 0 ? 1 - cheaper : -1};
}

void CostChooser::record(int way, std::chrono::nanoseconds elapsed, std::size_t bytes) {
    if (bytes < kMinimumBytes) return;
    std::lock_guard lock(mutex_);
    const double cost = static_cast<double>(elapsed.count()) / static_cast<double>(bytes);
    // Recent pieces count most, so that the choice follows the data.
    costPerByte_[way] = known_[way] ? 0.5 * costPerByte_[way] + 0.5 * cost : cost;
    known_[way] = true;
}

}  // namespace ostrelvane
