/*
 * Tests how the text of the generating options becomes typed values and then a plan.
 * ReadWholeNumber, ReadSex and ReadDate each return an OptionValue, which carries either a value
 * or an error that names the option. PlanGeneration takes the raw texts together and returns the
 * count, the filter and the seed. The tests go from single values to whole plans, and last to the
 * largest counts that a filter allows.
 */
#include "GenerateOptions.h"
#include "DatePrinting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// value and error exclude each other: a number that is read comes with an empty error, and a
// refused text with nullopt and the full message.
struct NumberCase {
    const char* name;
    std::string text;
    std::optional<std::uint64_t> value;
    std::string error;
};

// The largest value is 2 to the power of 64 less 1. One more still consists of digits, so it is
// called too large and not malformed. Signs and blanks are refused even where the rest is a
// number.
const NumberCase NumberCases[] = {
    {"zero", "0", 0, ""},
    {"digits", "100000", 100000, ""},
    {"leading zeros", "007", 7, ""},
    {"the largest", "18446744073709551615", std::numeric_limits<std::uint64_t>::max(), ""},
    {"one past the largest", "18446744073709551616", std::nullopt,
     "--generate: '18446744073709551616' is too large"},
    {"negative", "-1", std::nullopt, "--generate: '-1' is not a whole number"},
    {"plus sign", "+1", std::nullopt, "--generate: '+1' is not a whole number"},
    {"fraction", "1.5", std::nullopt, "--generate: '1.5' is not a whole number"},
    {"exponent", "1e6", std::nullopt, "--generate: '1e6' is not a whole number"},
    {"blank after", "10 ", std::nullopt, "--generate: '10 ' is not a whole number"},
    {"word", "ten", std::nullopt, "--generate: 'ten' is not a whole number"},
    {"empty", "", std::nullopt, "--generate: '' is not a whole number"},
};

TEST(ReadWholeNumber, TakesDecimalDigitsWithin64Bits) {
    for (const NumberCase& c : NumberCases) {
        SCOPED_TRACE(c.name);
        const OptionValue<std::uint64_t> read = ReadWholeNumber("--generate", c.text);
        EXPECT_EQ(read.Value, c.value);
        EXPECT_EQ(read.Error, c.error);
    }
}

struct SexCase {
    std::string text;
    std::optional<SexChoice> sex;
};

// Case does not matter, but blanks are not trimmed. The short forms are m and n; f is refused
// although female is accepted.
const SexCase SexCases[] = {
    {"Mees", SexChoice::Male},    {"mees", SexChoice::Male},     {"MEES", SexChoice::Male},
    {"male", SexChoice::Male},    {"Male", SexChoice::Male},     {"m", SexChoice::Male},
    {"M", SexChoice::Male},       {"Naine", SexChoice::Female},  {"naine", SexChoice::Female},
    {"NAINE", SexChoice::Female}, {"female", SexChoice::Female}, {"FeMale", SexChoice::Female},
    {"n", SexChoice::Female},     {"N", SexChoice::Female},      {"f", std::nullopt},
    {"mehed", std::nullopt},      {" m", std::nullopt},          {"", std::nullopt},
};

TEST(ReadSex, TakesTheWordsOfBothLanguagesInAnyCase) {
    for (const SexCase& c : SexCases) {
        SCOPED_TRACE(c.text);
        const OptionValue<SexChoice> read = ReadSex("--sex", c.text);
        EXPECT_EQ(read.Value, c.sex);
        // A refusal must come with a message, and a value without one.
        EXPECT_EQ(read.Error.empty(), c.sex.has_value());
    }
    EXPECT_EQ(ReadSex("--sex", "x").Error,
              "--sex: 'x' is none of Mees, Naine, male, female, m and n");
}

// 21.12.2026 is a real day in the wrong form, while 1900-02-29 has the right form but names no
// day, as 1900 was not a leap year. The two messages tell the user which of them to mend.
TEST(ReadDate, TellsAWrongFormFromADayThatDoesNotExist) {
    EXPECT_EQ(ReadDate("--on", "2026-12-21").Value, (CalendarDate{2026, 12, 21}));
    EXPECT_EQ(ReadDate("--on", "21.12.2026").Error,
              "--on: '21.12.2026' is not a date written YYYY-MM-DD");
    EXPECT_EQ(ReadDate("--on", "1900-02-29").Error, "--on: there is no such day as 1900-02-29");
}

// Sets the count alone, so the other arguments keep their defaults and count as not given.
GenerateArguments Generate(std::string count) {
    GenerateArguments arguments;
    arguments.Count = std::move(count);
    return arguments;
}

// Without options the filter spans the whole range and both sexes, and the seed stays empty
// instead of becoming 0. Born sets both ends of the range to one day, whereas BornFrom or BornTo
// alone leaves the other end at its limit.
TEST(PlanGeneration, TakesEveryFilterAloneAndTogether) {
    const GeneratePlan bare = *PlanGeneration(Generate("5")).Value;
    EXPECT_EQ(bare.Count, 5U);
    EXPECT_EQ(bare.Filter.BornFrom, EarliestBirth);
    EXPECT_EQ(bare.Filter.BornTo, LatestBirth);
    EXPECT_EQ(bare.Filter.Sex, SexChoice::Any);
    EXPECT_EQ(bare.Seed, std::nullopt);

    GenerateArguments all = Generate("1000");
    all.Sex = "Naine";
    all.BornFrom = "1999-12-31";
    all.BornTo = "2000-01-02";
    all.Seed = "7";
    const GeneratePlan plan = *PlanGeneration(all).Value;
    EXPECT_EQ(plan.Filter.BornFrom, (CalendarDate{1999, 12, 31}));
    EXPECT_EQ(plan.Filter.BornTo, (CalendarDate{2000, 1, 2}));
    EXPECT_EQ(plan.Filter.Sex, SexChoice::Female);
    EXPECT_EQ(plan.Seed, 7U);

    GenerateArguments born = Generate("1");
    born.Born = "2000-02-29";
    const GeneratePlan oneDay = *PlanGeneration(born).Value;
    EXPECT_EQ(oneDay.Filter.BornFrom, (CalendarDate{2000, 2, 29}));
    EXPECT_EQ(oneDay.Filter.BornTo, (CalendarDate{2000, 2, 29}));

    GenerateArguments from = Generate("1");
    from.BornFrom = "2099-01-01";
    EXPECT_EQ(PlanGeneration(from).Value->Filter.BornTo, LatestBirth);
    GenerateArguments to = Generate("1");
    to.BornTo = "1800-12-31";
    EXPECT_EQ(PlanGeneration(to).Value->Filter.BornFrom, EarliestBirth);
}

// One day and one sex hold 1000 codes, the smallest set a filter can be narrowed to.
GenerateArguments OneDay(std::string count, std::string sex) {
    GenerateArguments arguments = Generate(std::move(count));
    arguments.Born = "2000-01-01";
    arguments.Sex = std::move(sex);
    return arguments;
}

// The tool's own tests hold every refusal with its message.
TEST(PlanGeneration, AllowsEveryCodeOfAFilter) {
    EXPECT_TRUE(PlanGeneration(OneDay("1000", "Mees")).Value.has_value());
    EXPECT_TRUE(PlanGeneration(Generate("219146000")).Value.has_value());
    EXPECT_TRUE(PlanGeneration(Generate("0")).Value.has_value());
}

} // namespace
