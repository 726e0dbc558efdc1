// CheckCode on any bytes: a verdict or the conversion error, never a crash; the shortcuts for
// eleven digits (TryCheckDigits too) and for ASCII text agree with the piece-by-piece reading; a
// valid code's date and sex are those its own characters give.
#include "Checker.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Aborts instead of using assert, so the checks hold in builds with NDEBUG too, and the fuzzer
// records the input as a crash.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The list has to grow with the checker: a verdict added there but not here aborts the run on the
// first input that gives it.
bool IsKnownVerdict(std::string_view verdict) {
    for (const std::string_view known :
         {Verdicts::TooShort, Verdicts::FirstDigit, Verdicts::FourthDigit, Verdicts::Month,
          Verdicts::SixthDigit, Verdicts::Day31, Verdicts::Day30, Verdicts::Day29, Verdicts::Day28,
          Verdicts::CheckDigit, Verdicts::Valid}) {
        if (verdict == known) {
            return true;
        }
    }
    return false;
}

// Works out date and sex a second time from the characters alone. For 37605030299 the first digit
// 3 gives "19" and an odd digit "Mees"; places 5, 3 and 1 give "03", "05" and "76", so the date
// must be 03.05.1976. Call it for valid codes only, as it indexes without checking the length.
void RequireDecodedFromCharacters(std::string_view code, const TCheckResult& result) {
    // A valid code is eleven decimal digits at its start.
    const char first = code[0];
    const std::string_view century = first <= '2' ? "18" : first <= '4' ? "19" : "20";
    const std::string date = std::string(code.substr(5, 2)) + "." + std::string(code.substr(3, 2)) +
                             "." + std::string(century) + std::string(code.substr(1, 2));
    Require(result.BirthDate == date);
    const auto number = [code](std::size_t first) {
        return (code[first] - '0') * 10 + code[first + 1] - '0';
    };
    // The numbers are worked out from the characters again, not from the date text, so an error in
    // either form shows by itself.
    Require(result.BirthYear == (first <= '2'   ? 1800
                                 : first <= '4' ? 1900
                                                : 2000) +
                                    number(1) &&
            result.BirthMonth == number(3) && result.BirthDay == number(5));
    Require(result.Sex == ((first - '0') % 2 == 1 ? "Mees" : "Naine"));
}

// TryCheckDigits reads exactly eleven decimal digits and then tells what the whole check does.
void RequireSameDigitsCheck(std::string_view code, const TCheckAttempt& attempt) {
    TDigitsCheck digits;
    const bool read = TryCheckDigits(code, digits);
    // Eleven digits with anything after them must be refused here, even where the whole check
    // reads them as a code.
    const bool elevenDigits =
        code.size() == 11 &&
        std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    Require(read == elevenDigits);
    if (!read) {
        return;
    }
    Require(attempt.Converted && digits.Rule == attempt.Result.Rule);
    Require(RuleOfDigitsOutcome(digits.Outcome) == attempt.Result.Rule);
    // Holds both ways: a broken code has an empty sex, so its outcome must not be the valid
    // woman's either.
    Require((digits.Outcome == ValidWomanOutcome) == (attempt.Result.Sex == Sexes::Female));
    if (attempt.Result.IsValid) {
        std::string date(10, '\0');
        // The two words hold the date's characters in memory order, so copying their bytes gives
        // the text on any byte order: "03.05.19" and then "76".
        std::memcpy(date.data(), &digits.DateHead, 8);
        std::memcpy(date.data() + 8, &digits.DateTail, 2);
        Require(attempt.Result.BirthDate == date);
        Require(digits.BirthYear == std::stoi(date.substr(6)) &&
                digits.BirthMonth == std::stoi(date.substr(3, 2)) &&
                digits.BirthDay == std::stoi(date.substr(0, 2)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const TCheckAttempt attempt = TryCheckCode(code);
    const TCheckAttempt byPieces = TryCheckCodeByPieces(code);
    Require(attempt.Converted == byPieces.Converted);
    RequireSameDigitsCheck(code, attempt);
    if (!attempt.Converted) {
        Require(attempt.BadPiece == byPieces.BadPiece && !attempt.BadPiece.empty());
        // The bad piece is a view into the input, not a copy, so both its ends must lie within the
        // code's bytes.
        Require(attempt.BadPiece.data() >= code.data() &&
                attempt.BadPiece.data() + attempt.BadPiece.size() <= code.data() + code.size());
        try {
            CheckCode(code);
            // Reached only if CheckCode returned without raising; abort is no exception, so the
            // handler below cannot swallow it.
            Require(false);
        } catch (const EConvertError& error) {
            Require(error.Message == InvalidIntegerMessage(attempt.BadPiece));
        }
        return 0;
    }
    const TCheckResult& result = attempt.Result;
    Require(result == byPieces.Result && result == CheckCode(code));
    Require(IsKnownVerdict(result.Verdict));
    Require(result.IsValid == (result.Verdict == Verdicts::Valid));
    // Refusing long text is left to callers, which do it before the check, so no input of any size
    // may give TooLong here.
    Require(result.Verdict == VerdictText(result.Rule) && result.Rule != TRule::TooLong);
    if (result.IsValid) {
        RequireDecodedFromCharacters(code, result);
    } else {
        Require(result.BirthDate.empty() && result.Sex.empty() && result.BirthYear == 0 &&
                result.BirthMonth == 0 && result.BirthDay == 0);
    }
    return 0;
}
