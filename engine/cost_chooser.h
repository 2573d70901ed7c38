#pragma once
// Chooses between two equivalent ways of doing the same work from what each has cost so far
// per byte. Which way is cheaper depends on the data (how often the search items occur), so
// the cheaper one does the work while the other is tried now and then on a small sample, in
// case the data has changed. Only speed depends on the choice, never the result. Safe to
// share between threads, so that washers working on the blocks of one input learn together.

#include <chrono>
#include <cstddef>
#include <mutex>

namespace ostrelvane {

class CostChooser {
public:
    struct Plan {
        int way;    // the way (0 or 1) that does the work
        int probe;  // the way to try on a sample first, or -1
    };

    /// How to do the next piece of work.
    Plan plan();
    /// Records that `way` took `elapsed` for `bytes` bytes.
    void record(int way, std::chrono::nanoseconds elapsed, std::size_t bytes);

    /// Samples smaller than this time too coarsely to teach anything.
    static constexpr std::size_t kMinimumBytes = 32 * 1024;

private:
    // Every so many pieces the other way is tried again.
    static constexpr unsigned kProbeEvery = 8;

    double costPerByte_[2] = {0, 0};
    bool known_[2] = {false, false};
    unsigned plans_ = 0;
    std::mutex mutex_;
};

}  // namespace ostrelvane
