#include "CodeGenerator.h"
#include "Checker.h"
#include "DatePrinting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Built(const CalendarDate& birth, bool male, unsigned serial) {
    // BuildCode gets a bare pointer, so the string must have its full length beforehand. A '?'
    // left in the result would show a place that was not written.
    std::string code(GeneratedCodeLength, '?');
    BuildCode(birth, male, serial, code.data());
    return code;
}

struct BuildCase {
    const char* name;
    CalendarDate birth;
    bool male;
    unsigned serial;
    std::string code;
};

// The check digits: a first remainder below 10, a second remainder, and a second remainder of
// 10 that becomes 0.
const BuildCase BuildCases[] = {
    {"first remainder stands", {1850, 3, 15}, true, 123, "15003151238"},
    {"second remainder", {1850, 3, 15}, true, 22, "15003150228"},
    {"second remainder of 10 gives 0", {1850, 3, 15}, true, 113, "15003151130"},
    {"a woman of the 1800s", {1850, 3, 15}, false, 123, "25003151239"},
    {"a man of the 1900s", {1976, 5, 3}, true, 29, "37605030299"},
    {"a woman of the 1900s", {1987, 11, 5}, false, 123, "48711051234"},
    {"a man of the 2000s", {2001, 12, 9}, true, 0, "50112090008"},
    {"a woman of the 2000s", {2000, 2, 29}, false, 999, "60002299990"},
    {"the first day", {1800, 1, 1}, true, 0, "10001010002"},
    {"the last day", {2099, 12, 31}, false, 999, "69912319998"},
};

// The first digit joins century and sex: 1 and 2 for the 1800s, 3 and 4 for the 1900s, 5 and 6 for
// the 2000s, odd for men. A man born on 1850-03-15 with serial 123 gives 1, 500315, 123 and the
// check digit 8.
TEST(BuildCode, PutsCenturyAndSexDateSerialAndCheckDigit) {
    for (const BuildCase& c : BuildCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Built(c.birth, c.male, c.serial), c.code);
        EXPECT_TRUE(CheckCode(c.code).IsValid) << c.code;
    }
}

struct FilterCase {
    const char* name;
    CodeFilter filter;
    std::uint64_t count;
};

constexpr CalendarDate Day2000{2000, 1, 1};

// A day holds 1000 serials for each sex, so count is days times 1000, doubled when both sexes are
// allowed. The whole range has 109573 days, hence 219146000 codes; 1976 is a leap year, hence
// 366000 for women alone. Both ends of a range belong to it.
const FilterCase FilterCases[] = {
    {"no filter", {}, 219146000},
    {"men", {EarliestBirth, LatestBirth, SexChoice::Male}, 109573000},
    {"women", {EarliestBirth, LatestBirth, SexChoice::Female}, 109573000},
    {"one day", {Day2000, Day2000, SexChoice::Any}, 2000},
    {"one day, men", {Day2000, Day2000, SexChoice::Male}, 1000},
    {"one day, women", {Day2000, Day2000, SexChoice::Female}, 1000},
    {"from a day on", {{2099, 12, 30}, LatestBirth, SexChoice::Any}, 4000},
    {"up to a day", {EarliestBirth, {1800, 1, 2}, SexChoice::Any}, 4000},
    {"over the turn of a century", {{1899, 12, 31}, {1900, 1, 1}, SexChoice::Female}, 2000},
    {"February 1800 has no 29th", {{1800, 2, 28}, {1800, 3, 1}, SexChoice::Any}, 4000},
    {"February 1900 has no 29th", {{1900, 2, 28}, {1900, 3, 1}, SexChoice::Male}, 2000},
    {"February 2000 has a 29th", {{2000, 2, 28}, {2000, 3, 1}, SexChoice::Any}, 6000},
    {"a year, women", {{1976, 1, 1}, {1976, 12, 31}, SexChoice::Female}, 366000},
};

// Draws every code a small filter allows, and 3000 of a large one.
TEST(CodeGenerator, EveryCodeIsValidAndFitsTheFilterOnce) {
    for (const FilterCase& c : FilterCases) {
        SCOPED_TRACE(c.name);
        CodeGenerator generator(c.filter, 7);
        ASSERT_EQ(generator.Count(), c.count);
        ASSERT_EQ(CountCodes(c.filter), c.count);
        std::set<std::string> seen;
        std::set<std::string> dates;
        for (std::uint64_t i = 0; i < std::min<std::uint64_t>(c.count, 3000); ++i) {
            std::string code(GeneratedCodeLength, '?');
            generator.Next(code.data());
            const TCheckResult result = CheckCode(code);
            ASSERT_TRUE(result.IsValid) << code;
            const CalendarDate birth = BirthDateOf(result);
            EXPECT_GE(birth, c.filter.BornFrom) << code;
            EXPECT_LE(birth, c.filter.BornTo) << code;
            if (c.filter.Sex != SexChoice::Any) {
                EXPECT_EQ(result.Sex, c.filter.Sex == SexChoice::Male ? "Mees" : "Naine");
            }
            EXPECT_TRUE(seen.insert(code).second) << code << " again";
            dates.insert(std::string(result.BirthDate));
        }
        if (c.count <= 3000) {
            const auto days = c.count / (SerialsPerDay * (c.filter.Sex == SexChoice::Any ? 2 : 1));
            EXPECT_EQ(dates.size(), days);
        }
    }
}

// Every day of each range, both sexes and the serials at their ends, against the date worked
// out from the day's number: the generator finds a day's year from a table of the range's
// years, and the last days of a year are where a guess from its length goes wrong.
TEST(CodeGenerator, EachCellNamesTheCodeOfItsDay) {
    for (const FilterCase& c : FilterCases) {
        SCOPED_TRACE(c.name);
        const CodeGenerator generator(c.filter, 7);
        const std::uint64_t sexes = c.filter.Sex == SexChoice::Any ? 2 : 1;
        const std::int64_t first = DayNumber(c.filter.BornFrom);
        const std::int64_t days = DayNumber(c.filter.BornTo) - first + 1;
        for (std::int64_t day = 0; day < days; ++day) {
            const CalendarDate birth = DateOfDayNumber(first + day);
            for (std::uint64_t sex = 0; sex < sexes; ++sex) {
                const bool male =
                    c.filter.Sex == SexChoice::Any ? sex == 0 : c.filter.Sex == SexChoice::Male;
                for (const unsigned serial : {0U, 1U, 998U, 999U}) {
                    const std::uint64_t cell =
                        (static_cast<std::uint64_t>(day) * sexes + sex) * SerialsPerDay + serial;
                    std::string code(GeneratedCodeLength, '?');
                    generator.CodeOfCell(cell, code.data());
                    ASSERT_EQ(code, Built(birth, male, serial)) << "cell " << cell;
                }
            }
        }
    }
}

// Made many at a time, the codes are those made one by one, over the edges of the batches in
// which the places are drawn.
TEST(CodeGenerator, CodesMadeTogetherAreThoseMadeOneByOne) {
    constexpr std::size_t Count = 700;
    for (const FilterCase& c : FilterCases) {
        SCOPED_TRACE(c.name);
        CodeGenerator generator(c.filter, 11);
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(c.count, Count));
        std::string together(count * GeneratedCodeLength, '?');
        generator.CodesAt(0, count, together.data(), GeneratedCodeLength);
        for (std::size_t i = 0; i < count; ++i) {
            std::string code(GeneratedCodeLength, '?');
            generator.Next(code.data());
            ASSERT_EQ(together.substr(i * GeneratedCodeLength, GeneratedCodeLength), code)
                << "place " << i;
        }
        std::string late(GeneratedCodeLength, '?');
        std::string alone(GeneratedCodeLength, '?');
        generator.CodesAt(c.count - 1, 1, late.data(), GeneratedCodeLength);
        generator.CodeAt(c.count - 1, alone.data());
        EXPECT_EQ(late, alone);
    }
}

// Sexes half and half, and the three centuries (of 100 years each, but the 1800s and 1900s
// with 24 leap days and the 2000s with 25) about a third each.
TEST(CodeGenerator, SpreadsSexesAndDatesEvenly) {
    constexpr int Drawn = 60000;
    // The fixed seed makes the draw repeatable, so the tolerances below cannot fail by chance from
    // one run to the next.
    CodeGenerator generator({}, 20261221);
    int men = 0;
    std::vector<int> perCentury(3);
    for (int i = 0; i < Drawn; ++i) {
        std::string code(GeneratedCodeLength, '?');
        generator.Next(code.data());
        const int first = code[0] - '0';
        men += first % 2;
        // First digits 1 and 2 fall into slot 0, 3 and 4 into slot 1, 5 and 6 into slot 2.
        ++perCentury[static_cast<std::size_t>((first - 1) / 2)];
    }
    // About 30000 men and 20000 codes per century are expected, each within 600.
    EXPECT_NEAR(men, Drawn / 2, Drawn / 100);
    for (const int count : perCentury) {
        EXPECT_NEAR(count, Drawn / 3, Drawn / 100) << testing::PrintToString(perCentury);
    }
}

// The same on every platform: these codes are also checked under Wine.
TEST(CodeGenerator, CodesOfASeedArePinned) {
    CodeGenerator generator({}, 7);
    std::vector<std::string> codes;
    for (int i = 0; i < 4; ++i) {
        std::string code(GeneratedCodeLength, '?');
        generator.Next(code.data());
        codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"58303120119", "40711274420", "28308235444",
                                               "31102210048"}));
}

} // namespace
