#pragma once
// Checking an Estonian personal identification code: the structural rules, the check digit,
// and for a valid code the birth date and the sex it encodes. No window code here.
//
// Part of what a caller sees comes from below: the conversion error that a check raises, its
// message and the way the default error display shows it (SysUtils.h), and the characters a
// code text is made of, which its positions count and a message names whole (Utf8.h).

#include "SysUtils.h"
#include "Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

// A birth date text of at most ten characters, held inline: a result never touches the heap and
// copies as plain bytes. Reads as a std::string_view.
class TDateText {
public:
    static constexpr std::size_t Capacity = 10;

    constexpr TDateText() = default;
    constexpr TDateText(std::string_view text) noexcept // cut to Capacity
        : length_(static_cast<std::uint8_t>(text.size() < Capacity ? text.size() : Capacity)) {
        for (std::size_t i = 0; i < length_; ++i) {
            chars_[i] = text[i];
        }
    }
    constexpr TDateText(const char* text) noexcept : TDateText(std::string_view(text)) {}
    // As Assign makes it.
    TDateText(std::uint64_t first8, std::uint16_t last2, bool keep) noexcept {
        Assign(first8, last2, keep);
    }

    std::string_view View() const noexcept { return {chars_.data(), length_}; }
    operator std::string_view() const noexcept { return View(); }
    operator std::string() const { return std::string(View()); }
    bool empty() const noexcept { return length_ == 0; }
    std::size_t size() const noexcept { return length_; }

    friend bool operator==(const TDateText& a, const TDateText& b) { return a.View() == b.View(); }
    friend bool operator==(const TDateText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TDateText& a, const char* b) { return a.View() == b; }

    // Fills all ten places at once from two words holding the bytes in memory order, and keeps
    // them (length 10) or not (length 0).
    // Inline, so that a check's stores go straight into its result.
    void Assign(std::uint64_t first8, std::uint16_t last2, bool keep) noexcept {
        Overwrite(first8, last2);
        length_ = keep ? static_cast<std::uint8_t>(Capacity) : 0;
    }

    // The same, keeping the length as it is.
    void Overwrite(std::uint64_t first8, std::uint16_t last2) noexcept {
        std::memcpy(chars_.data(), &first8, 8);
        std::memcpy(chars_.data() + 8, &last2, 2);
    }

private:
    std::array<char, Capacity> chars_{};
    std::uint8_t length_ = 0;
};

std::ostream& operator<<(std::ostream& out, const TDateText& text);

// The rules of a check in the order in which they run; the first one broken is the outcome.
// A new rule goes in four places: here in its place with its texts in RuleTexts below; the
// general path in Checker.cpp (RunRules, and DateRule for a rule on the date); the fast path's
// tables there (its bit in the failure mask, the table that sets it, RulesBeforeByte); and the
// checker's tests. docs/extending.md lists what else names the rules.
enum class TRule : std::uint8_t {
    None,        // no rule broken: the code is valid
    TooShort,    // fewer than 11 characters
    FirstDigit,  // position 1, the century and sex, is not 1 to 6
    FourthDigit, // position 4 is not 0 or 1, so the month is past 19
    Month,       // the month pair is not 1 to 12
    SixthDigit,  // position 6 is not 0 to 3, so the day is past 39
    Day,         // the day pair is not 1 to 31
    Day30,       // day 31 in April, June, September or November
    Day29,       // day 30 or 31 in February of a leap year
    Day28,       // day 29 to 31 in February of a common year
    CheckDigit,  // position 11 is not the digit that positions 1 to 10 call for
    TooLong,     // more than 11 characters: only a caller that refuses longer text gives it
    Conversion,  // a piece did not convert: CheckCode raises, TryCheckCode reports it
};

inline constexpr std::size_t RuleCount = static_cast<std::size_t>(TRule::Conversion) + 1;

// What a broken rule says and how scripts name it, indexed by TRule. A conversion error has no
// verdict of its own (its message names the piece), and a valid code has no rule to name.
struct TRuleTexts {
    std::string_view Verdict;
    std::string_view Name;
};

inline constexpr std::array<TRuleTexts, RuleCount> RuleTexts{{
    {"Isikukood korrektne.", ""},
    {"Isikukood on liiga lühike (norm = 11 märki).", "too-short"},
    {"Esimene number peab jääma 1 ja 6 vahele.", "first-digit"},
    {"Neljas number peab jääma 0 ja 1 vahele.", "fourth-digit"},
    {"Neljanda ja viienda numbri kombinatsioon peab jääma 1 ja 12 vahele.", "month"},
    {"Kuues number peab jääma 0 ja 3 vahele.", "sixth-digit"},
    {"Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 31 vahele.", "day"},
    {"Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 30 vahele.", "day-30"},
    {"Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 29 vahele.", "day-29"},
    {"Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 28 vahele.", "day-28"},
    {"Vigane isikukood - kontrollnumber ei sobi.", "check-digit"},
    {"Isikukood on liiga pikk (norm = 11 märki).", "too-long"},
    {"", "conversion"},
}};

// The verdict a check gives for rule; empty for TRule::Conversion.
constexpr std::string_view VerdictText(TRule rule) noexcept {
    return RuleTexts[static_cast<std::size_t>(rule)].Verdict;
}

// The rule's stable name for scripts, such as "too-short"; empty for TRule::None.
constexpr std::string_view RuleName(TRule rule) noexcept {
    return RuleTexts[static_cast<std::size_t>(rule)].Name;
}

struct TCheckResult {
    std::string_view Verdict; // VerdictText(Rule), always set
    bool IsValid = false;
    TRule Rule = TRule::None;
    TDateText BirthDate;  // "dd.mm.yyyy" for a valid code, else empty
    std::string_view Sex; // "Mees" or "Naine" for a valid code, else empty
    int BirthYear = 0;    // the birth date of a valid code, else 0
    int BirthMonth = 0;
    int BirthDay = 0;

    friend bool operator==(const TCheckResult&, const TCheckResult&) = default;
};

void PrintTo(const TCheckResult& result, std::ostream* out);

// Checks a code text. Raises EConvertError, naming the piece, when a character or pair that the
// check reads does not convert; a broken rule is an ordinary result, not an error.
TCheckResult CheckCode(std::string_view code);

// True when text has more characters than a code: what TRule::TooLong stands for.
bool IsLongerThanCode(std::string_view text) noexcept;

// The digit that positions 1 to 10 call for, 0 to 9. Raises EConvertError at the first of those
// positions that is not a decimal digit.
int ComputeCheckDigit(std::string_view code);

// The digit that ten decimal digits call for, 0 to 9, for a caller that has just made them, such
// as a generator: nothing is read piece by piece. Any other text gives no meaningful digit.
int CheckDigitOfDigits(std::string_view tenDigits) noexcept;

// The two weighted sums of a code's first ten digits that its check digit comes from. Each digit
// adds to them on its own, so that a caller building codes from fixed parts can add up sums
// worked out once per part.
struct TCheckSums {
    int First = 0;
    int Second = 0;

    friend constexpr TCheckSums operator+(TCheckSums a, TCheckSums b) noexcept {
        return {a.First + b.First, a.Second + b.Second};
    }
};

// The sums of decimal digits standing at position (0 for a code's first) and on, up to the
// tenth position; characters past it add nothing.
TCheckSums CheckSumsOfDigits(std::string_view digits, std::size_t position) noexcept;

// The digit, 0 to 9, that the sums of all ten digits call for: the first sum's rest over 11, or
// when that is 10 the second's, where 10 again gives 0.
constexpr int CheckDigitOfSums(TCheckSums sums) noexcept {
    const int firstRest = sums.First % 11;
    const int secondRest = sums.Second % 11;
    return firstRest != 10 ? firstRest : secondRest == 10 ? 0 : secondRest;
}

// For a valid code: day, month and four-digit year, built from the code's own characters.
TDateText DecodeBirthDate(std::string_view code);

// For a valid code: "Mees" for an odd first digit, "Naine" for an even one.
std::string_view DecodeSex(std::string_view code);

// The outcome of a check that raises nothing, for batch work where a conversion error is one
// outcome among others and throwing would dominate the cost.
struct TCheckAttempt {
    TCheckResult Result;       // when not Converted, only its Rule is set: TRule::Conversion
    bool Converted = true;     // false when a piece did not convert
    std::string_view BadPiece; // that piece, pointing into the code text
};

TCheckAttempt TryCheckCode(std::string_view code) noexcept;

// The outcomes of a check of eleven decimal digits as small numbers, for a table indexed by
// them: the rules from TRule::FirstDigit to TRule::CheckDigit in their order, then a valid code
// of a man and a valid code of a woman.
inline constexpr unsigned DigitsOutcomeCount =
    static_cast<unsigned>(TRule::CheckDigit) - static_cast<unsigned>(TRule::FirstDigit) + 3;
inline constexpr unsigned ValidManOutcome = DigitsOutcomeCount - 2;
inline constexpr unsigned ValidWomanOutcome = DigitsOutcomeCount - 1;

constexpr TRule RuleOfDigitsOutcome(unsigned outcome) noexcept {
    return outcome < ValidManOutcome
               ? static_cast<TRule>(outcome + static_cast<unsigned>(TRule::FirstDigit))
               : TRule::None;
}

// The check of the most common text, exactly eleven decimal digits: for a caller that fills a
// result of its own and would only copy a TCheckAttempt into it. Sixteen bytes, that a caller
// in the same link keeps in registers.
struct TDigitsCheck {
    std::uint64_t DateHead = 0;  // "dd.mm.cc" of the birth date in memory order; for a valid code
    std::uint16_t DateTail = 0;  // its "yy"
    std::uint16_t BirthYear = 0; // its year, month and day as numbers
    std::uint8_t BirthMonth = 0;
    std::uint8_t BirthDay = 0;
    TRule Rule = TRule::None;
    std::uint8_t Outcome = 0; // the same with the sex of a valid code, as a digits outcome
};

// Fills check and returns true for eleven decimal digits; any other text is left to
// TryCheckCode, and check is left as it is. Whether the text is read comes back apart from the
// outcome, so that a caller's branch on it needs nothing of the outcome.
bool TryCheckDigits(std::string_view code, TDigitsCheck& check) noexcept;

// The same check read piece by piece, without the shortcuts that TryCheckCode and CheckCode take
// for eleven decimal digits and for text whose first eleven bytes are ASCII. Slower; tests and
// fuzzing hold the shortcuts to it.
TCheckAttempt TryCheckCodeByPieces(std::string_view code) noexcept;

// The Gregorian calendar's leap years: every fourth, but a century only when divisible by 400.
// The birth date rules take it on the century that the first digit gives, so 29.02.1900 fails.
constexpr bool IsGregorianLeapYear(int year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The days of a month (1 to 12) in a common or a leap year.
constexpr int MonthLength(int month, bool leap) noexcept {
    if (month == 2)
        return leap ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// The verdicts by name, for callers and tests that expect one.
namespace Verdicts {
inline constexpr std::string_view TooShort = VerdictText(TRule::TooShort);
inline constexpr std::string_view FirstDigit = VerdictText(TRule::FirstDigit);
inline constexpr std::string_view FourthDigit = VerdictText(TRule::FourthDigit);
inline constexpr std::string_view Month = VerdictText(TRule::Month);
inline constexpr std::string_view SixthDigit = VerdictText(TRule::SixthDigit);
inline constexpr std::string_view Day31 = VerdictText(TRule::Day);
inline constexpr std::string_view Day30 = VerdictText(TRule::Day30);
inline constexpr std::string_view Day29 = VerdictText(TRule::Day29);
inline constexpr std::string_view Day28 = VerdictText(TRule::Day28);
inline constexpr std::string_view CheckDigit = VerdictText(TRule::CheckDigit);
inline constexpr std::string_view TooLong = VerdictText(TRule::TooLong);
inline constexpr std::string_view Valid = VerdictText(TRule::None);
} // namespace Verdicts

namespace Sexes {
inline constexpr std::string_view Male = "Mees";
inline constexpr std::string_view Female = "Naine";
} // namespace Sexes
