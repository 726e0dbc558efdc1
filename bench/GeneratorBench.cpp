// Codes generated per second, a million a run, as `tamsuvi-check --generate N` makes them
// before writing them. Run: build/release/bench/generator_bench
#include "CodeGenerator.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr std::int64_t CodesPerRun = 1000000;

void GenerateMillion(benchmark::State& state, const CodeFilter& filter) {
    std::array<char, GeneratedCodeLength> code{};
    std::uint64_t seed = 7;
    for (auto _ : state) {
        CodeGenerator generator(filter, seed++);
        for (std::int64_t i = 0; i < CodesPerRun; ++i) {
            generator.Next(code.data());
            benchmark::DoNotOptimize(code);
        }
    }
    state.SetItemsProcessed(state.iterations() * CodesPerRun);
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
