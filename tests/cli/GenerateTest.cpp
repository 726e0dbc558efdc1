#include "CliTestSupport.h"
#include "DatePrinting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using nlohmann::json;

// Runs the tool, expects success with nothing on the error stream, and returns the codes line by
// line. The checks are EXPECT because ASSERT returns without a value and would not compile in a
// function that returns one.
std::vector<std::string> Generated(std::vector<std::string> args) {
    const RunResult result = RunCheck(args);
    EXPECT_EQ(result.Exit, ExitAllValid) << testing::PrintToString(result);
    EXPECT_EQ(result.Err, "");
    return SplitLines(result.Out);
}

CalendarDate Date(int year, int month, int day) {
    return {year, month, day};
}

// options go to the tool after --generate 1000. from and to are the first and last birth date that
// may then appear, both included.
struct FilterCase {
    const char* name;
    std::vector<std::string> options;
    CalendarDate from;
    CalendarDate to;
    std::string_view sex; // empty: either
};

const FilterCase FilterCases[] = {
    {"no filter", {}, Date(1800, 1, 1), Date(2099, 12, 31), ""},
    {"Mees", {"--sex", "Mees"}, Date(1800, 1, 1), Date(2099, 12, 31), Sexes::Male},
    {"naine", {"--sex", "naine"}, Date(1800, 1, 1), Date(2099, 12, 31), Sexes::Female},
    {"MALE", {"--sex", "MALE"}, Date(1800, 1, 1), Date(2099, 12, 31), Sexes::Male},
    {"female", {"--sex", "female"}, Date(1800, 1, 1), Date(2099, 12, 31), Sexes::Female},
    {"m", {"--sex", "m"}, Date(1800, 1, 1), Date(2099, 12, 31), Sexes::Male},
    {"N", {"--sex", "N"}, Date(1800, 1, 1), Date(2099, 12, 31), Sexes::Female},
    {"one day", {"--born", "2000-02-29"}, Date(2000, 2, 29), Date(2000, 2, 29), ""},
    {"the first day a code holds",
     {"--born", "1800-01-01"},
     Date(1800, 1, 1),
     Date(1800, 1, 1),
     ""},
    {"the last day a code holds",
     {"--born", "2099-12-31"},
     Date(2099, 12, 31),
     Date(2099, 12, 31),
     ""},
    {"from the last day on",
     {"--born-from", "2099-12-31"},
     Date(2099, 12, 31),
     Date(2099, 12, 31),
     ""},
    {"up to the first day", {"--born-to", "1800-01-01"}, Date(1800, 1, 1), Date(1800, 1, 1), ""},
    {"from a day on", {"--born-from", "2099-06-01"}, Date(2099, 6, 1), Date(2099, 12, 31), ""},
    {"up to a day", {"--born-to", "1800-03-01"}, Date(1800, 1, 1), Date(1800, 3, 1), ""},
    {"a range",
     {"--born-from", "1899-12-30", "--born-to", "1900-01-02"},
     Date(1899, 12, 30),
     Date(1900, 1, 2),
     ""},
    {"one day and a sex",
     {"--born", "1976-05-03", "--sex", "Mees"},
     Date(1976, 5, 3),
     Date(1976, 5, 3),
     Sexes::Male},
    {"a range, a sex and a seed",
     {"--born-from", "1900-02-01", "--born-to", "1900-03-31", "--sex", "n", "--seed", "3"},
     Date(1900, 2, 1),
     Date(1900, 3, 31),
     Sexes::Female},
};

TEST(Generate, EveryCodeIsValidAndFitsTheOptions) {
    for (const FilterCase& c : FilterCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--generate", "1000"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const std::vector<std::string> codes = Generated(args);
        ASSERT_EQ(codes.size(), 1000U);
        for (const std::string& code : codes) {
            const TCheckResult result = CheckCode(code);
            ASSERT_TRUE(result.IsValid) << code;
            EXPECT_GE(BirthDateOf(result), c.from) << code;
            EXPECT_LE(BirthDateOf(result), c.to) << code;
            if (!c.sex.empty()) {
                EXPECT_EQ(result.Sex, c.sex) << code;
            }
            EXPECT_NE(result.BirthDate, "29.02.1900");
        }
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
    }
}

// The same on every platform: this test runs under Wine too.
TEST(Generate, SeedGivesTheSameCodesEveryRun) {
    const std::vector<std::string> codes = Generated({"--generate", "4", "--seed", "7"});
    EXPECT_EQ(codes, (std::vector<std::string>{"58303120119", "40711274420", "28308235444",
                                               "31102210048"}));
    EXPECT_EQ(Generated({"--seed", "7", "--generate", "4", "--sex", "n"}),
              Generated({"--generate", "4", "--sex", "n", "--seed", "7"}));
    EXPECT_NE(Generated({"--generate", "4", "--seed", "8"}), codes);
}

// Month, day and serial: what two ranges of the same size would share if the seed alone chose
// the order.
std::vector<std::string> MonthDayAndSerial(const std::vector<std::string>& codes) {
    std::vector<std::string> parts;
    for (const std::string& code : codes) {
        parts.push_back(code.substr(3, 7));
    }
    return parts;
}

// The seed and the options together choose the order: two ranges of the same size, or the two
// sexes, give no order of the same days and serials with only the year or the sex moved.
TEST(Generate, SeedAndRangeTogetherChooseTheOrder) {
    const auto generated = [](const char* from, const char* to, const char* sex) {
        return MonthDayAndSerial(Generated({"--generate", "8", "--seed", "4", "--born-from", from,
                                            "--born-to", to, "--sex", sex}));
    };
    const std::vector<std::string> nineties = generated("1990-01-01", "1990-12-31", "m");
    EXPECT_NE(generated("2001-01-01", "2001-12-31", "m"), nineties);
    EXPECT_NE(generated("1990-01-01", "1990-12-31", "n"), nineties);
    EXPECT_EQ(generated("1990-01-01", "1990-12-31", "m"), nineties);
}

// Equal output would mean that a run without --seed falls back on a fixed one.
TEST(Generate, WithoutASeedEachRunDiffers) {
    EXPECT_NE(Generated({"--generate", "4"}), Generated({"--generate", "4"}));
}

// The day and sex hold 1000 codes, so 1000 different ones are the complete set. One more must be
// refused before the first line is written; otherwise a reader would get 1000 codes and only then
// the error.
TEST(Generate, EveryCodeOfADayAndSexOnceThenNoMore) {
    const std::vector<std::string> codes =
        Generated({"--generate", "1000", "--born", "2000-01-01", "--sex", "Naine"});
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 1000U);
    const RunResult more =
        RunCheck({"--generate", "1001", "--born", "2000-01-01", "--sex", "Naine"});
    EXPECT_EQ(more.Exit, ExitUsageOrIo);
    EXPECT_EQ(more.Out, "");
    EXPECT_EQ(more.Err,
              "tamsuvi-check: --generate 1001: the options allow only 1000 different codes\n");
}

// Asking for nothing is a success with empty output, not a usage error.
TEST(Generate, NoneAsked) {
    const RunResult result = RunCheck({"--generate", "0"});
    EXPECT_EQ(result.Exit, ExitAllValid);
    EXPECT_EQ(result.Out, "");
}

TEST(Generate, JsonRecordIsTheCheckersOwn) {
    const RunResult generated =
        RunCheck({"--generate", "50", "--seed", "7", "--json", "--on", "2026-12-21"});
    ASSERT_EQ(generated.Exit, ExitAllValid);
    const std::vector<std::string> records = SplitLines(generated.Out);
    ASSERT_EQ(records.size(), 50U);
    std::vector<std::string> codes;
    for (const std::string& record : records) {
        codes.push_back(json::parse(record).at("code"));
    }
    EXPECT_EQ(codes, Generated({"--generate", "50", "--seed", "7"}));
    // Past the first block of bare codes too.
    const RunResult many = RunCheck({"--generate", "9000", "--seed", "7", "--json"});
    std::vector<std::string> manyCodes;
    for (const std::string& record : SplitLines(many.Out)) {
        manyCodes.push_back(json::parse(record).at("code"));
    }
    EXPECT_TRUE(manyCodes == Generated({"--generate", "9000", "--seed", "7"}));
    std::vector<std::string> args{"--json", "--on", "2026-12-21"};
    args.insert(args.end(), codes.begin(), codes.end());
    EXPECT_EQ(generated.Out, RunCheck(args).Out);
    EXPECT_EQ(json::parse(records[0]).at("status"), "valid");
}

// Used by two tables that read message differently: BadValueCases holds the whole message after
// the "tamsuvi-check: " prefix, MisplacedCases only a part that must occur in it.
struct BadValueCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

const BadValueCase BadValueCases[] = {
    {"count not a number", {"--generate", "many"}, "--generate: 'many' is not a whole number"},
    {"negative count", {"--generate=-5"}, "--generate: '-5' is not a whole number"},
    {"count with a fraction", {"--generate", "2.5"}, "--generate: '2.5' is not a whole number"},
    {"count past 64 bits",
     {"--generate", "99999999999999999999"},
     "--generate: '99999999999999999999' is too large"},
    {"seed not a number", {"--generate", "1", "--seed", "x"}, "--seed: 'x' is not a whole number"},
    {"unknown sex",
     {"--generate", "1", "--sex", "f"},
     "--sex: 'f' is none of Mees, Naine, male, female, m and n"},
    {"birth date of the wrong form",
     {"--generate", "1", "--born", "03.05.1976"},
     "--born: '03.05.1976' is not a date written YYYY-MM-DD"},
    {"birth date that does not exist",
     {"--generate", "1", "--born", "1900-02-29"},
     "--born: there is no such day as 1900-02-29"},
    {"first birth date that does not exist",
     {"--generate", "1", "--born-from", "2001-02-29"},
     "--born-from: there is no such day as 2001-02-29"},
    {"last birth date that does not exist",
     {"--generate", "1", "--born-to", "2001-06-31"},
     "--born-to: there is no such day as 2001-06-31"},
    {"birth before the first century",
     {"--generate", "1", "--born", "1799-12-31"},
     "--born: 1799-12-31 is before 1800-01-01, the earliest birth date that a code can hold"},
    {"birth after the last century",
     {"--generate", "1", "--born-to", "2100-01-01"},
     "--born-to: 2100-01-01 is after 2099-12-31, the latest birth date that a code can hold"},
    {"one day after the last century",
     {"--generate", "1", "--born", "2100-01-01"},
     "--born: 2100-01-01 is after 2099-12-31, the latest birth date that a code can hold"},
    {"a first day before the first century",
     {"--generate", "1", "--born-from", "1799-12-31"},
     "--born-from: 1799-12-31 is before 1800-01-01, the earliest birth date that a code can "
     "hold"},
    {"range that ends before it starts",
     {"--generate", "1", "--born-from", "2000-01-02", "--born-to", "2000-01-01"},
     "--born-to 2000-01-01 is before --born-from 2000-01-02"},
    {"more codes than one day holds",
     {"--generate", "2001", "--born", "2000-01-01"},
     "--generate 2001: the options allow only 2000 different codes"},
    {"more codes than all days hold",
     {"--generate", "219146001"},
     "--generate 219146001: the options allow only 219146000 different codes"},
    {"age day of the wrong form",
     {"--json", "--on", "today", "x"},
     "--on: 'today' is not a date written YYYY-MM-DD"},
    {"age day that does not exist",
     {"--json", "--on", "2026-02-29", "x"},
     "--on: there is no such day as 2026-02-29"},
    {"a line feed in a value stays on one line",
     {"--generate", "1\n2"},
     "--generate: '1\\n2' is not a whole number"},
};

TEST(Generate, BadValueGetsOneLineAndStatusTwoBeforeAnyOutput) {
    for (const BadValueCase& c : BadValueCases) {
        SCOPED_TRACE(c.name);
        // A valid code waits on the input, so an empty output also shows that the tool did not go
        // on to check it after the bad value.
        const RunResult result = RunCheck(c.args, Man1976 + "\n");
        EXPECT_EQ(result.Exit, ExitUsageOrIo);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "tamsuvi-check: " + c.message + "\n");
    }
}

// Here each value is well formed, but the options do not fit together: one lacks the option it
// depends on, excludes another that is given, or has no value.
const BadValueCase MisplacedCases[] = {
    {"a filter without --generate", {"--sex", "Mees"}, "--sex requires --generate"},
    {"a seed without --generate", {"--seed", "7"}, "--seed requires --generate"},
    {"codes to check beside --generate", {"--generate", "1", Man1976}, "excludes"},
    {"one day and a range",
     {"--generate", "1", "--born", "2000-01-01", "--born-to", "2000-01-02"},
     "excludes"},
    {"an age day without JSON", {"--on", "2026-01-01", Man1976}, "--on requires --json"},
    {"no count", {"--generate"}, "--generate"},
};

TEST(Generate, MisplacedOptionIsAUsageError) {
    for (const BadValueCase& c : MisplacedCases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunCheck(c.args);
        EXPECT_EQ(result.Exit, ExitUsageOrIo);
        EXPECT_EQ(result.Out, "");
        // Searches for a fragment, so the wording round it may change without breaking the test.
        // The exit status is the same as for a bad value.
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err;
    }
}

} // namespace
