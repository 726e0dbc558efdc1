/*
 * Checks codes against two tables: RuleCases for those that must come back with a verdict,
 * ErrorCases for those with a piece that cannot be read as a number, where CheckCode raises an
 * error instead. The rows pin the order of the checks as well as the checks themselves, since some
 * codes break a second rule or hold a letter that must go unreported. Further tests compare a
 * whole result, the verdict texts and the way length is counted.
 */
#include "CheckerTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct VerdictCase {
    const char* name;
    // Owned text, because Passing returns a temporary string that a view here would outlive.
    std::string code;
    std::string_view verdict;
};

// A code whose first ten characters pass every rule, completed with its right check digit.
std::string Passing(std::string_view firstTen) {
    // For 3760430029 the digit is 1, which gives 37604300291. The table calls this while it is
    // being initialised, outside any test, so a non-digit among the ten would raise an error that
    // nothing catches and end the program.
    return WithCheckDigit(firstTen);
}

// Where a code breaks more than one rule, the row expects the first one checked: month 99 fails on
// its fourth digit, 9, before the month is judged. 37613030299 also ends in a wrong digit, since
// its first ten call for 3, yet only the month is reported.
const VerdictCase RuleCases[] = {
    {"empty text", "", Verdicts::TooShort},
    {"ten characters", "3760503029", Verdicts::TooShort},
    {"ten non-digits are still too short", "abcdefghij", Verdicts::TooShort},
    {"first digit 0", "07605030299", Verdicts::FirstDigit},
    {"first digit 7", "77605030299", Verdicts::FirstDigit},
    {"first digit 9", "97605030299", Verdicts::FirstDigit},
    {"fourth digit 2", "37625030299", Verdicts::FourthDigit},
    {"month 99 meets the fourth-digit rule", "37699030299", Verdicts::FourthDigit},
    {"month 00", "37600030299", Verdicts::Month},
    {"month 13", "37613030299", Verdicts::Month},
    {"month 19", "37619030299", Verdicts::Month},
    {"sixth digit 4", "37605400299", Verdicts::SixthDigit},
    {"day 99 meets the sixth-digit rule", "37605990299", Verdicts::SixthDigit},
    {"day 00", "37605000299", Verdicts::Day31},
    {"day 32", "37605320299", Verdicts::Day31},
    {"day 39", "37605390299", Verdicts::Day31},
    {"April 31", "37604310299", Verdicts::Day30},
    {"June 31", "37606310299", Verdicts::Day30},
    {"September 31", "37609310299", Verdicts::Day30},
    {"November 31", "37611310299", Verdicts::Day30},
    {"February 29 in a common year", "37502290299", Verdicts::Day28},
    {"February 30 in a leap year", "30402300299", Verdicts::Day29},
    {"February 31 in a leap year", "30402310299", Verdicts::Day29},
    {"February 30 in a common year", "30302300299", Verdicts::Day28},
    {"29 February 1900 never existed", "30002290299", Verdicts::Day28},
    {"29 February 1800 never existed", "20002290299", Verdicts::Day28},
    {"wrong check digit", "37605030298", Verdicts::CheckDigit},
    {"a rule fails before a letter is read", "37625a30299", Verdicts::FourthDigit},
    {"blank year pair read as 5, February 29", "3 502290299", Verdicts::Day28},
    {"minus year pair read as -4 makes 1896 a leap year", "3-402300299", Verdicts::Day29},
    // A date rule that fails whatever the year is decided before the year pair is read.
    {"April 31 before a year pair of letters", "3ab04310000", Verdicts::Day30},
    {"April 31 before a year pair outside ASCII", "3ää04310000", Verdicts::Day30},
    {"day 32 before a year pair of letters", "3ab05320000", Verdicts::Day31},
    {"day 00 before a year pair of letters", "3ab05000000", Verdicts::Day31},
    {"valid", "37605030299", Verdicts::Valid},
    {"day 30 in a 30-day month", Passing("3760430029"), Verdicts::Valid},
    {"day 31 in a 31-day month", Passing("3761231029"), Verdicts::Valid},
    {"29 February 2000", Passing("5000229029"), Verdicts::Valid},
    {"29 February 1996", Passing("3960229029"), Verdicts::Valid},
    {"29 February 2004", Passing("5040229029"), Verdicts::Valid},
    {"a longer text is checked on its first eleven", "376050302991234", Verdicts::Valid},
};

TEST(CheckCode, GivesTheFirstBrokenRulesVerdict) {
    for (const VerdictCase& c : RuleCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.code);
        // An error raised here would end the whole test and leave the later rows unchecked, so
        // codes that do not convert belong in ErrorCases.
        const TCheckResult result = CheckCode(c.code);
        EXPECT_EQ(result.Verdict, c.verdict);
        EXPECT_EQ(result.IsValid, c.verdict == Verdicts::Valid);
        if (result.IsValid) {
            // The numbers are the date's text: dd.mm.yyyy.
            const std::string date(result.BirthDate);
            EXPECT_EQ(result.BirthDay, std::stoi(date.substr(0, 2)));
            EXPECT_EQ(result.BirthMonth, std::stoi(date.substr(3, 2)));
            EXPECT_EQ(result.BirthYear, std::stoi(date.substr(6, 4)));
        } else {
            // A rejected code gives no partial result: 37605030298 has a good date and fails only
            // on its last digit, yet its date and sex must be empty.
            EXPECT_EQ(result.BirthDate, "");
            EXPECT_EQ(result.Sex, "");
            EXPECT_EQ(result.BirthYear, 0);
            EXPECT_EQ(result.BirthMonth, 0);
            EXPECT_EQ(result.BirthDay, 0);
        }
    }
}

// The tables tell rules apart by the verdict's text, so two equal texts would hide a wrong rule.
// The list is kept by hand: a new verdict must be added to it.
TEST(CheckCode, EveryMessageIsDistinct) {
    const std::string_view all[] = {
        Verdicts::TooShort,   Verdicts::FirstDigit, Verdicts::FourthDigit, Verdicts::Month,
        Verdicts::SixthDigit, Verdicts::Day31,      Verdicts::Day30,       Verdicts::Day29,
        Verdicts::Day28,      Verdicts::CheckDigit, Verdicts::Valid};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        for (std::size_t j = i + 1; j < std::size(all); ++j) {
            EXPECT_NE(all[i], all[j]);
        }
    }
}

TEST(CheckCode, AcceptsTheValidCodeWithItsDateAndSex) {
    // The values go in by position, and the last three are year, month and day, the reverse of the
    // order in the date's text.
    const TCheckResult expected{Verdicts::Valid, true, TRule::None, "03.05.1976",
                                "Mees",          1976, 5,           3};
    EXPECT_EQ(CheckCode("37605030299"), expected);
    // The date is built anew each time, never appended to.
    EXPECT_EQ(CheckCode("37605030299"), expected);
}

struct ErrorCase {
    const char* name;
    std::string code;
    std::string_view piece;
};

// The piece is what the failing step tried to read: one character, or two for a month, day or
// year. The pair " 5" converts to 5 and 28 February 1905 passes, so the blank is named later and
// alone; "7 " does not convert and is named whole. The stray byte and NUL literals are split
// because the digits after them would otherwise join the escape.
const ErrorCase ErrorCases[] = {
    {"letter at position 1", "a7605030299", "a"},
    {"letter at position 4 after a good first digit", "376a5030299", "a"},
    {"letter at position 5 breaks the month pair", "3760a030299", "0a"},
    {"letter at position 6", "37605a30299", "a"},
    {"letter at position 7 breaks the day pair", "376050a0299", "0a"},
    {"two letters in the year pair, any month", "3ab05030299", "ab"},
    {"two letters in the year pair, February", "3ab02280299", "ab"},
    {"non-digit year pair after a 30-day month", "3ab04300299", "ab"},
    {"non-digit year pair after day 31 of a 31-day month", "3ab05310000", "ab"},
    {"non-digit year pair after February 29, which the year decides", "3ab02290000", "ab"},
    {"non-digit year pair after February 30, whose rule the year names", "3ab02300000", "ab"},
    {"year pair outside ASCII after February 30", "3ää02300000", "ää"},
    {"digit and blank in the year pair", "37 05030299", "7 "},
    {"blank year pair passes the rules, then the blank is named", "3 502280299", " "},
    {"plus year pair is named by its sign", "3+502280299", "+"},
    {"hex year pair is named by its prefix", "3$F05030299", "$"},
    {"letter at position 8", "3760503a299", "a"},
    {"letters at 9 and 11 name the one at 9", "37605030a9b", "a"},
    {"letter at position 11 alone", "3760503029b", "b"},
    {"non-ASCII character is named whole", "3760503ä299", "ä"},
    {"non-ASCII first character", "ö7605030299", "ö"},
    {"stray byte",
     "3760503\xff"
     "299",
     "\xff"},
    {"NUL byte",
     std::string("3760503\0"
                 "299",
                 11),
     std::string_view("\0", 1)},
};

TEST(CheckCode, NamesThePieceThatDoesNotConvert) {
    for (const ErrorCase& c : ErrorCases) {
        SCOPED_TRACE(c.name);
        // ConversionError returns "(no error)" when nothing is raised, so a code that is wrongly
        // accepted fails here too.
        EXPECT_EQ(ConversionError([&] { CheckCode(c.code); }), NotAnInteger(c.piece));
        const TCheckAttempt attempt = TryCheckCode(c.code);
        EXPECT_FALSE(attempt.Converted);
        EXPECT_EQ(attempt.BadPiece, c.piece);
    }
}

// The letter ä takes two bytes in UTF-8. Counted in bytes, the first code would be long enough and
// raise an error for its ä instead of giving a verdict.
TEST(CheckCode, CountsCharactersNotBytes) {
    // Ten characters, eleven bytes: still too short.
    EXPECT_EQ(CheckCode("ä760503029").Verdict, Verdicts::TooShort);
    // Eleven characters of which one is two bytes: long enough, and the letter is named.
    EXPECT_EQ(ConversionError([] { CheckCode("3760503029ä"); }), NotAnInteger("ä"));
}

} // namespace
