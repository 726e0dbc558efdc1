/*
 * Completes each ten digits with their check digit and compares the decoded date and sex twice:
 * within CheckCode's whole result, and from DecodeBirthDate and DecodeSex called directly.
 */
#include "CheckerTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string_view firstTen;
    std::string_view birthDate;
    std::string_view sex;
};

// Digits 1 and 2 mean the 1800s, 3 and 4 the 1900s, 5 and 6 the 2000s; odd is Mees, even Naine.
const DecodeCase DecodeCases[] = {
    {"first digit 1", "1500315123", "15.03.1850", "Mees"},
    {"first digit 2", "2500315123", "15.03.1850", "Naine"},
    {"first digit 3", "3000101123", "01.01.1900", "Mees"},
    {"first digit 4", "4871105123", "05.11.1987", "Naine"},
    {"first digit 5", "5000229123", "29.02.2000", "Mees"},
    {"first digit 6", "6011209123", "09.12.2001", "Naine"},
    {"year 00 with the 1800s", "1000228123", "28.02.1800", "Mees"},
};

TEST(DecodeBirthDateAndSex, FollowTheFirstDigit) {
    for (const DecodeCase& c : DecodeCases) {
        SCOPED_TRACE(c.name);
        const std::string code = WithCheckDigit(c.firstTen);
        const TCheckResult expected{Verdicts::Valid, true, TRule::None, c.birthDate, c.sex};
        EXPECT_EQ(CheckCode(code), expected);
        EXPECT_EQ(DecodeBirthDate(code), c.birthDate);
        EXPECT_EQ(DecodeSex(code), c.sex);
    }
}

TEST(DecodeBirthDateAndSex, GiveNothingWithoutACentury) {
    EXPECT_EQ(DecodeBirthDate("97605030299"), "");
    EXPECT_EQ(DecodeSex("97605030299"), "");
    // The first digit is good here, but the text ends before the day.
    EXPECT_EQ(DecodeBirthDate("3760"), "");
}

} // namespace
