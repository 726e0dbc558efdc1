#include "CalendarDate.h"

#include <ctime>

namespace {

// Counted in eras of 400 years from 1 March of year 0, so that a leap day is the last day of
// its counting year and every era has the same 146,097 days.
constexpr std::int64_t DaysPerEra = 146097;
constexpr std::int64_t EraStartToUnixEpoch = 719468;

constexpr int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The number of the decimal digits text[first..first+count), or -1 when any is not a digit.
int DigitsAt(std::string_view text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        const int digit = Digit(text[i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::int64_t DayNumber(const CalendarDate& date) noexcept {
    const std::int64_t year = date.Year - (date.Month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = date.Month > 2 ? date.Month - 3 : date.Month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.Day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DaysPerEra + dayOfEra - EraStartToUnixEpoch;
}

CalendarDate DateOfDayNumber(std::int64_t days) noexcept {
    days += EraStartToUnixEpoch;
    const std::int64_t era = (days >= 0 ? days : days - (DaysPerEra - 1)) / DaysPerEra;
    const std::int64_t dayOfEra = days - era * DaysPerEra;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (DaysPerEra - 1)) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const auto month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::optional<CalendarDate> ParseIsoDate(std::string_view text) noexcept {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const CalendarDate date{DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2)};
    if (date.Year < 1 || !Exists(date)) {
        return std::nullopt;
    }
    return date;
}

std::optional<int> AgeOn(const CalendarDate& birth, const CalendarDate& day) noexcept {
    if (day < birth) {
        return std::nullopt;
    }
    // Comparing month and day as they stand puts the birthday of 29 February on 1 March in a
    // common year, where 28 February still comes before it.
    const bool birthdayCome =
        day.Month > birth.Month || (day.Month == birth.Month && day.Day >= birth.Day);
    return day.Year - birth.Year - (birthdayCome ? 0 : 1);
}

CalendarDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
