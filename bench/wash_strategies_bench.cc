// The two ways of washing a block, pair by pair and sparse, and the automatic choice between
// them, on source-like text with scripts of identifier renames: items that occur on most lines
// and items that occur rarely, few pairs and many.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/literal_set.h"
#include "engine/wash.h"

namespace ostrelvane {
namespace {

// Built once, on first call, and shared by every benchmark in this file. Each line has one of 4999
// names and one of seven index offsets, and lines repeat until the text passes 32 MiB.
const std::string& sourceText() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; t.size() < (32 << 20); ++i) {
            t += "static inline int compute_value_" + std::to_string(i % 4999) +
                 "(const struct buffer *buf, size_t length) { return buf->data[length - " + std::to_string(i % 7) +
                 "]; }\n";
        }
        return t;
    }();
    return text;
}

// pairs renames; with common items every one of them occurs on every line.
WashScript renames(int pairs, bool common) {
    static const char* const words[] = {"static", "inline", "const", "struct", "buffer", "length", "return", "data"};
    LineList lines;
    for (int i = 0; i < pairs; ++i) {
        // With common set, the first eight pairs rename words found on every line and the rest
        // rename compute_value_<7i>; without it, all pairs do. At 500 pairs the highest name is
        // compute_value_3493, below the 4999 names, so every item occurs in the text.
        const std::string search = common && i < 8 ? std::string(words[i]) : "compute_value_" + std::to_string(i * 7);
        lines.add(search);
        // The replacement keeps the search text and appends "_r".
        lines.add(search + "_r");
    }
    return WashScript::fromLines(lines);
}

void washText(benchmark::State& state, BlockWasher::Strategy strategy, bool common) {
    const std::string& text = sourceText();
    // range(0) is the pair count: 20 or 500.
    const WashScript script = renames(static_cast<int>(state.range(0)), common);
    // One count slot per pair, shared across all passes.
    std::vector<std::uint64_t> counts(script.pairs().size());
    std::string out;
    out.reserve(text.size() * 2);
    for (auto _ : state) {
        // Each strategy is named explicitly, so the same script and text are timed under every
        // choice. A new washer per pass puts its setup in the timing.
        BlockWasher washer(script, strategy);
        out.clear();
        // Text goes in as 1 MiB slices; substr clamps the last slice to what remains.
        for (size_t from = 0; from < text.size(); from += 1 << 20) {
            washer.wash(std::string_view(text).substr(from, 1 << 20), out, counts);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PairByPairRare(benchmark::State& s) { washText(s, BlockWasher::Strategy::pairByPair, false); }
void BM_SparseRare(benchmark::State& s) { washText(s, BlockWasher::Strategy::sparse, false); }
void BM_AutomaticRare(benchmark::State& s) { washText(s, BlockWasher::Strategy::automatic, false); }
void BM_PairByPairCommon(benchmark::State& s) { washText(s, BlockWasher::Strategy::pairByPair, true); }
void BM_SparseCommon(benchmark::State& s) { washText(s, BlockWasher::Strategy::sparse, true); }
void BM_AutomaticCommon(benchmark::State& s) { washText(s, BlockWasher::Strategy::automatic, true); }
BENCHMARK(BM_PairByPairRare)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseRare)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticRare)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairByPairCommon)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseCommon)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticCommon)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

// Times the literal matcher alone on the rare rename items, with no output built.
void BM_LiteralSetScan(benchmark::State& state) {
    const std::string& text = sourceText();
    std::vector<std::string> items;
    for (int i = 0; i < state.range(0); ++i) items.push_back("compute_value_" + std::to_string(i * 7));
    const LiteralSet set(items);
    for (auto _ : state) {
        std::size_t hits = 0;
        // The callback only counts, so the time is the scan plus one call per hit.
        set.scan(text, [&](std::size_t, std::uint32_t) { ++hits; });
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LiteralSetScan)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelvane

BENCHMARK_MAIN();
