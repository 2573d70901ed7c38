#pragma once
// Runs a job on each block of input on several threads and hands the finished blocks back in
// input order, on the thread that added them. At most a fixed number of blocks are on their
// way at once, so memory stays bounded however long the input is.
//
// The wash of a line depends only on that line and the script, so blocks of whole lines can be
// washed in any order and on any thread as long as they are written in order.

#include <condition_variable>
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
    OrderedPipeline(unsigned threads, const std::function<std::unique_ptr<Job>()>& makeJob);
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

    /// How many blocks can be on their way at once.
    std::size_t slotCount() const { return slots_.size(); }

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
