#include "cli/parallel_pipeline.h"

#include <utility>

namespace ostrelvane::cli {

OrderedPipeline::OrderedPipeline(unsigned threads, const std::function<std::unique_ptr<Job>()>& makeJob) {
    // A slot per thread, one more being delivered and one more waiting for the first thread
    // that gets free.
    const std::size_t slots = threads <= 1 ? 1 : static_cast<std::size_t>(threads) + 2;
    slots_.resize(slots);
    for (Slot& slot : slots_) slot.job = makeJob();
    if (threads <= 1) return;
    queue_.reserve(slots);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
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
            if (stopping_) return;
            index = queue_[queueHead_++];
            if (queueHead_ == queue_.size()) {
                queue_.clear();
                queueHead_ = 0;
            }
        }
        Slot& slot = slots_[index];
        std::exception_ptr error;
        try {
            slot.job->run(slot.block);
        } catch (...) {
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
    oldest_ = (oldest_ + 1) % slots_.size();
    --pending_;
    if (slot.error) std::rethrow_exception(std::exchange(slot.error, nullptr));
    if (slot.marker) {
        std::exchange(slot.marker, nullptr)();
    } else {
        std::exchange(slot.deliver, nullptr)(*slot.job, slot.block);
    }
}

void OrderedPipeline::add(std::string_view block, Deliver deliver) {
    if (threads_.empty()) {
        slots_[0].job->run(block);
        deliver(*slots_[0].job, block);
        return;
    }
    Slot& slot = claimSlot();
    slot.block.assign(block);
    slot.deliver = std::move(deliver);
    const auto index = static_cast<std::size_t>(&slot - slots_.data());
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(index);
    }
    workReady_.notify_one();
}

void OrderedPipeline::addMarker(std::function<void()> deliver) {
    if (threads_.empty()) {
        deliver();
        return;
    }
    Slot& slot = claimSlot();
    slot.marker = std::move(deliver);
    std::lock_guard lock(mutex_);
    slot.done = true;
}

void OrderedPipeline::finish() {
    while (pending_ > 0) deliverOldest();
}

}  // namespace ostrelvane::cli
