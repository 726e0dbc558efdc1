#include "Checker.h"

#include "CodeText.h"
#include "SysUtils.h"

#include <array>
#include <ostream>

namespace {

struct Century {
    int Year;
    std::string_view Prefix;
};

// The first digit gives the century and the sex: 1 and 2 the 1800s, 3 and 4 the 1900s, 5 and
// 6 the 2000s; odd digits are men, even ones women.
constexpr std::array<Century, 7> Centuries{
    {{0, ""}, {1800, "18"}, {1800, "18"}, {1900, "19"}, {1900, "19"}, {2000, "20"}, {2000, "20"}}};

constexpr bool IsFirstDigit(int digit) {
    return digit >= 1 && digit <= 6;
}

constexpr std::string_view SexOf(int firstDigit) {
    return firstDigit % 2 == 1 ? "Mees" : "Naine";
}

constexpr bool IsGregorianLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr std::array<int, 10> FirstWeights{1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
constexpr std::array<int, 10> SecondWeights{3, 4, 5, 6, 7, 8, 9, 1, 2, 3};

// Reads pieces of one code text and remembers the first one that does not convert.
class PieceReader {
public:
    explicit PieceReader(const CodeText& code) : code_(code) {}

    bool Read(std::size_t first, std::size_t length, int& value) {
        const std::string_view piece = code_.Piece(first, length);
        if (TryReadDigits(piece, value)) {
            return true;
        }
        BadPiece = piece;
        return false;
    }

    const CodeText& Code() const { return code_; }

    std::string_view BadPiece;

private:
    const CodeText& code_;
};

// Positions 1 to 10 must all convert before position 11 is read, so a non-digit among them is
// named first even when position 11 is a non-digit too.
bool TryComputeCheckDigit(PieceReader& reader, int& expected) {
    std::array<int, 10> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!reader.Read(i + 1, 1, digits[i])) {
            return false;
        }
    }
    int first = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        first += digits[i] * FirstWeights[i];
    }
    // Only a first remainder of 10 calls for the second weights; a second 10 becomes 0.
    if (first % 11 != 10) {
        expected = first % 11;
        return true;
    }
    int second = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        second += digits[i] * SecondWeights[i];
    }
    expected = second % 11 == 10 ? 0 : second % 11;
    return true;
}

std::string BirthDateOf(const CodeText& code, int firstDigit) {
    const std::string_view day = code.Piece(6, 2);
    const std::string_view month = code.Piece(4, 2);
    const std::string_view year = code.Piece(2, 2);
    const std::string_view century = Centuries[static_cast<std::size_t>(firstDigit)].Prefix;
    // Built in one go; ten characters fit the string's inline buffer, so no heap allocation.
    std::array<char, 10> text{day[0], day[1],     '.',        month[0], month[1],
                              '.',    century[0], century[1], year[0],  year[1]};
    return std::string(text.data(), text.size());
}

struct RuleOutcome {
    bool Converted = true;
    std::string_view Verdict; // empty when every rule passed
    int FirstDigit = 0;
};

// The structural rules in their fixed order; the first that fails gives the verdict. The single
// characters at positions 4 and 6 are tested before their pairs, so a month of 20 to 99 or a
// day of 40 to 99 gets the single-digit message.
RuleOutcome RunRules(PieceReader& reader) {
    RuleOutcome out;
    if (!reader.Code().IsComplete()) {
        out.Verdict = Verdicts::TooShort;
        return out;
    }
    int first = 0;
    int fourth = 0;
    int month = 0;
    int sixth = 0;
    int day = 0;
    int year = 0;
    if (!reader.Read(1, 1, first)) {
        return {false, {}, 0};
    }
    if (!IsFirstDigit(first)) {
        return {true, Verdicts::FirstDigit, first};
    }
    if (!reader.Read(4, 1, fourth)) {
        return {false, {}, first};
    }
    if (fourth < 0 || fourth > 1) {
        return {true, Verdicts::FourthDigit, first};
    }
    if (!reader.Read(4, 2, month)) {
        return {false, {}, first};
    }
    if (month < 1 || month > 12) {
        return {true, Verdicts::Month, first};
    }
    if (!reader.Read(6, 1, sixth)) {
        return {false, {}, first};
    }
    if (sixth < 0 || sixth > 3) {
        return {true, Verdicts::SixthDigit, first};
    }
    if (!reader.Read(6, 2, day)) {
        return {false, {}, first};
    }
    if (day < 1 || day > 31) {
        return {true, Verdicts::Day31, first};
    }
    // Rules 3 and 4 have made the month two decimal digits, so its value stands for its text.
    const bool thirtyDays = month == 4 || month == 6 || month == 9 || month == 11;
    if (thirtyDays && day > 30) {
        return {true, Verdicts::Day30, first};
    }
    // The year pair is first read here, whatever the month, so its conversion error comes here.
    // The year is the first digit's century plus the pair's value, under the Gregorian rule:
    // 29 February 1800 and 1900 never existed.
    if (!reader.Read(2, 2, year)) {
        return {false, {}, first};
    }
    const bool leap = IsGregorianLeapYear(Centuries[static_cast<std::size_t>(first)].Year + year);
    if (month == 2 && leap && day > 29) {
        return {true, Verdicts::Day29, first};
    }
    if (month == 2 && !leap && day > 28) {
        return {true, Verdicts::Day28, first};
    }
    return {true, {}, first};
}

TCheckAttempt Failed(std::string_view piece) {
    TCheckAttempt attempt;
    attempt.Converted = false;
    attempt.BadPiece = piece;
    return attempt;
}

TCheckAttempt Verdict(std::string_view verdict) {
    TCheckAttempt attempt;
    attempt.Result.Verdict = verdict;
    return attempt;
}

} // namespace

TCheckAttempt TryCheckCode(std::string_view code) noexcept {
    const CodeText text(code);
    PieceReader reader(text);
    const RuleOutcome rules = RunRules(reader);
    if (!rules.Converted) {
        return Failed(reader.BadPiece);
    }
    if (!rules.Verdict.empty()) {
        return Verdict(rules.Verdict);
    }
    int expected = 0;
    int carried = 0;
    if (!TryComputeCheckDigit(reader, expected) || !reader.Read(11, 1, carried)) {
        return Failed(reader.BadPiece);
    }
    if (carried != expected) {
        return Verdict(Verdicts::CheckDigit);
    }
    TCheckAttempt attempt;
    attempt.Result = {Verdicts::Valid, true, BirthDateOf(text, rules.FirstDigit),
                      SexOf(rules.FirstDigit)};
    return attempt;
}

TCheckResult CheckCode(std::string_view code) {
    TCheckAttempt attempt = TryCheckCode(code);
    if (!attempt.Converted) {
        RaiseInvalidInteger(attempt.BadPiece);
    }
    return std::move(attempt.Result);
}

int ComputeCheckDigit(std::string_view code) {
    const CodeText text(code);
    PieceReader reader(text);
    int expected = 0;
    if (!TryComputeCheckDigit(reader, expected)) {
        RaiseInvalidInteger(reader.BadPiece);
    }
    return expected;
}

namespace {

// The first digit of a code text, or 0 when it is none of 1 to 6.
int FirstDigitOf(const CodeText& code) {
    int digit = 0;
    return TryReadDigits(code.Piece(1, 1), digit) && IsFirstDigit(digit) ? digit : 0;
}

} // namespace

std::string DecodeBirthDate(std::string_view code) {
    const CodeText text(code);
    const int first = FirstDigitOf(text);
    return text.IsComplete() && first != 0 ? BirthDateOf(text, first) : std::string();
}

std::string_view DecodeSex(std::string_view code) {
    const int first = FirstDigitOf(CodeText(code));
    return first != 0 ? SexOf(first) : std::string_view();
}

void PrintTo(const TCheckResult& result, std::ostream* out) {
    *out << "{Verdict \"" << result.Verdict << "\", " << (result.IsValid ? "valid" : "not valid")
         << ", BirthDate \"" << result.BirthDate << "\", Sex \"" << result.Sex << "\"}";
}
