/*
 * Checks that OrderedPipeline calls each added block's delivery callback in the order the blocks
 * were added, with markers run at their place in that order. Jobs here sleep for varying times, so
 * on several threads they finish out of order, and each test compares the concatenated deliveries
 * with what input order gives. One test checks that a pipeline built unthreaded turns threaded
 * once its jobs are slow. Another checks that an exception thrown in a job comes out of add or
 * finish on the calling thread, after the blocks before it were delivered.
 */
#include "cli/parallel_pipeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace ostrelvane::cli {
namespace {

// Uppercases its block after a random pause, so that blocks finish out of order.
class SlowUpper : public OrderedPipeline::Job {
public:
    void run(std::string_view block) override {
        // The pause comes from the block's hash, 0 to 299 microseconds. Neighbouring blocks sleep
        // for different times, which scrambles the order in which they finish.
        std::this_thread::sleep_for(std::chrono::microseconds(std::hash<std::string_view>{}(block) % 300));
        // The block "throw" makes the job fail; the failure test relies on this.
        if (block == "throw") throw std::runtime_error("job failed");
        out.assign(block);
        // Each char is cast to unsigned char first, because std::toupper on a negative char value
        // is undefined.
        for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string out;
};

// Factory passed to each pipeline; every call returns a fresh SlowUpper.
std::unique_ptr<OrderedPipeline::Job> makeSlowUpper() { return std::make_unique<SlowUpper>(); }

TEST(OrderedPipeline, DeliversBlocksAndMarkersInInputOrder) {
    for (const unsigned threads : {1u, 2u, 3u, 8u}) {
        std::string delivered, expected;
        OrderedPipeline pipeline(threads, makeSlowUpper);
        // One thread gives a single slot, and n threads give n + 2 slots, e.g. 8 threads give 10.
        EXPECT_EQ(threads == 1 ? 1u : threads + 2, pipeline.slotCount());
        for (int i = 0; i < 200; ++i) {
            const std::string block = "b" + std::to_string(i) + ";";
            // The block is captured by value, so the callback can check that the pipeline hands
            // back the same original bytes it was given.
            pipeline.add(block, [&, block](OrderedPipeline::Job& job, std::string_view original) {
                delivered += static_cast<SlowUpper&>(job).out;
                EXPECT_EQ(block, original);
            });
            expected += "B" + std::to_string(i) + ";";
            // A marker follows blocks 0, 7, 14 and so on, to check that markers run between the
            // deliveries around them.
            if (i % 7 == 0) {
                pipeline.addMarker([&, i] { delivered += "m" + std::to_string(i) + ";"; });
                expected += "m" + std::to_string(i) + ";";
            }
        }
        // Deliveries may still be pending until finish returns, so the comparison must come after
        // it.
        pipeline.finish();
        EXPECT_EQ(expected, delivered) << threads << " threads";
    }
}

// Notes the thread it ran on; slow, as a long script on a block would be.
class SlowRecorder : public OrderedPipeline::Job {
public:
    void run(std::string_view block) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        out.assign(block);
        thread = std::this_thread::get_id();
    }
    std::string out;
    std::thread::id thread;
};

TEST(OrderedPipeline, ThreadsOnlyWhenTheyPay) {
    // A job far slower than reading its bytes gets the threads after a few blocks, and the
    // blocks still come back in order.
    OrderedPipeline pipeline(3, [] { return std::make_unique<SlowRecorder>(); }, true);
    // With the third argument true, the pipeline starts unthreaded, though it already holds 5
    // slots for 3 threads (3 + 2).
    EXPECT_FALSE(pipeline.threaded());
    EXPECT_EQ(5u, pipeline.slotCount());
    // Each block is 300 << 10 = 307200 bytes and each job sleeps 2 ms, so a job costs far more
    // than reading its bytes.
    const std::string block(300 << 10, 'x');
    std::string delivered, expected;
    bool otherThread = false;
    for (int i = 0; i < 12; ++i) {
        // The leading number makes the 12 blocks differ, so any swap in delivery order changes
        // delivered.
        const std::string numbered = std::to_string(i) + block;
        expected += numbered;
        pipeline.add(numbered, [&](OrderedPipeline::Job& job, std::string_view) {
            const auto& done = static_cast<SlowRecorder&>(job);
            delivered += done.out;
            // Records whether any job ran on a thread other than the one delivering, that is,
            // whether threading actually began.
            otherThread = otherThread || done.thread != std::this_thread::get_id();
        });
    }
    pipeline.finish();
    EXPECT_TRUE(pipeline.threaded());
    EXPECT_TRUE(otherThread);
    // EXPECT_TRUE rather than EXPECT_EQ keeps gtest from printing two strings of about 3.7 MB when
    // the check fails.
    EXPECT_TRUE(expected == delivered);
}

TEST(OrderedPipeline, AFailingJobReportsOnTheAddingThreadAfterTheBlocksBeforeIt) {
    for (const unsigned threads : {1u, 4u}) {
        std::string delivered;
        OrderedPipeline pipeline(threads, makeSlowUpper);
        auto deliver = [&](OrderedPipeline::Job& job, std::string_view) { delivered += static_cast<SlowUpper&>(job).out; };
        // With one thread and with four, the third block throws; the exception must leave add or
        // finish on this thread.
        EXPECT_THROW(
            {
                pipeline.add("a", deliver);
                pipeline.add("b", deliver);
                pipeline.add("throw", deliver);
                for (int i = 0; i < 20; ++i) pipeline.add("c", deliver);
                pipeline.finish();
            },
            std::runtime_error);
        // Only the blocks before the failing one are delivered, "A" then "B"; none of the later
        // "c" blocks are.
        EXPECT_EQ("AB", delivered) << threads << " threads";
    }
}

}  // namespace
}  // namespace ostrelvane::cli
