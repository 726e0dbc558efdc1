#include "GenerateOptions.h"
#include "DatePrinting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
    const char* name;
    std::string text;
    std::optional<std::uint64_t> value;
    std::string error;
};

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
        EXPECT_EQ(read.Error.empty(), c.sex.has_value());
    }
    EXPECT_EQ(ReadSex("--sex", "x").Error,
              "--sex: 'x' is none of Mees, Naine, male, female, m and n");
}

TEST(ReadDate, TellsAWrongFormFromADayThatDoesNotExist) {
    EXPECT_EQ(ReadDate("--on", "2026-12-21").Value, (CalendarDate{2026, 12, 21}));
    EXPECT_EQ(ReadDate("--on", "21.12.2026").Error,
              "--on: '21.12.2026' is not a date written YYYY-MM-DD");
    EXPECT_EQ(ReadDate("--on", "1900-02-29").Error, "--on: there is no such day as 1900-02-29");
}

GenerateArguments Generate(std::string count) {
    GenerateArguments arguments;
    arguments.Count = std::move(count);
    return arguments;
}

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

struct BadPlanCase {
    const char* name;
    GenerateArguments arguments;
    std::string error;
};

GenerateArguments With(std::optional<std::string> GenerateArguments::*field, std::string value,
                       std::string count = "1") {
    GenerateArguments arguments = Generate(std::move(count));
    arguments.*field = std::move(value);
    return arguments;
}

GenerateArguments Range(std::string from, std::string to) {
    GenerateArguments arguments = Generate("1");
    arguments.BornFrom = std::move(from);
    arguments.BornTo = std::move(to);
    return arguments;
}

GenerateArguments OneDay(std::string count, std::string sex) {
    GenerateArguments arguments = With(&GenerateArguments::Born, "2000-01-01", std::move(count));
    arguments.Sex = std::move(sex);
    return arguments;
}

const BadPlanCase BadPlanCases[] = {
    {"count not a number", Generate("many"), "--generate: 'many' is not a whole number"},
    {"negative count", Generate("-5"), "--generate: '-5' is not a whole number"},
    {"seed not a number", With(&GenerateArguments::Seed, "x"), "--seed: 'x' is not a whole number"},
    {"unknown sex", With(&GenerateArguments::Sex, "other"),
     "--sex: 'other' is none of Mees, Naine, male, female, m and n"},
    {"birth date of the wrong form", With(&GenerateArguments::Born, "2000-1-1"),
     "--born: '2000-1-1' is not a date written YYYY-MM-DD"},
    {"birth date that does not exist", With(&GenerateArguments::Born, "1900-02-29"),
     "--born: there is no such day as 1900-02-29"},
    {"first birth date that does not exist", With(&GenerateArguments::BornFrom, "2001-02-29"),
     "--born-from: there is no such day as 2001-02-29"},
    {"last birth date that does not exist", With(&GenerateArguments::BornTo, "2001-06-31"),
     "--born-to: there is no such day as 2001-06-31"},
    {"birth before the first century", With(&GenerateArguments::Born, "1799-12-31"),
     "--born: 1799-12-31 is before 1800-01-01, the earliest birth date that a code can hold"},
    {"first birth date after the last century", With(&GenerateArguments::BornFrom, "2100-01-01"),
     "--born-from: 2100-01-01 is after 2099-12-31, the latest birth date that a code can hold"},
    {"range ends before it starts", Range("2000-01-02", "2000-01-01"),
     "--born-to 2000-01-01 is before --born-from 2000-01-02"},
    {"more codes than one day and sex hold", OneDay("1001", "m"),
     "--generate 1001: the options allow only 1000 different codes"},
    {"more codes than one day holds", With(&GenerateArguments::Born, "2000-01-01", "2001"),
     "--generate 2001: the options allow only 2000 different codes"},
    {"more codes than all days hold", Generate("219146001"),
     "--generate 219146001: the options allow only 219146000 different codes"},
};

TEST(PlanGeneration, SaysWhatIsWrongWithABadValue) {
    for (const BadPlanCase& c : BadPlanCases) {
        SCOPED_TRACE(c.name);
        const OptionValue<GeneratePlan> plan = PlanGeneration(c.arguments);
        EXPECT_FALSE(plan.Value.has_value());
        EXPECT_EQ(plan.Error, c.error);
    }
}

TEST(PlanGeneration, AllowsEveryCodeOfAFilter) {
    EXPECT_TRUE(PlanGeneration(OneDay("1000", "Mees")).Value.has_value());
    EXPECT_TRUE(PlanGeneration(Generate("219146000")).Value.has_value());
    EXPECT_TRUE(PlanGeneration(Generate("0")).Value.has_value());
}

} // namespace
