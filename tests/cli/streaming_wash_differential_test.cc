// The streaming and parallel way of washing (blocks of whole lines read from a file, washed on
// several threads, written in order) against the plain wash of the whole text, on random texts
// and scripts: byte-identical output and the same counts and lengths.

#include <gtest/gtest.h>

#include "tests/cli/run_program.h"
#include <unistd.h>

#include <cstdio>
#include <random>

#include "cli/block_reader.h"
#include "cli/parallel_pipeline.h"
#include "engine/wash.h"

namespace ostrelvane::cli {
namespace {

// Pipeline job that washes one block with its own BlockWasher and keeps the washed text, per-pair
// counts and line bytes for the delivery callback to read.
class WashBlock : public OrderedPipeline::Job {
public:
    WashBlock(const WashScript& script, std::shared_ptr<CostChooser> chooser)
        : washer(script, BlockWasher::Strategy::automatic, std::move(chooser)), counts(script.pairs().size()) {}
    void run(std::string_view block) override {
        // Output and counts are reset before each wash, so nothing from an earlier run of this job
        // carries into this block's delivery.
        washed.clear();
        std::fill(counts.begin(), counts.end(), 0);
        washer.wash(block, washed, counts);
        // Line bytes are taken from the unwashed block; their sum over all blocks is the old
        // length.
        lineBytes = countLineBytes(block);
    }
    BlockWasher washer;
    std::string washed;
    std::vector<std::uint64_t> counts;
    std::uint64_t lineBytes = 0;
};

using ostrelvane::testing::temporaryFileWith;

// Result of a streamed wash: the washed text joined in input order, counts summed over blocks, and
// the summed line bytes of the input.
struct Streamed {
    std::string text;
    std::vector<std::uint64_t> counts;
    std::uint64_t initialLength = 0;
};

// Writes input to a temporary file, reads it back through BlockReader with chunk as its size
// argument, washes the blocks in the pipeline and gathers the results.
Streamed washStreaming(const std::string& input, const WashScript& script, unsigned threads, std::size_t chunk) {
    const int fd = temporaryFileWith(input);
    Streamed result;
    result.counts.assign(script.pairs().size(), 0);
    {
        auto chooser = std::make_shared<CostChooser>();
        // Every job the pipeline makes refers to the same script and shares one chooser.
        OrderedPipeline pipeline(threads, [&] { return std::make_unique<WashBlock>(script, chooser); });
        BlockReader reader(fd, "input", chunk);
        std::string_view block;
        while (reader.next(block)) {
            // Deliveries arrive in input order, so appending each washed block rebuilds the whole
            // output, and counts add up pair by pair.
            pipeline.add(block, [&](OrderedPipeline::Job& job, std::string_view) {
                const auto& washed = static_cast<WashBlock&>(job);
                result.text += washed.washed;
                for (std::size_t p = 0; p < result.counts.size(); ++p) result.counts[p] += washed.counts[p];
                result.initialLength += washed.lineBytes;
            });
        }
        pipeline.finish();
    }
    ::close(fd);
    return result;
}

// Deterministic random sizes and words from a seeded mt19937, so a failing round can be replayed.
class Random {
public:
    explicit Random(unsigned seed) : random_(seed) {}
    std::string word(std::size_t maxLength, std::string_view alphabet) {
        std::string w(below(maxLength + 1), ' ');
        for (char& c : w) c = alphabet[below(alphabet.size())];
        return w;
    }
    // n must be nonzero; maxLength + 1 and a non-empty alphabet keep it so.
    std::size_t below(std::size_t n) { return random_() % n; }

private:
    std::mt19937 random_;
};

WashScript randomScript(Random& random, std::size_t maxPairs, std::string_view alphabet) {
    LineList lines;
    // Between 0 and 2 * maxPairs lines, e.g. 0 to 16 for 8 pairs. An odd count leaves a last line
    // without a replace line.
    for (std::size_t i = random.below(2 * maxPairs + 1); i > 0; --i) lines.add(random.word(4, alphabet));
    return WashScript::fromLines(lines);
}

TEST(StreamingWashDifferential, AgreesWithTheWholeTextWash) {
    // Texts of LF lines, so that the window's wash of a whole line list is the reference:
    // washed text, counts and both lengths.
    Random random(31);
    for (int round = 0; round < 40; ++round) {
        // Odd rounds use "abc", and even rounds also use 'd' and a blank.
        const std::string_view alphabet = round % 2 ? "abc" : "abcd ";
        // Every fourth round allows up to 40 pairs, the others up to 8.
        const WashScript script = randomScript(random, round % 4 == 0 ? 40 : 8, alphabet);
        LineList text;
        std::string input;
        for (std::size_t i = 2000 + random.below(20000); i > 0; --i) {
            const std::string line = random.word(40, alphabet);
            text.add(line);
            input += line + "\n";
        }
        NoProgress progress;
        const WashReport expected = washLines(script, text, progress);
        for (const unsigned threads : {1u, 2u, 4u}) {
            // The reader's size argument ranges from 1 to 65536, so both many small reads and a
            // few large ones are tried.
            const Streamed streamed = washStreaming(input, script, threads, 1 + random.below(64 << 10));
            // ASSERT_TRUE rather than ASSERT_EQ avoids printing texts of many kilobytes on
            // failure.
            ASSERT_TRUE(text.joined() == streamed.text) << "round " << round << ", " << threads << " threads";
            // The report is rebuilt from the streamed counts and line bytes, so its lengths can be
            // compared with the whole-text wash.
            const WashReport report = makeWashReport(script, streamed.counts, streamed.initialLength);
            for (std::size_t p = 0; p < script.pairs().size(); ++p) {
                ASSERT_EQ(expected.pairs[p].replaced, report.pairs[p].replaced) << "round " << round << " pair " << p;
            }
            ASSERT_EQ(expected.oldLength, report.oldLength);
            ASSERT_EQ(expected.newLength, report.newLength);
        }
    }
}

// Lines end in LF, CRLF or CR, so LineList cannot serve as the reference; instead one pairByPair
// wash of the whole input as a single block does.
TEST(StreamingWashDifferential, MixedLineEndsAgreeWithOneWashOfTheWholeText) {
    Random random(32);
    const std::string_view ends[] = {"\n", "\r\n", "\r"};
    for (int round = 0; round < 40; ++round) {
        const WashScript script = randomScript(random, 20, "ab\t");
        std::string input;
        for (std::size_t i = 1000 + random.below(10000); i > 0; --i) {
            input += random.word(30, "ab\t") + std::string(ends[random.below(3)]);
        }
        if (random.below(2)) input += random.word(30, "ab\t");  // a last line without an end
        BlockWasher whole(script, BlockWasher::Strategy::pairByPair);
        std::string expected;
        std::vector<std::uint64_t> counts(script.pairs().size(), 0);
        whole.wash(input, expected, counts);
        for (const unsigned threads : {1u, 3u}) {
            const Streamed streamed = washStreaming(input, script, threads, 1 + random.below(16 << 10));
            ASSERT_TRUE(expected == streamed.text) << "round " << round << ", " << threads << " threads";
            ASSERT_EQ(counts, streamed.counts) << "round " << round;
            // Whatever the block splits, the summed line bytes equal those of the whole input.
            ASSERT_EQ(countLineBytes(input), streamed.initialLength);
        }
    }
}

}  // namespace
}  // namespace ostrelvane::cli
