#include "GenerateRun.h"

#include "CheckPool.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t LineLength = GeneratedCodeLength + 1;
constexpr std::size_t LinesPerBlock = 32768;

// A block of lines: the codes in places First to First + Count of the order.
struct GenerateJob {
    std::uint64_t First = 0;
    std::size_t Count = 0;
    std::vector<char> Lines = std::vector<char>(LineLength * LinesPerBlock);
};

void FillLines(const CodeGenerator& generator, GenerateJob& job) {
    generator.CodesAt(job.First, job.Count, job.Lines.data(), LineLength);
    for (std::size_t line = 0; line < job.Count; ++line) {
        job.Lines[line * LineLength + GeneratedCodeLength] = '\n';
    }
}

std::string_view Filled(const GenerateJob& job) {
    return {job.Lines.data(), job.Count * LineLength};
}

// Blocks made on other cores and written in their order by a thread of their own: the codes
// are the same as one thread makes. 0, or the errno of the write that failed.
int WriteOnThreads(const CodeGenerator& generator, std::uint64_t count, std::ostream& out,
                   std::size_t threads) {
    std::atomic<int> cause = 0;
    CheckPool<GenerateJob> pool(
        threads, [&generator](GenerateJob& job) { FillLines(generator, job); },
        [&cause, &out](GenerateJob& job) {
            if (cause == 0) {
                cause = WriteOut(out, Filled(job));
            }
        });
    for (std::uint64_t first = 0; first < count && cause == 0; first += LinesPerBlock) {
        std::unique_ptr<GenerateJob> job = pool.TakeSpare();
        if (job == nullptr) {
            job = std::make_unique<GenerateJob>();
        }
        job->First = first;
        job->Count =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - first, LinesPerBlock));
        pool.Submit(std::move(job));
    }
    pool.Drain();
    return cause;
}

} // namespace

CodeGenerator MakeGenerator(const GeneratePlan& plan) {
    return {plan.Filter, plan.Seed ? *plan.Seed : UnpredictableSeed()};
}

int WriteGeneratedCodes(const GeneratePlan& plan, std::ostream& out) {
    const CodeGenerator generator = MakeGenerator(plan);
    // A few blocks are written before threads would pay for themselves.
    if (plan.Count > 4 * LinesPerBlock) {
        if (const std::size_t threads = CheckThreadsWorthUsing(); threads > 0) {
            try {
                return WriteOnThreads(generator, plan.Count, out, threads);
            } catch (const std::system_error&) { // no threads to be had: made here alone
            }
        }
    }
    GenerateJob job;
    for (std::uint64_t first = 0; first < plan.Count; first += LinesPerBlock) {
        job.First = first;
        job.Count =
            static_cast<std::size_t>(std::min<std::uint64_t>(plan.Count - first, LinesPerBlock));
        FillLines(generator, job);
        if (const int cause = WriteOut(out, Filled(job)); cause != 0) {
            return cause;
        }
    }
    return 0;
}

void CheckGeneratedCodes(const GeneratePlan& plan, BatchCheck& batch) {
    CodeGenerator generator = MakeGenerator(plan);
    std::array<char, GeneratedCodeLength> code{};
    for (std::uint64_t i = 0; i < plan.Count && !batch.OutputFailed(); ++i) {
        generator.Next(code.data());
        batch.Check(std::string_view(code.data(), code.size()), false);
    }
}
