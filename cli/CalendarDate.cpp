#include "CalendarDate.h"

#include <ctime>

namespace {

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
    return std::chrono::sys_days(ChronoDate(date)).time_since_epoch().count();
}

CalendarDate DateOfDayNumber(std::int64_t days) noexcept {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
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
    const auto monthDay = [](const CalendarDate& date) {
        const std::chrono::year_month_day chrono = ChronoDate(date);
        return std::chrono::month_day(chrono.month(), chrono.day());
    };
    const bool birthdayCome = monthDay(day) >= monthDay(birth);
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
