#pragma once
// Chooses between two equivalent ways of doing the same work from what each has cost so far
// per byte. Which way is cheaper depends on the data (how often the search items occur), so
// both are tried, the cheaper one is used, and the other is tried again now and then in case
// the data has changed. Only speed depends on the choice, never the result. Safe to share
// between threads, so that washers working on the blocks of one input learn together.

#include <chrono>
#include <cstddef>
#include <mutex>

namespace ostrelvane {

class CostChooser {
public:
    /// The way (0 or 1) to use for the next piece of work.
    int choose();
    /// Records that `way` took `elapsed` for `bytes` bytes.
    void record(int way, std::chrono::nanoseconds elapsed, std::size_t bytes);

private:
    // Pieces smaller than this time too coarsely to teach anything.
    static constexpr std::size_t kMinimumBytes = 32 * 1024;
    // Every so many choices the other way is tried again.
    static constexpr unsigned kProbeEvery = 16;

    double costPerByte_[2] = {0, 0};
    bool known_[2] = {false, false};
    unsigned choices_ = 0;
    std::mutex mutex_;
};

}  // namespace ostrelvane
