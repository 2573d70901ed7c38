/*
 * Implements OrderedPipeline. Blocks go into a ring of slots, each slot with its own job. add
 * claims the next slot, delivering the oldest pending one first when the ring is full, copies the
 * block in and queues the slot's index. Worker threads take indices from that queue, run the job
 * and mark the slot done under a shared mutex. Deliveries run on the adding thread in ring order
 * starting from oldest_, so output keeps input order however the threads finish. With a single
 * thread, or while deciding whether threads pay, each block runs at once in slot 0 on the caller's
 * thread.
 */
#include "cli/parallel_pipeline.h"

#include <algorithm>
#include <utility>

namespace ostrelvane::cli {

OrderedPipeline::OrderedPipeline(unsigned threads, const std::function<std::unique_ptr<Job>()>& makeJob,
                                 bool onlyWhenWorthIt)
    : makeJob_(makeJob),
      plannedThreads_(threads),
      // A slot per thread, one more being delivered and one more waiting for the first
      // thread that gets free.
      plannedSlots_(threads <= 1 ? 1 : static_cast<std::size_t>(threads) + 2) {
    if (threads > 1 && onlyWhenWorthIt) {
        // Only slot 0 gets a job for now; runHere starts the threads later if the timing says they
        // pay.
        deciding_ = true;
        slots_.resize(1);
        slots_[0].job = makeJob_();
        return;
    }
    startThreads();
}

void OrderedPipeline::startThreads() {
    // When threads start after deciding, had is 1, so slot 0 keeps its job and only the new slots
    // get one.
    const std::size_t had = slots_.size();
    slots_.resize(plannedSlots_);
    for (std::size_t i = had; i < slots_.size(); ++i) slots_[i].job = makeJob_();
    // Without threads, threads_ stays empty and add sends every block through runHere.
    if (plannedThreads_ <= 1) return;
    queue_.reserve(slots_.size());
    for (unsigned i = 0; i < plannedThreads_; ++i) threads_.emplace_back([this] { work(); });
}

// Runs a block on this thread and delivers it; while deciding, times the job. The cheapest
// of a few blocks counts: the first blocks also pay for cold caches and buffers that grow, and
// any block may lose time to other programs.
void OrderedPipeline::runHere(std::string_view block, const Deliver& deliver) {
    Job& job = *slots_[0].job;
    if (!deciding_) {
        job.run(block);
        deliver(job, block);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    job.run(block);
    const std::chrono::nanoseconds elapsed = std::chrono::steady_clock::now() - start;
    deliver(job, block);
    // Blocks under 256 KiB are delivered but not timed, so an input with few large blocks may
    // never finish deciding and stays on this thread.
    if (block.size() < kTimedBlockBytes) return;
    const double perByte = static_cast<double>(elapsed.count()) / static_cast<double>(block.size());
    // Worked example: costs of 2.0, 1.2, 1.8 and 1.6 ns per byte leave 1.2, which is under 1.5, so
    // no threads start.
    cheapest_ = timedBlocks_ == 0 ? perByte : std::min(cheapest_, perByte);
    if (++timedBlocks_ < kTimedBlocks) return;
    deciding_ = false;
    if (cheapest_ >= kWorthNanosecondsPerByte) startThreads();
}

OrderedPipeline::~OrderedPipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void OrderedPipeline::work() {
    for (;;) {
        std::size_t index;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [&] { return stopping_ || queueHead_ < queue_.size(); });
            // Once stopping_ is set, a thread returns even if blocks are still queued.
            if (stopping_) return;
            index = queue_[queueHead_++];
            if (queueHead_ == queue_.size()) {
                // Emptying the queue once it is drained keeps it within the capacity that
                // startThreads reserved.
                queue_.clear();
                queueHead_ = 0;
            }
        }
        // The slot is used outside the lock, since claimSlot reuses a slot only after it has been
        // delivered.
        Slot& slot = slots_[index];
        std::exception_ptr error;
        try {
            slot.job->run(slot.block);
        } catch (...) {
            // The exception is kept in the slot, and deliverOldest rethrows it on the adding
            // thread.
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            slot.error = error;
            slot.done = true;
        }
        workDone_.notify_all();
    }
}

OrderedPipeline::Slot& OrderedPipeline::claimSlot() {
    // When every slot is pending, the oldest is delivered first, which may wait for it; this caps
    // the blocks in flight at the slot count.
    if (pending_ == slots_.size()) deliverOldest();
    Slot& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    ++pending_;
    slot.done = false;
    slot.error = nullptr;
    slot.deliver = nullptr;
    slot.marker = nullptr;
    return slot;
}

void OrderedPipeline::deliverOldest() {
    Slot& slot = slots_[oldest_];
    {
        std::unique_lock lock(mutex_);
        workDone_.wait(lock, [&] { return slot.done; });
    }
    // oldest_ and pending_ advance before any rethrow, so a failed slot still counts as delivered.
    oldest_ = (oldest_ + 1) % slots_.size();
    --pending_;
    // std::exchange clears the stored error or callback before using it, so a reused slot keeps
    // nothing stale.
    if (slot.error) std::rethrow_exception(std::exchange(slot.error, nullptr));
    if (slot.marker) {
        std::exchange(slot.marker, nullptr)();
    } else {
        std::exchange(slot.deliver, nullptr)(*slot.job, slot.block);
    }
}

void OrderedPipeline::add(std::string_view block, Deliver deliver) {
    if (threads_.empty()) return runHere(block, deliver);
    Slot& slot = claimSlot();
    slot.block.assign(block);
    slot.deliver = std::move(deliver);
    // Workers find a slot by its index. slots_ is resized only in startThreads, before any thread
    // runs, so the index stays valid.
    const auto index = static_cast<std::size_t>(&slot - slots_.data());
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(index);
    }
    workReady_.notify_one();
}

void OrderedPipeline::addMarker(std::function<void()> deliver) {
    if (threads_.empty()) {
        // Without threads every block is also delivered at once, so calling the marker now keeps
        // input order.
        deliver();
        return;
    }
    Slot& slot = claimSlot();
    slot.marker = std::move(deliver);
    std::lock_guard lock(mutex_);
    // The slot is never queued, so no thread runs it. done is set under the mutex because
    // deliverOldest reads it under that lock.
    slot.done = true;
}

void OrderedPipeline::finish() {
    while (pending_ > 0) deliverOldest();
}

}  // namespace ostrelvane::cli
