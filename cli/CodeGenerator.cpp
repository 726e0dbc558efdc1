#include "CodeGenerator.h"

#include "Checker.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

// The first digit for a man born in a century; a woman's is one more.
char MaleFirstDigit(int year) {
    return year < 1900 ? '1' : year < 2000 ? '3' : '5';
}

void PutTwoDigits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// The seed of the order: the run's seed with the range and the sex stirred in, so that two
// ranges of the same size get orders of their own, not one order with the years moved.
std::uint64_t OrderSeed(std::uint64_t seed, const CodeFilter& filter) {
    const std::uint64_t parts[] = {static_cast<std::uint64_t>(DayNumber(filter.BornFrom)),
                                   static_cast<std::uint64_t>(DayNumber(filter.BornTo)),
                                   static_cast<std::uint64_t>(filter.Sex)};
    for (const std::uint64_t part : parts) {
        seed = SplitMix64(seed ^ part).Next();
    }
    return seed;
}

// A part of a code, its digits and their share of the check digit's sums.
template <std::size_t Size> struct CodePart {
    std::array<char, Size> Digits{};
    TCheckSums Sums;
};

template <std::size_t Size>
CodePart<Size> MakePart(std::array<char, Size> digits, std::size_t position) {
    return {digits, CheckSumsOfDigits(std::string_view(digits.data(), Size), position)};
}

constexpr std::size_t DaysInLongestYear = 366;
constexpr std::size_t MonthDayPosition = 3;
constexpr std::size_t SerialPosition = 7;

// The parts of a code that are the same for every range, made once: the month and day, "MMDD",
// of each day of a common and of a leap year, counted from 0 on 1 January, and each serial.
struct CodeParts {
    std::array<std::array<CodePart<4>, DaysInLongestYear>, 2> MonthDays{};
    std::array<CodePart<3>, SerialsPerDay> Serials{};
};

const CodeParts& SharedParts() {
    static const CodeParts parts = [] {
        CodeParts made;
        for (const bool leap : {false, true}) {
            std::size_t dayOfYear = 0;
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= MonthLength(month, leap); ++day) {
                    made.MonthDays[leap ? 1 : 0][dayOfYear++] = MakePart<4>(
                        {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                         static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)},
                        MonthDayPosition);
                }
            }
        }
        for (unsigned serial = 0; serial < SerialsPerDay; ++serial) {
            made.Serials[serial] = MakePart<3>({static_cast<char>('0' + serial / 100),
                                                static_cast<char>('0' + serial / 10 % 10),
                                                static_cast<char>('0' + serial % 10)},
                                               SerialPosition);
        }
        return made;
    }();
    return parts;
}

// Places of the order made at a time by CodesAt: enough for the core to overlap their rounds.
constexpr std::size_t CellsAtOnce = 256;

} // namespace

std::uint64_t CountCodes(const CodeFilter& filter) noexcept {
    const auto days =
        static_cast<std::uint64_t>(DayNumber(filter.BornTo) - DayNumber(filter.BornFrom) + 1);
    const std::uint64_t sexes = filter.Sex == SexChoice::Any ? 2 : 1;
    return days * sexes * SerialsPerDay;
}

void BuildCode(const CalendarDate& birth, bool male, unsigned serial, char* code) {
    code[0] = static_cast<char>(MaleFirstDigit(birth.Year) + (male ? 0 : 1));
    PutTwoDigits(code + 1, birth.Year % 100);
    PutTwoDigits(code + 3, birth.Month);
    PutTwoDigits(code + 5, birth.Day);
    code[7] = static_cast<char>('0' + serial / 100);
    PutTwoDigits(code + 8, static_cast<int>(serial % 100));
    code[10] = static_cast<char>('0' + CheckDigitOfDigits(std::string_view(code, 10)));
}

CodeGenerator::CodeGenerator(const CodeFilter& filter, std::uint64_t seed)
    : count_(CountCodes(filter)), order_(count_, OrderSeed(seed, filter)), sex_(filter.Sex),
      firstDayInYear_(DayNumber(filter.BornFrom) - DayNumber({filter.BornFrom.Year, 1, 1})) {
    const std::int64_t firstNewYear = DayNumber({filter.BornFrom.Year, 1, 1});
    for (int year = filter.BornFrom.Year; year <= filter.BornTo.Year + 1; ++year) {
        YearStart start;
        start.FirstDay = DayNumber({year, 1, 1}) - firstNewYear;
        start.Digits = {MaleFirstDigit(year), static_cast<char>('0' + year % 100 / 10),
                        static_cast<char>('0' + year % 10)};
        start.Leap = IsGregorianLeapYear(year);
        for (const bool male : {true, false}) {
            std::array<char, 3> digits = start.Digits;
            digits[0] = static_cast<char>(digits[0] + (male ? 0 : 1));
            start.Sums[male ? 0 : 1] = CheckSumsOfDigits(std::string_view(digits.data(), 3), 0);
        }
        years_.push_back(start);
    }
}

void CodeGenerator::CodeAt(std::uint64_t place, char* code) const {
    CodeOfCell(order_.At(place), code);
}

void CodeGenerator::CodesAt(std::uint64_t first, std::size_t count, char* at,
                            std::size_t stride) const {
    std::array<std::uint64_t, CellsAtOnce> cells{};
    for (std::size_t done = 0; done < count; done += CellsAtOnce) {
        const std::span<std::uint64_t> batch(cells.data(), std::min(CellsAtOnce, count - done));
        order_.AtEach(first + done, batch);
        for (const std::uint64_t cell : batch) {
            CodeOfCell(cell, at);
            at += stride;
        }
    }
}

// A year has at least 365 days, so the day's count over 365 is its year or, late in a year
// after enough leap days, the year after.
void CodeGenerator::CodeOfCell(std::uint64_t cell, char* code) const {
    const auto serial = static_cast<unsigned>(cell % SerialsPerDay);
    cell /= SerialsPerDay;
    bool male = sex_ == SexChoice::Male;
    if (sex_ == SexChoice::Any) {
        male = cell % 2 == 0;
        cell /= 2;
    }
    const std::int64_t day = firstDayInYear_ + static_cast<std::int64_t>(cell);
    auto yearIndex = static_cast<std::size_t>(day / 365);
    if (years_[yearIndex].FirstDay > day) {
        --yearIndex;
    }
    const YearStart& year = years_[yearIndex];
    const CodeParts& parts = SharedParts();
    const CodePart<4>& monthDay =
        parts.MonthDays[year.Leap ? 1 : 0][static_cast<std::size_t>(day - year.FirstDay)];
    const CodePart<3>& serialPart = parts.Serials[serial];
    code[0] = static_cast<char>(year.Digits[0] + (male ? 0 : 1));
    code[1] = year.Digits[1];
    code[2] = year.Digits[2];
    std::copy(monthDay.Digits.begin(), monthDay.Digits.end(), code + MonthDayPosition);
    std::copy(serialPart.Digits.begin(), serialPart.Digits.end(), code + SerialPosition);
    const TCheckSums sums = year.Sums[male ? 0 : 1] + monthDay.Sums + serialPart.Sums;
    code[10] = static_cast<char>('0' + CheckDigitOfSums(sums));
}
