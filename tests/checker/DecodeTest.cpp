/*
 * Completes ten known characters with their check digit and expects the same date and sex from
 * every route: CheckCode, TryCheckCodeByPieces and the two Decode functions. The rows cover first
 * digits 1 to 6, where each pair of digits shares a century and odd means "Mees", even "Naine".
 */
#include "CheckerTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string_view firstTen;
    std::string_view birthDate;
    std::string_view sex;
    int year;
    int month;
    int day;
};

const DecodeCase DecodeCases[] = {
    {"first digit 1", "1500315123", "15.03.1850", "Mees", 1850, 3, 15},
    {"first digit 2", "2500315123", "15.03.1850", "Naine", 1850, 3, 15},
    {"first digit 3", "3000101123", "01.01.1900", "Mees", 1900, 1, 1},
    {"first digit 4", "4871105123", "05.11.1987", "Naine", 1987, 11, 5},
    {"first digit 5", "5000229123", "29.02.2000", "Mees", 2000, 2, 29},
    {"first digit 6", "6011209123", "09.12.2001", "Naine", 2001, 12, 9},
    {"year 00 with the 1800s", "1000228123", "28.02.1800", "Mees", 1800, 2, 28},
    {"the last day a code can hold", "6991231123", "31.12.2099", "Naine", 2099, 12, 31},
};

TEST(DecodeBirthDateAndSex, FollowTheFirstDigit) {
    for (const DecodeCase& c : DecodeCases) {
        SCOPED_TRACE(c.name);
        const std::string code = WithCheckDigit(c.firstTen);
        // Whole results are compared, so the numeric year, month and day must agree with the
        // date's text as well.
        const TCheckResult expected{Verdicts::Valid, true,   TRule::None, c.birthDate,
                                    c.sex,           c.year, c.month,     c.day};
        EXPECT_EQ(CheckCode(code), expected);
        EXPECT_EQ(TryCheckCodeByPieces(code).Result, expected);
        EXPECT_EQ(DecodeBirthDate(code), c.birthDate);
        EXPECT_EQ(DecodeSex(code), c.sex);
    }
}

// A first digit of 9 stands for no century, so neither function has an answer, and both return
// empty text instead of raising an error. "3760" does have a century but ends before its month and
// day are complete.
TEST(DecodeBirthDateAndSex, GiveNothingWithoutACentury) {
    EXPECT_EQ(DecodeBirthDate("97605030299"), "");
    EXPECT_EQ(DecodeSex("97605030299"), "");
    EXPECT_EQ(DecodeBirthDate("3760"), "");
}

} // namespace
