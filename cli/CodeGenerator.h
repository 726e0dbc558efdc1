#pragma once
// Valid codes made to order for test data. Each is built, not searched for: the first digit from
// the century and the sex, the birth date, a serial of three digits, and the check digit that
// the checker itself computes. Every birth date is a day of the real calendar.

#include "CalendarDate.h"
#include "SeededShuffle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum class SexChoice { Any, Male, Female };

// The birth dates that the first digits 1 to 6 can hold.
inline constexpr CalendarDate EarliestBirth{1800, 1, 1};
inline constexpr CalendarDate LatestBirth{2099, 12, 31};

// Every birth date and sex holds this many codes, one per serial.
inline constexpr std::uint64_t SerialsPerDay = 1000;

inline constexpr std::size_t GeneratedCodeLength = 11;

// Which codes to make: birth dates from BornFrom to BornTo, both included and both within
// EarliestBirth to LatestBirth, BornFrom not after BornTo.
struct CodeFilter {
    CalendarDate BornFrom = EarliestBirth;
    CalendarDate BornTo = LatestBirth;
    SexChoice Sex = SexChoice::Any;
};

// How many different codes the filter allows.
std::uint64_t CountCodes(const CodeFilter& filter) noexcept;

// Writes the eleven characters of the code for a birth date within EarliestBirth to
// LatestBirth, a sex and a serial from 0 to 999.
void BuildCode(const CalendarDate& birth, bool male, unsigned serial, char* code);

// Draws the codes that a filter allows in a seeded order, each at most once: dates uniform over
// the range, both sexes alike unless one is chosen. The seed and the filter together choose the
// order.
class CodeGenerator {
public:
    CodeGenerator(const CodeFilter& filter, std::uint64_t seed);

    // How many codes Next can give.
    std::uint64_t Count() const noexcept { return count_; }

    // Writes the next code, GeneratedCodeLength characters, at code; called at most Count()
    // times.
    void Next(char* code) { CodeAt(drawn_++, code); }

    // Writes the code in place place of the order, below Count(): the one that the Next call
    // of that number gives. Any place, on any thread.
    void CodeAt(std::uint64_t place, char* code) const;

    // Writes the codes of count places from first on, below Count(), one every stride bytes
    // from at: those that CodeAt gives, made many at a time.
    void CodesAt(std::uint64_t first, std::size_t count, char* at, std::size_t stride) const;

    // Writes the code that cell, below Count(), names: its serial, then its sex when both are
    // allowed, then its day counted from BornFrom. The order of the places draws the cells.
    void CodeOfCell(std::uint64_t cell, char* code) const;

private:
    // A year of the range: its first day counted from 1 January of the range's first year, the
    // code's first digit for a man born in it and its last two digits, and the check digit's
    // sums of those three digits for a man and for a woman.
    struct YearStart {
        std::int64_t FirstDay = 0;
        std::array<char, 3> Digits{};
        bool Leap = false;
        std::array<TCheckSums, 2> Sums{};
    };

    std::uint64_t count_;
    SeededShuffle order_;
    SexChoice sex_;
    // The range's first day counted from 1 January of its year, and its years, one more at the
    // end so that a year's end is always at hand.
    std::int64_t firstDayInYear_;
    std::vector<YearStart> years_;
    std::uint64_t drawn_ = 0;
};
