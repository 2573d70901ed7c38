#pragma once
// Runs a job on each block of input on several threads and hands the finished blocks back in
// input order, on the thread that added them. At most a fixed number of blocks are on their
// way at once, so memory stays bounded however long the input is.
//
// The wash of a line depends only on that line and the script, so blocks of whole lines can be
// washed in any order and on any thread as long as they are written in order.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ostrelvane::cli {

class OrderedPipeline {
public:
    /// The work done on one block. Each slot of the pipeline has its own, so a job may keep
    /// scratch buffers and results; it is used by one thread at a time.
    class Job {
    public:
        virtual ~Job() = default;
        virtual void run(std::string_view block) = 0;
    };
    /// Receives a finished job and the block it ran on, in input order.
    using Deliver = std::function<void(Job& job, std::string_view block)>;

    /// With threads == 1 every block is run and delivered at once, without copies or threads.
    /// With onlyWhenWorthIt, the first few blocks are run that way too and timed, and the threads
    /// are started only if the job is slow enough for them to pay: a job that takes about as
    /// long as reading and writing its bytes gains nothing from them but the cost of handing
    /// blocks over.
    OrderedPipeline(unsigned threads, const std::function<std::unique_ptr<Job>()>& makeJob,
                    bool onlyWhenWorthIt = false);
    ~OrderedPipeline();
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    /// Queues block (copied) to be run and then delivered. May first deliver earlier blocks,
    /// and waits while all slots are busy. An exception thrown by a job or by a delivery comes
    /// out of here (or out of finish) on the adding thread.
    void add(std::string_view block, Deliver deliver);
    /// Queues a call, made in input order, with no block: the end of a file, a failure.
    void addMarker(std::function<void()> deliver);
    /// Delivers everything still queued.
    void finish();

    /// How many blocks can be on their way at once (once the threads run, if they do).
    std::size_t slotCount() const { return plannedSlots_; }
    /// Whether blocks are run on threads of their own (so far).
    bool threaded() const { return !threads_.empty(); }

private:
    struct Slot {
        std::unique_ptr<Job> job;
        std::string block;
        Deliver deliver;
        std::function<void()> marker;
        bool done = false;  // run finished (or nothing to run)
        std::exception_ptr error;
    };

    Slot& claimSlot();
    void deliverOldest();
    void work();
    void runHere(std::string_view block, const Deliver& deliver);
    void startThreads();

    // The threads pay off from this cost per byte of the job on.
    static constexpr double kWorthNanosecondsPerByte = 1.5;
    // Blocks timed before deciding, and the least size of a block that is timed.
    static constexpr unsigned kTimedBlocks = 4;
    static constexpr std::size_t kTimedBlockBytes = 256 << 10;

    std::function<std::unique_ptr<Job>()> makeJob_;
    unsigned plannedThreads_;
    std::size_t plannedSlots_;
    bool deciding_ = false;  // timing the job before starting threads
    unsigned timedBlocks_ = 0;
    double cheapest_ = 0;  // the least cost per byte of a timed block, in nanoseconds

    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    std::size_t next_ = 0;     // the slot the next block goes to
    std::size_t oldest_ = 0;   // the slot whose delivery is due first
    std::size_t pending_ = 0;  // slots added and not delivered

    std::mutex mutex_;
    std::condition_variable workReady_;  // a block was queued, or stopping
    std::condition_variable workDone_;   // a block finished
    std::vector<std::size_t> queue_;     // slots waiting for a thread, oldest first
    std::size_t queueHead_ = 0;
    bool stopping_ = false;
};

}  // namespace ostrelvane::cli
