#include "GenerateRun.h"

#include <array>
#include <string_view>

namespace {

constexpr std::size_t LineLength = GeneratedCodeLength + 1;
constexpr std::size_t LinesPerBlock = 8192;

} // namespace

CodeGenerator MakeGenerator(const GeneratePlan& plan) {
    return {plan.Filter, plan.Seed ? *plan.Seed : UnpredictableSeed()};
}

int WriteGeneratedCodes(const GeneratePlan& plan, std::ostream& out) {
    CodeGenerator generator = MakeGenerator(plan);
    std::array<char, LineLength * LinesPerBlock> block{};
    std::uint64_t left = plan.Count;
    while (left > 0) {
        const std::size_t lines =
            left < LinesPerBlock ? static_cast<std::size_t>(left) : LinesPerBlock;
        for (std::size_t line = 0; line < lines; ++line) {
            char* at = block.data() + line * LineLength;
            generator.Next(at);
            at[GeneratedCodeLength] = '\n';
        }
        if (const int cause = WriteOut(out, std::string_view(block.data(), lines * LineLength));
            cause != 0) {
            return cause;
        }
        left -= lines;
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
