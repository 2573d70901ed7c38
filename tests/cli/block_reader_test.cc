/*
 * Tests that BlockReader returns a file descriptor's bytes in blocks that end only at line breaks
 * and never split a CR LF. A block stretches to hold a line longer than the block size, and a read
 * error is reported with the given name through status(). next() returns false once the input is
 * done or has failed.
 */
#include "cli/block_reader.h"

#include <gtest/gtest.h>

#include "tests/cli/run_program.h"
#include <unistd.h>

#include <cstdio>
#include <random>

namespace ostrelvane::cli {
namespace {

using ostrelvane::testing::temporaryFileWith;

TEST(BlockReader, BlocksAreWholeLinesAndGiveTheInputBack) {
    // A fixed seed makes the 400 random inputs the same on every run.
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        std::string input(random() % 300, 'x');
        // Only 'a', 'b', CR and LF, so CR LF pairs, lone CRs and empty lines are frequent.
        for (char& c : input) c = "ab\r\n"[random() % 4];
        const int fd = temporaryFileWith(input);
        // Block sizes from 1 to 16 are smaller than most inputs, so most inputs span many blocks.
        BlockReader reader(fd, "test", 1 + random() % 16);
        std::string_view block;
        std::string joined;
        while (reader.next(block)) {
            ASSERT_FALSE(block.empty());
            joined += block;
            if (joined.size() < input.size()) {
                // Only the last block may end inside a line, and a CR LF is never split.
                const char last = block.back();
                ASSERT_TRUE(last == '\n' || last == '\r') << "block '" << block << "'";
                ASSERT_FALSE(last == '\r' && input[joined.size()] == '\n');
            }
        }
        ::close(fd);
        ASSERT_TRUE(reader.status().ok());
        ASSERT_EQ(input, joined);
    }
}

TEST(BlockReader, ALineLongerThanABlockIsReadWhole) {
    const std::string input = std::string(100000, 'y') + "\nz";
    const int fd = temporaryFileWith(input);
    BlockReader reader(fd, "test", 64);
    std::string_view block;
    ASSERT_TRUE(reader.next(block));
    EXPECT_EQ(100001u, block.size());
    ASSERT_TRUE(reader.next(block));
    EXPECT_EQ("z", block);
    EXPECT_FALSE(reader.next(block));
    ::close(fd);
}

TEST(BlockReader, ReadErrorIsReportedWithTheName) {
    BlockReader reader(-1, "broken input", 16);
    std::string_view block;
    EXPECT_FALSE(reader.next(block));
    EXPECT_EQ("broken input: Bad file descriptor", reader.status().message());
}

}  // namespace
}  // namespace ostrelvane::cli
