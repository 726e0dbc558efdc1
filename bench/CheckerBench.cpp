// Checks per second over a mixed set: about half valid codes, the rest spread over every kind of
// failure. Run: build/release/bench/checker_bench
#include "Checker.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string WithCheckDigit(std::string firstTen) {
    return firstTen + static_cast<char>('0' + ComputeCheckDigit(firstTen));
}

// Random valid codes: every century, month and day, random serial digits.
std::string RandomValidCode(std::mt19937& random) {
    for (;;) {
        std::string code;
        code += static_cast<char>('1' + random() % 6);
        for (int i = 0; i < 9; ++i) {
            code += static_cast<char>('0' + random() % 10);
        }
        code[3] = static_cast<char>('0' + random() % 2);
        code[5] = static_cast<char>('0' + random() % 3);
        code = WithCheckDigit(code);
        if (CheckCode(code).IsValid) {
            return code;
        }
    }
}

const std::vector<std::string> Failures = {
    "3760503029",  // too short
    "",            // too short, empty
    "97605030299", // first digit
    "37625030299", // fourth digit
    "37613030299", // month
    "37605400299", // sixth digit
    "37605320299", // day
    "37604310299", // 30-day month
    "30402300299", // leap February
    "37502290299", // common February
    "37605030298", // check digit
    "49403136520", // check digit
};

std::vector<std::string> MixedSet(bool withConversionErrors) {
    std::mt19937 random(20261220);
    std::vector<std::string> codes;
    std::vector<std::string> failures = Failures;
    if (withConversionErrors) {
        failures.insert(failures.end(), {"a7605030299", "3ab05030299", "3760503029x"});
    }
    for (int i = 0; i < 4096; ++i) {
        codes.push_back(i % 2 == 0 ? RandomValidCode(random)
                                   : failures[random() % failures.size()]);
    }
    return codes;
}

// Each iteration checks the whole set, so the harness's own cost per iteration is spread thin.
void BM_CheckCode(benchmark::State& state) {
    const std::vector<std::string> codes = MixedSet(false);
    for (auto _ : state) {
        for (const std::string& code : codes) {
            TCheckResult result = CheckCode(code);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}
BENCHMARK(BM_CheckCode);

// The batch path, which reports conversion errors without throwing.
void BM_TryCheckCodeWithConversionErrors(benchmark::State& state) {
    const std::vector<std::string> codes = MixedSet(true);
    for (auto _ : state) {
        for (const std::string& code : codes) {
            TCheckAttempt attempt = TryCheckCode(code);
            benchmark::DoNotOptimize(attempt);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}
BENCHMARK(BM_TryCheckCodeWithConversionErrors);

} // namespace

BENCHMARK_MAIN();
