/*
 * Turns the text of command-line options into checked values, and a set of generating options into
 * one plan. Each reader returns either a value or a finished error line that opens with the
 * option's name. PlanGeneration runs the readers in a fixed order, stops at the first bad value,
 * and only then compares the values with each other: the range's order first, then the number of
 * codes it allows. Nothing here prints or keeps state between calls.
 */
#include "GenerateOptions.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string Named(std::string_view option, std::string_view problem) {
    return std::string(option) + ": " + std::string(problem);
}

// Checks the shape alone, so 2023-99-99 passes here and is left to ParseIsoDate. The sizes are
// compared first because std::equal reads as many characters of text as Form has.
bool IsIsoDateForm(std::string_view text) {
    constexpr std::string_view Form = "dddd-dd-dd";
    return text.size() == Form.size() &&
           std::equal(Form.begin(), Form.end(), text.begin(), [](char form, char c) {
               return form == 'd' ? c >= '0' && c <= '9' : c == form;
           });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only text is folded, so lower must already be in lower case or it can never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char c, char l) { return AsciiLower(c) == l; });
}

struct SexWord {
    std::string_view Lower;
    SexChoice Sex;
};

// Whole words only, with no prefixes: "f" or "mal" is refused.
constexpr std::array<SexWord, 6> SexWords{{{"mees", SexChoice::Male},
                                           {"male", SexChoice::Male},
                                           {"m", SexChoice::Male},
                                           {"naine", SexChoice::Female},
                                           {"female", SexChoice::Female},
                                           {"n", SexChoice::Female}}};

// A birth date option: a date, and one that a code can hold.
OptionValue<CalendarDate> ReadBirthDate(std::string_view option, std::string_view text) {
    // When ReadDate fails, Value is empty, both range checks are passed over and its own error is
    // returned.
    OptionValue<CalendarDate> date = ReadDate(option, text);
    if (date.Value && *date.Value < EarliestBirth) {
        return {std::nullopt,
                Named(option, std::string(text) + " is before 1800-01-01, the earliest birth "
                                                  "date that a code can hold")};
    }
    if (date.Value && *date.Value > LatestBirth) {
        return {std::nullopt,
                Named(option, std::string(text) + " is after 2099-12-31, the latest birth date "
                                                  "that a code can hold")};
    }
    return date;
}

// Reads an option's text into into when it was given; false, with error set, for a bad value.
template <typename T, typename Read>
bool ReadGiven(const std::optional<std::string>& text, std::string_view option, Read read, T& into,
               std::string& error) {
    // An option not given leaves into as it was, so the plan's defaults stand.
    if (!text) {
        return true;
    }
    OptionValue<T> value = read(option, *text);
    if (!value.Value) {
        error = std::move(value.Error);
        return false;
    }
    into = *value.Value;
    return true;
}

} // namespace

OptionValue<std::uint64_t> ReadWholeNumber(std::string_view option, std::string_view text) {
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    const std::string notNumber = Named(option, Quoted(text) + " is not a whole number");
    // Without this, the loop would not run and an empty text would read as 0.
    if (text.empty()) {
        return {std::nullopt, notNumber};
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return {std::nullopt, notNumber};
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap silently. With value
        // 1844674407370955161, a digit 5 gives exactly the largest number and passes; for a digit
        // 6 the bound drops to 1844674407370955160 and the text is refused.
        if (value > (Largest - digit) / 10) {
            return {std::nullopt, Named(option, Quoted(text) + " is too large")};
        }
        value = value * 10 + digit;
    }
    return {value, {}};
}

OptionValue<CalendarDate> ReadDate(std::string_view option, std::string_view text) {
    if (!IsIsoDateForm(text)) {
        return {std::nullopt, Named(option, Quoted(text) + " is not a date written YYYY-MM-DD")};
    }
    if (const std::optional<CalendarDate> date = ParseIsoDate(text)) {
        return {date, {}};
    }
    return {std::nullopt, Named(option, "there is no such day as " + std::string(text))};
}

OptionValue<SexChoice> ReadSex(std::string_view option, std::string_view text) {
    for (const SexWord& word : SexWords) {
        if (EqualsIgnoringCase(text, word.Lower)) {
            return {word.Sex, {}};
        }
    }
    return {std::nullopt,
            Named(option, Quoted(text) + " is none of Mees, Naine, male, female, m and n")};
}

OptionValue<GeneratePlan> PlanGeneration(const GenerateArguments& arguments) {
    GeneratePlan plan;
    std::string error;
    CodeFilter& filter = plan.Filter;
    std::uint64_t seed = 0;
    // The order matters: --born sets both ends of the range, and --born-from or --born-to, read
    // later, replaces its own end. The && chain stops at the first failure, so error holds that
    // one's message.
    const bool read =
        ReadGiven(std::optional(arguments.Count), "--generate", ReadWholeNumber, plan.Count,
                  error) &&
        ReadGiven(arguments.Sex, "--sex", ReadSex, filter.Sex, error) &&
        ReadGiven(arguments.Born, "--born", ReadBirthDate, filter.BornFrom, error) &&
        ReadGiven(arguments.Born, "--born", ReadBirthDate, filter.BornTo, error) &&
        ReadGiven(arguments.BornFrom, "--born-from", ReadBirthDate, filter.BornFrom, error) &&
        ReadGiven(arguments.BornTo, "--born-to", ReadBirthDate, filter.BornTo, error) &&
        ReadGiven(arguments.Seed, "--seed", ReadWholeNumber, seed, error);
    if (!read) {
        return {std::nullopt, error};
    }
    // Must come before CountCodes, which casts the day difference to unsigned: a range ending two
    // days before its start would wrap to a huge count.
    if (filter.BornTo < filter.BornFrom) {
        return {std::nullopt, "--born-to " + arguments.BornTo.value_or("") +
                                  " is before --born-from " + arguments.BornFrom.value_or("")};
    }
    // One birth date with one sex allows 1000 codes, so a count of 1001 is refused there, while
    // both sexes allow 2000.
    if (const std::uint64_t allowed = CountCodes(filter); plan.Count > allowed) {
        return {std::nullopt, "--generate " + std::to_string(plan.Count) +
                                  ": the options allow only " + std::to_string(allowed) +
                                  " different codes"};
    }
    // Set only when given, so that --seed 0 stays different from no seed.
    if (arguments.Seed) {
        plan.Seed = seed;
    }
    return {plan, {}};
}
