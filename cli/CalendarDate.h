#pragma once
// Dates of the real Gregorian calendar for generating codes and working out ages: 29 February
// exists only in years divisible by 4 that are not centuries, or are centuries divisible by 400.
// The calendar itself is <chrono>'s; what it lacks is here: reading a date's text, and ages.

#include "Checker.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

struct CalendarDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;

    // Later dates have larger keys. (A defaulted <=> would do, but clang-tidy 14 misreads it.)
    constexpr int Key() const { return (Year * 100 + Month) * 100 + Day; }

    friend constexpr bool operator==(const CalendarDate& a, const CalendarDate& b) {
        return a.Key() == b.Key();
    }
    friend constexpr bool operator<(const CalendarDate& a, const CalendarDate& b) {
        return a.Key() < b.Key();
    }
    friend constexpr bool operator>(const CalendarDate& a, const CalendarDate& b) { return b < a; }
    friend constexpr bool operator<=(const CalendarDate& a, const CalendarDate& b) {
        return !(b < a);
    }
    friend constexpr bool operator>=(const CalendarDate& a, const CalendarDate& b) {
        return !(a < b);
    }
};

// The same day in <chrono>'s calendar, for a date whose fields are within the calendar's ranges
// (a year of at most five digits, month 1 to 12, day 1 to 31).
constexpr std::chrono::year_month_day ChronoDate(const CalendarDate& date) {
    return {std::chrono::year(date.Year), std::chrono::month(static_cast<unsigned>(date.Month)),
            std::chrono::day(static_cast<unsigned>(date.Day))};
}

// The days of month (1 to 12) in year.
constexpr int DaysInMonth(int year, int month) {
    const std::chrono::year_month_day_last last(
        std::chrono::year(year),
        std::chrono::month_day_last(std::chrono::month(static_cast<unsigned>(month))));
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// Any fields at all: the calendar's types hold only their own ranges, which are checked first.
constexpr bool Exists(const CalendarDate& date) {
    return date.Year >= static_cast<int>(std::chrono::year::min()) &&
           date.Year <= static_cast<int>(std::chrono::year::max()) && date.Month >= 1 &&
           date.Month <= 12 && date.Day >= 1 && date.Day <= 31 && ChronoDate(date).ok();
}

// Days from 1970-01-01, negative before it; consecutive dates give consecutive numbers.
std::int64_t DayNumber(const CalendarDate& date) noexcept;

// The date of a day number.
CalendarDate DateOfDayNumber(std::int64_t days) noexcept;

// A date written YYYY-MM-DD, four, two and two digits, that exists in the calendar (years 0001
// to 9999); nothing else, no blanks around it.
std::optional<CalendarDate> ParseIsoDate(std::string_view text) noexcept;

// The birth date of a valid code, as the check gives it.
constexpr CalendarDate BirthDateOf(const TCheckResult& result) noexcept {
    return {result.BirthYear, result.BirthMonth, result.BirthDay};
}

// Whole years from birth to day: one more on each birthday, which for someone born on
// 29 February comes on 1 March in a common year. None when birth is after day.
std::optional<int> AgeOn(const CalendarDate& birth, const CalendarDate& day) noexcept;

// The local date of this machine now.
CalendarDate LocalToday();
