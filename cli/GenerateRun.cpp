#include "GenerateRun.h"

#include <array>
#include <cerrno>
#include <ostream>
#include <string_view>

namespace {

constexpr std::size_t LineLength = GeneratedCodeLength + 1;
constexpr std::size_t LinesPerBlock = 8192;

bool WriteBlock(std::ostream& out, const char* block, std::size_t size) {
    errno = 0;
    out.write(block, static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

} // namespace

CodeGenerator MakeGenerator(const GeneratePlan& plan) {
    return {plan.Filter, plan.Seed ? *plan.Seed : UnpredictableSeed()};
}

bool WriteGeneratedCodes(const GeneratePlan& plan, std::ostream& out) {
    CodeGenerator generator = MakeGenerator(plan);
    std::array<char, LineLength * LinesPerBlock> block{};
    std::uint64_t left = plan.Count;
    while (left > 0) {
        const std::size_t lines = left < LinesPerBlock ? static_cast<std::size_t>(left) : LinesPerBlock;
        for (std::size_t line = 0; line < lines; ++line) {
            char* at = block.data() + line * LineLength;
            generator.Next(at);
            at[GeneratedCodeLength] = '\n';
        }
        if (!WriteBlock(out, block.data(), lines * LineLength)) {
            return false;
        }
        left -= lines;
    }
    errno = 0;
    return static_cast<bool>(out.flush());
}

void CheckGeneratedCodes(const GeneratePlan& plan, BatchCheck& batch) {
    CodeGenerator generator = MakeGenerator(plan);
    std::array<char, GeneratedCodeLength> code{};
    for (std::uint64_t i = 0; i < plan.Count; ++i) {
        generator.Next(code.data());
        batch.Check(std::string_view(code.data(), code.size()), false);
    }
}
