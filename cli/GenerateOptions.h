#pragma once
// The values of the options for generating codes and for ages, read exactly: a bad value gets
// one line that says what is wrong with it, before anything is written.

#include "CalendarDate.h"
#include "CodeGenerator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A value read from an option, or the line that says why it could not be read (without the
// program's name, and naming the value as it was given).
template <typename T> struct OptionValue {
    std::optional<T> Value;
    std::string Error; // set when Value is not
};

// Decimal digits alone, within 64 bits: no sign, no blanks, no exponent.
OptionValue<std::uint64_t> ReadWholeNumber(std::string_view option, std::string_view text);

// A day of the calendar written YYYY-MM-DD.
OptionValue<CalendarDate> ReadDate(std::string_view option, std::string_view text);

// Mees or Naine, male or female, m or n, in any case.
OptionValue<SexChoice> ReadSex(std::string_view option, std::string_view text);

// The generating options as given; an option not given is empty.
struct GenerateArguments {
    std::string Count;
    std::optional<std::string> Sex;
    std::optional<std::string> Born;
    std::optional<std::string> BornFrom;
    std::optional<std::string> BornTo;
    std::optional<std::string> Seed;
};

struct GeneratePlan {
    std::uint64_t Count = 0;
    CodeFilter Filter;
    std::optional<std::uint64_t> Seed; // none: a different order each run
};

// The plan the arguments ask for, or why there is none: a bad value, a range that ends before
// it starts, a birth date no code can hold, or more codes than the filter allows.
OptionValue<GeneratePlan> PlanGeneration(const GenerateArguments& arguments);
