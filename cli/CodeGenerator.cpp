#include "CodeGenerator.h"

#include "Checker.h"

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
    : count_(CountCodes(filter)), order_(count_, OrderSeed(seed, filter)),
      firstDay_(DayNumber(filter.BornFrom)), sex_(filter.Sex) {}

// A place of the seeded order names one code: its serial, then its sex when both are allowed,
// then its day.
void CodeGenerator::CodeAt(std::uint64_t place, char* code) const {
    std::uint64_t cell = order_.At(place);
    const auto serial = static_cast<unsigned>(cell % SerialsPerDay);
    cell /= SerialsPerDay;
    bool male = sex_ == SexChoice::Male;
    if (sex_ == SexChoice::Any) {
        male = cell % 2 == 0;
        cell /= 2;
    }
    BuildCode(DateOfDayNumber(firstDay_ + static_cast<std::int64_t>(cell)), male, serial, code);
}
