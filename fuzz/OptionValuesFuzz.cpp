// The values of tamsuvi-check's options for generating codes, ages and compact input, on any
// bytes: a value read is exactly what its text says, and every code a plan that reads gives is
// valid and fits the plan. The input is the option texts one a line: count, sex, first and last
// birth date, seed, then a code to compact.
#include "Checker.h"
#include "CodeGenerator.h"
#include "CompactCode.h"
#include "GenerateOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Gives six fields whatever the input, so callers may index 0 to 5 unchecked: "5\nMees" gives "5",
// "Mees" and four empty ones. Anything after the sixth line is dropped.
std::vector<std::string> Fields(std::string_view data) {
    std::vector<std::string> fields;
    while (fields.size() < 6) {
        const std::size_t end = std::min(data.find('\n'), data.size());
        fields.emplace_back(data.substr(0, end));
        // Without a line end, end is already the size, and end + 1 would step past the data.
        data.remove_prefix(std::min(end + 1, data.size()));
    }
    return fields;
}

void FuzzNumber(std::string_view text) {
    const OptionValue<std::uint64_t> read = ReadWholeNumber("--generate", text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first other character without an error, reading "12a" as 12, so the
    // digits are tested apart. Its error still matters for overflow: 18446744073709551616 is all
    // digits but must be refused.
    const bool digitsAlone = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    Require(read.Value.has_value() == (digitsAlone && error == std::errc()));
    Require(!read.Value || *read.Value == value);
    Require(read.Value.has_value() != !read.Error.empty());
}

void FuzzDate(std::string_view text) {
    const OptionValue<CalendarDate> read = ReadDate("--on", text);
    Require(read.Value.has_value() != !read.Error.empty());
    if (!read.Value) {
        return;
    }
    const CalendarDate date = *read.Value;
    char written[16];
    std::snprintf(written, sizeof written, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    // Writing the date back must give the same text, so a looser form such as 2024-2-9 may not be
    // read.
    Require(text == written);
    Require(DateOfDayNumber(DayNumber(date)) == date);
}

void FuzzCompact(std::string_view code) {
    std::string buffer;
    const std::string_view compact = CompactCode(code, buffer);
    Require(compact.find_first_of(" \t-.") == std::string_view::npos);
    // What is left is the code's own bytes in their order.
    std::size_t at = 0;
    for (const char c : compact) {
        // Each search starts after the last match, so a repeated character needs a byte of its own
        // and a changed order fails.
        at = code.find(c, at);
        Require(at != std::string_view::npos);
        ++at;
    }
}

void FuzzPlan(const std::vector<std::string>& fields) {
    GenerateArguments arguments;
    arguments.Count = fields[0];
    // An empty line stands for an option not given. Born stays unset, since the command line does
    // not allow it beside BornFrom or BornTo.
    const auto given = [](const std::string& field) {
        return field.empty() ? std::nullopt : std::optional<std::string>(field);
    };
    arguments.Sex = given(fields[1]);
    arguments.BornFrom = given(fields[2]);
    arguments.BornTo = given(fields[3]);
    arguments.Seed = given(fields[4]);
    const OptionValue<GeneratePlan> plan = PlanGeneration(arguments);
    Require(plan.Value.has_value() != !plan.Error.empty());
    if (!plan.Value) {
        return;
    }
    const CodeFilter& filter = plan.Value->Filter;
    // The codes of one run all differ, so a plan may not ask for more than the filter allows.
    Require(plan.Value->Count <= CountCodes(filter));
    // A fixed seed when none is given keeps the run repeatable, so a failing input fails again.
    CodeGenerator generator(filter, plan.Value->Seed.value_or(0));
    // A place the generator left unwritten stays "?", which is no digit, and the code then fails
    // the check.
    std::string code(GeneratedCodeLength, '?');
    // Only the first 20 codes are tried, as a plan's count may be far too large for one fuzzing
    // step.
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(plan.Value->Count, 20); ++i) {
        generator.Next(code.data());
        const TCheckResult result = CheckCode(code);
        Require(result.IsValid);
        const CalendarDate birth = BirthDateOf(result);
        // Both bounds are inclusive: a birth on the first or the last day fits.
        Require(!(birth < filter.BornFrom) && !(filter.BornTo < birth));
        Require(filter.Sex == SexChoice::Any ||
                result.Sex == (filter.Sex == SexChoice::Male ? Sexes::Male : Sexes::Female));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields =
        Fields(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzNumber(fields[0]);
    FuzzNumber(fields[4]);
    FuzzDate(fields[2]);
    FuzzDate(fields[3]);
    FuzzCompact(fields[5]);
    FuzzPlan(fields);
    return 0;
}
