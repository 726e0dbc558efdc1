/*
 * Checks the calendar arithmetic behind dates and ages. Tables of cases drive ParseIsoDate and
 * AgeOn, while DayNumber and DateOfDayNumber are held against each other on a walk through
 * consecutive days, which NextDay makes without using either. The last test joins this to the
 * checker, turning the result of CheckCode into a CalendarDate.
 */
#include "CalendarDate.h"
#include "DatePrinting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct DateTextCase {
    const char* name;
    std::string text;
    std::optional<CalendarDate> expected;
};

// A text is refused with nullopt both for its shape and for a day that does not exist. The row
// with +023 has the right length and dashes, so it fails only if the sign is refused as part of
// the year.
const DateTextCase DateTextCases[] = {
    {"a plain day", "1976-05-03", CalendarDate{1976, 5, 3}},
    {"29 February of a year divisible by 400", "2000-02-29", CalendarDate{2000, 2, 29}},
    {"29 February of a year divisible by 4", "2024-02-29", CalendarDate{2024, 2, 29}},
    {"29 February 1900, a century, does not exist", "1900-02-29", std::nullopt},
    {"29 February 1800 does not exist", "1800-02-29", std::nullopt},
    {"29 February of a common year", "2023-02-29", std::nullopt},
    {"31 April", "2023-04-31", std::nullopt},
    {"30 April", "2023-04-30", CalendarDate{2023, 4, 30}},
    {"month 13", "2023-13-01", std::nullopt},
    {"month 00", "2023-00-10", std::nullopt},
    {"day 00", "2023-01-00", std::nullopt},
    {"year 0000", "0000-01-01", std::nullopt},
    {"first and last years", "0001-01-01", CalendarDate{1, 1, 1}},
    {"last day of year 9999", "9999-12-31", CalendarDate{9999, 12, 31}},
    {"one-digit month", "2023-1-01", std::nullopt},
    {"blank before", " 2023-01-01", std::nullopt},
    {"blank after", "2023-01-01 ", std::nullopt},
    {"slashes", "2023/01/01", std::nullopt},
    {"sign in the year", "+023-01-01", std::nullopt},
    {"day first", "01-01-2023", std::nullopt},
    {"empty", "", std::nullopt},
};

TEST(ParseIsoDate, TakesOnlyDaysOfTheCalendarWrittenYyyyMmDd) {
    for (const DateTextCase& c : DateTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseIsoDate(c.text), c.expected);
    }
}

// The day after date in the calendar, worked out month by month.
CalendarDate NextDay(CalendarDate date) {
    // DaysInMonth alone decides about leap days here: 28 February 2000 leads to the 29th, but 28
    // February 1900 to 1 March.
    if (date.Day < DaysInMonth(date.Year, date.Month)) {
        return {date.Year, date.Month, date.Day + 1};
    }
    if (date.Month < 12) {
        return {date.Year, date.Month + 1, 1};
    }
    return {date.Year + 1, 1, 1};
}

TEST(DayNumber, CountsEveryDayOfTheYearsCodesHoldOnceAndInOrder) {
    // Fixes the zero point. The walk below compares only with its own first number, so a shift
    // common to both functions would pass it.
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    // Starting a day before 1800 takes the walk over the turn into the first year, and day numbers
    // before 1970 are negative, so both signs are covered.
    CalendarDate date{1799, 12, 31};
    const std::int64_t first = DayNumber(date);
    std::int64_t days = 0;
    while (date < CalendarDate{2100, 1, 1}) {
        ASSERT_EQ(DateOfDayNumber(first + days), date);
        ASSERT_EQ(DayNumber(date), first + days);
        date = NextDay(date);
        ++days;
    }
    // 300 years of 365 days and the leap days of 1804 to 2096 but 1900, 2000 among them.
    EXPECT_EQ(DayNumber({2099, 12, 31}) - DayNumber({1800, 1, 1}) + 1, 300 * 365 + 73);
}

struct AgeCase {
    const char* name;
    CalendarDate birth;
    CalendarDate day;
    std::optional<int> age;
};

// A birthday on 29 February is not reached on the 28th: from 2000 to 28 February 2004 is 3 years,
// a day later 4. The row born on 1 March 2003 catches ages told by the day of the year, since that
// day and 29 February 2004 are both day 60.
const AgeCase AgeCases[] = {
    {"the day before the birthday", {1976, 5, 3}, {2026, 5, 2}, 49},
    {"on the birthday", {1976, 5, 3}, {2026, 5, 3}, 50},
    {"the day after the birthday", {1976, 5, 3}, {2026, 5, 4}, 50},
    {"a month before the birthday", {1976, 5, 3}, {2026, 4, 3}, 49},
    {"the day of birth", {1976, 5, 3}, {1976, 5, 3}, 0},
    {"the last day of the first year", {1976, 5, 3}, {1977, 5, 2}, 0},
    {"born on 29 February: 28 February of a common year", {2000, 2, 29}, {2001, 2, 28}, 0},
    {"born on 29 February: 1 March of a common year", {2000, 2, 29}, {2001, 3, 1}, 1},
    {"born on 29 February: 29 February of a leap year", {2000, 2, 29}, {2004, 2, 29}, 4},
    {"born on 29 February: 28 February of a leap year", {2000, 2, 29}, {2004, 2, 28}, 3},
    {"born on 1 March: 29 February of a leap year", {2003, 3, 1}, {2004, 2, 29}, 0},
    {"over two centuries", {1800, 1, 1}, {2099, 12, 31}, 299},
    {"birth one day later", {2026, 5, 4}, {2026, 5, 3}, std::nullopt},
    {"birth years later", {2099, 12, 31}, {2026, 1, 1}, std::nullopt},
};

TEST(AgeOn, CountsWholeYearsFromBirth) {
    for (const AgeCase& c : AgeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgeOn(c.birth, c.day), c.age);
    }
}

TEST(BirthDateOf, TakesTheChecksNumbers) {
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(BirthDateOf(CheckCode("37605030299")), (CalendarDate{1976, 5, 3}));
    EXPECT_EQ(BirthDateOf(CheckCode("50002290002")), (CalendarDate{2000, 2, 29}));
}

} // namespace
