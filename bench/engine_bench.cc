// Throughput of the wash and the NMEA conversion, and the linearity of the wash on lines in
// which every byte matches (20 MB and ten times that should differ tenfold in time).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/nmea.h"
#include "engine/pair_washer.h"
#include "engine/wash.h"

namespace ostrelvane {
namespace {

// Times one PairWasher on one line. The untimed wash before the loop writes the reserved buffer
// once, so timed passes run on memory already in place. Each pass clears out and washes the same
// line again.
void washOneLine(benchmark::State& state, std::string line, const char* search, const char* replace) {
    const PairWasher washer(search, replace);
    std::string out;
    out.reserve(line.size() * 2);  // page faults of a growing buffer are not the wash's cost
    washer.wash(line, out);
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(washer.wash(line, out));
    }
    // Bytes counted are input bytes per pass, so rates for different line lengths compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

void BM_EveryByteReplaced(benchmark::State& state) {
    // Every byte of the line is an "a", so every position is a match.
    washOneLine(state, std::string(static_cast<size_t>(state.range(0)), 'a'), "a", "b");
}
// The arguments are line lengths in bytes: 20 MiB and 200 MiB.
BENCHMARK(BM_EveryByteReplaced)->Arg(20 << 20)->Arg(200 << 20)->Unit(benchmark::kMillisecond);

void BM_CollapsingDeletion(benchmark::State& state) {
    // "ab" deleted from a...ab...b: every removal makes the next occurrence, step by step.
    const size_t half = static_cast<size_t>(state.range(0)) / 2;
    // For 20 << 20 each half is 10 MiB; an odd length would lose one byte to the division.
    washOneLine(state, std::string(half, 'a') + std::string(half, 'b'), "ab", "");
}
BENCHMARK(BM_CollapsingDeletion)->Arg(20 << 20)->Arg(200 << 20)->Unit(benchmark::kMillisecond);

void BM_RunsCollapse(benchmark::State& state) {
    // Every position in a run of "a" starts a match of "aa".
    washOneLine(state, std::string(static_cast<size_t>(state.range(0)), 'a'), "aa", "a");
}
BENCHMARK(BM_RunsCollapse)->Arg(20 << 20)->Arg(200 << 20)->Unit(benchmark::kMillisecond);

std::string sourceLikeText(size_t bytes) {
    std::string text;
    // Names cycle through 997 numbers. The loop ends after the line that passes `bytes`, so the
    // text overshoots by less than one line.
    for (int i = 0; text.size() < bytes; ++i) {
        text += "static inline int compute_value_" + std::to_string(i % 997) +
                "(const struct buffer *buf, size_t length) { return buf->data[length - 1]; }\n";
    }
    return text;
}

void BM_WashSourceText(benchmark::State& state) {
    const std::string text = sourceLikeText(64 << 20);
    LineList scriptLines;
    // range(0) pairs, each renaming compute_value_<7i> to value_<7i>. For Arg(20) the names run up
    // to compute_value_133, and all of them are present in the text.
    for (int i = 0; i < state.range(0); ++i) {
        scriptLines.add("compute_value_" + std::to_string(i * 7));
        scriptLines.add("value_" + std::to_string(i * 7));
    }
    const WashScript script = WashScript::fromLines(scriptLines);
    std::vector<std::uint64_t> counts(script.pairs().size());
    std::string out;
    out.reserve(text.size() * 2);
    for (auto _ : state) {
        // A new washer each pass, so its setup is timed. counts is never reset and adds up over
        // the passes.
        BlockWasher washer(script);
        out.clear();
        for (size_t from = 0; from < text.size(); from += 1 << 20) {
            washer.wash(std::string_view(text).substr(from, 1 << 20), out, counts);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WashSourceText)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_NmeaBlock(benchmark::State& state) {
    std::string log;
    while (log.size() < (64 << 20)) log += "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*00\r\n";
    std::string out;
    out.reserve(log.size() * 2);
    for (auto _ : state) {
        out.clear();
        NmeaOutcome outcome;
        // A fresh outcome each pass keeps one pass's results out of the next.
        convertNmeaBlock(log, "$", out, outcome);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}
BENCHMARK(BM_NmeaBlock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelvane

BENCHMARK_MAIN();
