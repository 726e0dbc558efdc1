// Codes generated per second, a million a run, as `tamsuvi-check --generate N` makes them
// before writing them. Run: build/release/bench/generator_bench
#include "CodeGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t CodesPerRun = 1000000;

// In blocks of lines, as the tool makes them.
constexpr std::size_t CodesPerBlock = 32768;

void GenerateMillion(benchmark::State& state, const CodeFilter& filter) {
    std::vector<char> lines(CodesPerBlock * (GeneratedCodeLength + 1));
    std::uint64_t seed = 7;
    for (auto _ : state) {
        CodeGenerator generator(filter, seed++);
        for (std::uint64_t first = 0; first < CodesPerRun; first += CodesPerBlock) {
            const auto count = static_cast<std::size_t>(
                std::min<std::uint64_t>(CodesPerRun - first, CodesPerBlock));
            generator.CodesAt(first, count, lines.data(), GeneratedCodeLength + 1);
            benchmark::DoNotOptimize(lines.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(CodesPerRun));
}

void BM_GenerateEveryDate(benchmark::State& state) {
    GenerateMillion(state, {});
}
BENCHMARK(BM_GenerateEveryDate)->Unit(benchmark::kMillisecond);

// Three years of women hold 1,096,000 codes, just over half of the next power of two: the draw
// then passes about twice per code through the shuffle, as often as it ever does.
void BM_GenerateOneYearOfWomen(benchmark::State& state) {
    GenerateMillion(state, {{1976, 1, 1}, {1978, 12, 31}, SexChoice::Female});
}
BENCHMARK(BM_GenerateOneYearOfWomen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
