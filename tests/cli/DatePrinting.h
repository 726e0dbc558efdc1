#pragma once
// Dates in failure messages as they are written on the command line.

#include "CalendarDate.h"

#include <iomanip>
#include <ostream>

inline void PrintTo(const CalendarDate& date, std::ostream* out) {
    *out << std::setfill('0') << std::setw(4) << date.Year << '-' << std::setw(2) << date.Month
         << '-' << std::setw(2) << date.Day;
}
