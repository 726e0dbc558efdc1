// The C interface over the checker: plain C types in, plain C types out, nothing thrown and
// nothing allocated across the boundary. Each function is a thin translation; the rules, the
// calendar, the generator and compacting are the checker's and the command line's own code.
#include "tamsuvi.h"

#include "CalendarDate.h"
#include "Checker.h"
#include "CodeGenerator.h"
#include "CodeText.h"
#include "CompactCode.h"
#include "SysUtils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string_view CodeView(const char* code, std::size_t length) noexcept {
    return code == nullptr ? std::string_view() : std::string_view(code, length);
}

// Copies text and a NUL into a field of capacity bytes, text cut to fit.
template <std::size_t Capacity> void PutText(char (&field)[Capacity], std::string_view text) {
    const std::size_t length = std::min(text.size(), Capacity - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// The texts of each rule as C strings, indexed by rule: the checker's texts are views of string
// literals, so their bytes are followed by a NUL already.
template <typename Field> constexpr auto RuleCStrings(Field field) {
    std::array<const char*, RuleCount> texts{};
    for (std::size_t i = 0; i < RuleCount; ++i) {
        texts[i] = (RuleTexts[i].*field).data();
    }
    return texts;
}
constexpr auto RuleNames = RuleCStrings(&TRuleTexts::Name);
constexpr auto RuleMessages = RuleCStrings(&TRuleTexts::Verdict);
constexpr std::array<const char*, 3> SexTexts{"", Sexes::Male.data(), Sexes::Female.data()};

// A check as tamsuvi-check makes it: longer text is refused before it is read. Up to eleven
// bytes, the case of nearly every code, are never too long, which is told here without a call.
// The attempt is made straight in the caller's place, with no copy whose narrow stores a wide
// read would wait for.
TCheckAttempt Attempt(std::string_view code) noexcept {
    if (code.size() > CodeText::Positions && IsLongerThanCode(code)) {
        TCheckAttempt tooLong;
        tooLong.Result.Rule = TRule::TooLong;
        return tooLong;
    }
    return TryCheckCode(code);
}

TRule RuleOf(const TCheckAttempt& attempt) noexcept {
    return attempt.Converted ? attempt.Result.Rule : TRule::Conversion;
}

// A date's numbers.
struct DateNumbers {
    int Year;
    int Month;
    int Day;
};

// A result as it is for each rule, and for a valid code each sex, all but the birth date and
// the piece that did not convert: copied whole, it takes fewer stores than its fields one by one.
struct alignas(64) ResultTemplate { // 128 bytes apart, which a shift indexes
    tamsuvi_result Result;
};

// The outcomes of eleven digits first, by their number, so that such a check indexes its
// template with nothing worked out; the rules that only other text breaks after them.
constexpr std::size_t TemplateIndex(TRule rule, bool female) noexcept {
    switch (rule) {
    case TRule::None:
        return female ? ValidWomanOutcome : ValidManOutcome;
    case TRule::TooShort:
        return DigitsOutcomeCount;
    case TRule::TooLong:
        return DigitsOutcomeCount + 1;
    case TRule::Conversion:
        return DigitsOutcomeCount + 2;
    default:
        return static_cast<std::size_t>(rule) - static_cast<std::size_t>(TRule::FirstDigit);
    }
}

constexpr auto Templates = [] {
    std::array<ResultTemplate, DigitsOutcomeCount + 3> templates{};
    for (unsigned rule = 0; rule < RuleCount; ++rule) {
        for (const bool female : {false, true}) {
            const bool valid = rule == 0;
            tamsuvi_result& result =
                templates[TemplateIndex(static_cast<TRule>(rule), valid && female)].Result;
            result.valid = valid ? 1 : 0;
            result.rule = static_cast<int>(rule);
            result.rule_name = RuleNames[rule];
            result.message = RuleMessages[rule];
            result.sex = !valid ? TAMSUVI_SEX_NONE : female ? TAMSUVI_SEX_FEMALE : TAMSUVI_SEX_MALE;
            result.sex_text = SexTexts[static_cast<std::size_t>(result.sex)];
        }
    }
    return templates;
}();

// Valid and broken codes come mixed in a batch, so a result is filled the same way for both,
// with masks rather than branches on the outcome: the outcome's template, then the date's places
// and numbers, kept for a valid code and zeroed for any other. head and tail are the date's
// places in memory order, its first eight and its last two, date its numbers, any of them for a
// code that is not valid.
[[gnu::always_inline]] inline void FillOutcome(std::size_t index, bool valid, std::uint64_t head,
                                               std::uint16_t tail, DateNumbers date,
                                               tamsuvi_result& out) noexcept {
    std::memcpy(&out, &Templates[index].Result, sizeof out);
    const int keep = valid ? -1 : 0;
    out.birth_year = date.Year & keep;
    out.birth_month = date.Month & keep;
    out.birth_day = date.Day & keep;
    // The template's NUL after the ten places stays.
    const auto keptHead = head & static_cast<std::uint64_t>(static_cast<std::int64_t>(keep));
    const auto keptTail = static_cast<std::uint16_t>(tail & static_cast<unsigned>(keep));
    std::memcpy(out.birth_date, &keptHead, 8);
    std::memcpy(out.birth_date + 8, &keptTail, 2);
}

// Any text but eleven decimal digits, through the checker's whole attempt. Kept out of line, so
// that the common case saves no registers and no stack for it.
[[gnu::noinline]] void FillFromAttempt(std::string_view code, tamsuvi_result& out) noexcept {
    const TCheckAttempt attempt = Attempt(code);
    // The date's places read as the two words the check stored them as; the sex told by its
    // length, "Mees" and "Naine" differing in it.
    static_assert(Sexes::Male.size() != Sexes::Female.size());
    std::uint64_t head = 0;
    std::uint16_t tail = 0;
    std::memcpy(&head, attempt.Result.BirthDate.View().data(), 8);
    std::memcpy(&tail, attempt.Result.BirthDate.View().data() + 8, 2);
    const TRule rule = RuleOf(attempt);
    const TCheckResult& result = attempt.Result;
    FillOutcome(TemplateIndex(rule, result.Sex.size() == Sexes::Female.size()), rule == TRule::None,
                head, tail, {result.BirthYear, result.BirthMonth, result.BirthDay}, out);
    if (!attempt.Converted) {
        PutText(out.bad_piece, attempt.BadPiece);
        out.bad_piece_length = static_cast<int>(std::min(attempt.BadPiece.size(), std::size_t{8}));
    }
}

// Eleven decimal digits, most codes, come back from the checker in registers and go straight
// into the caller's result.
[[gnu::always_inline]] inline void Fill(std::string_view code, tamsuvi_result& out) noexcept {
    if (TDigitsCheck digits; TryCheckDigits(code, digits)) [[likely]] {
        FillOutcome(digits.Outcome, digits.Outcome >= ValidManOutcome, digits.DateHead,
                    digits.DateTail, {digits.BirthYear, digits.BirthMonth, digits.BirthDay}, out);
        return;
    }
    // Fewer bytes than a code has characters: the length rule, which reads nothing else.
    if (code.size() < CodeText::Positions) {
        FillOutcome(TemplateIndex(TRule::TooShort, false), false, 0, 0, {}, out);
        return;
    }
    FillFromAttempt(code, out);
}

bool IsValid(std::string_view code) noexcept {
    if (TDigitsCheck digits; TryCheckDigits(code, digits)) [[likely]] {
        return digits.Rule == TRule::None;
    }
    return RuleOf(Attempt(code)) == TRule::None;
}

bool InBirthRange(const CalendarDate& date) noexcept {
    return Exists(date) && date >= EarliestBirth && date <= LatestBirth;
}

// The checker's filter for a C one, or false when it is not sound.
bool ReadFilter(const tamsuvi_filter* given, CodeFilter& filter) noexcept {
    if (given == nullptr) {
        return true;
    }
    const auto dateOr = [](int year, int month, int day, const CalendarDate& fallback) {
        return year == 0 && month == 0 && day == 0 ? fallback : CalendarDate{year, month, day};
    };
    filter.BornFrom = dateOr(given->from_year, given->from_month, given->from_day, EarliestBirth);
    filter.BornTo = dateOr(given->to_year, given->to_month, given->to_day, LatestBirth);
    switch (given->sex) {
    case TAMSUVI_SEX_NONE:
        filter.Sex = SexChoice::Any;
        break;
    case TAMSUVI_SEX_MALE:
        filter.Sex = SexChoice::Male;
        break;
    case TAMSUVI_SEX_FEMALE:
        filter.Sex = SexChoice::Female;
        break;
    default:
        return false;
    }
    return InBirthRange(filter.BornFrom) && InBirthRange(filter.BornTo) &&
           !(filter.BornTo < filter.BornFrom);
}

} // namespace

extern "C" {

const char* tamsuvi_version(void) noexcept {
    return TAMSUVI_VERSION;
}

[[gnu::flatten]] int tamsuvi_check(const char* code, size_t length,
                                   tamsuvi_result* result) noexcept {
    if (result == nullptr || (code == nullptr && length != 0)) [[unlikely]] {
        return TAMSUVI_BAD_ARGUMENT;
    }
    Fill(CodeView(code, length), *result);
    return TAMSUVI_OK;
}

int tamsuvi_is_valid(const char* code, size_t length) noexcept {
    return code != nullptr && IsValid(std::string_view(code, length)) ? 1 : 0;
}

ptrdiff_t tamsuvi_check_many(const char* const* codes, const size_t* lengths, size_t count,
                             tamsuvi_result* results) noexcept {
    if (count != 0 && (codes == nullptr || lengths == nullptr || results == nullptr)) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    ptrdiff_t validCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Fill(CodeView(codes[i], lengths[i]), results[i]);
        validCount += results[i].valid;
    }
    return validCount;
}

ptrdiff_t tamsuvi_validate_many(const char* const* codes, const size_t* lengths, size_t count,
                                unsigned char* valid) noexcept {
    if (count != 0 && (codes == nullptr || lengths == nullptr || valid == nullptr)) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    ptrdiff_t validCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        valid[i] = IsValid(CodeView(codes[i], lengths[i])) ? 1 : 0;
        validCount += valid[i];
    }
    return validCount;
}

ptrdiff_t tamsuvi_message(const tamsuvi_result* result, char* buffer, size_t size) noexcept {
    if (result == nullptr || (buffer == nullptr && size != 0)) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    // The longest message is a verdict of 70 bytes, or the conversion message around a piece
    // of at most eight: room enough on the stack, so nothing here allocates or throws.
    char message[128];
    std::size_t length = 0;
    const auto append = [&message, &length](std::string_view text) {
        std::memcpy(message + length, text.data(), text.size());
        length += text.size();
    };
    if (result->rule == TAMSUVI_RULE_CONVERSION) {
        append("'");
        append({result->bad_piece,
                static_cast<std::size_t>(std::clamp(result->bad_piece_length, 0, 8))});
        append("' is not a valid integer value.");
    } else if (result->message != nullptr) {
        append({result->message, std::min(std::strlen(result->message), sizeof message - 1)});
    }
    if (length < size) {
        std::memcpy(buffer, message, length);
        buffer[length] = '\0';
    }
    return static_cast<ptrdiff_t>(length);
}

const char* tamsuvi_rule_name(int rule) noexcept {
    if (rule < 0 || rule >= static_cast<int>(RuleCount)) {
        return nullptr;
    }
    return RuleNames[static_cast<std::size_t>(rule)];
}

int tamsuvi_check_digit(const char* digits, size_t length) noexcept {
    if (digits == nullptr || length != 10 ||
        !std::all_of(digits, digits + 10, [](char c) { return c >= '0' && c <= '9'; })) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    return CheckDigitOfDigits(std::string_view(digits, length));
}

int tamsuvi_compact(const char* code, size_t length, char* buffer, size_t size,
                    size_t* compact_length) noexcept {
    if (buffer == nullptr || (code == nullptr && length != 0)) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    try {
        std::string scratch;
        const std::string_view compact = CompactCode(CodeView(code, length), scratch);
        if (compact_length != nullptr) {
            *compact_length = compact.size();
        }
        if (compact.size() >= size) {
            return TAMSUVI_BUFFER_TOO_SMALL;
        }
        if (!compact.empty()) { // an empty code may have no bytes at all
            std::memmove(buffer, compact.data(), compact.size());
        }
        buffer[compact.size()] = '\0';
        return TAMSUVI_OK;
    } catch (...) { // no memory for the compact form of a long text
        return TAMSUVI_BAD_ARGUMENT;
    }
}

int tamsuvi_age(const char* code, size_t length, int year, int month, int day, int* age) noexcept {
    const CalendarDate on{year, month, day};
    if (age == nullptr || (code == nullptr && length != 0) || !Exists(on) || year < 1 ||
        year > 9999) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    tamsuvi_result result;
    Fill(CodeView(code, length), result);
    if (result.valid == 0) {
        return TAMSUVI_INVALID_CODE;
    }
    const auto years = AgeOn({result.birth_year, result.birth_month, result.birth_day}, on);
    if (!years) {
        return TAMSUVI_NOT_BORN;
    }
    *age = *years;
    return TAMSUVI_OK;
}

void tamsuvi_filter_init(tamsuvi_filter* filter) noexcept {
    if (filter == nullptr) {
        return;
    }
    *filter = {TAMSUVI_SEX_NONE, EarliestBirth.Year, EarliestBirth.Month, EarliestBirth.Day,
               LatestBirth.Year, LatestBirth.Month,  LatestBirth.Day};
}

uint64_t tamsuvi_generate_count(const tamsuvi_filter* filter) noexcept {
    CodeFilter read;
    return ReadFilter(filter, read) ? CountCodes(read) : 0;
}

int tamsuvi_generate(const tamsuvi_filter* filter, uint64_t seed, uint64_t first, size_t count,
                     char* codes) noexcept {
    CodeFilter read;
    if (!ReadFilter(filter, read) || (codes == nullptr && count != 0)) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    const std::uint64_t allowed = CountCodes(read);
    if (first > allowed || count > allowed - first) {
        return TAMSUVI_BAD_ARGUMENT;
    }
    const CodeGenerator generator(read, seed);
    for (std::size_t i = 0; i < count; ++i) {
        generator.CodeAt(first + i, codes + i * TAMSUVI_CODE_LENGTH);
    }
    return TAMSUVI_OK;
}

uint64_t tamsuvi_random_seed(void) noexcept {
    try {
        return UnpredictableSeed();
    } catch (...) { // the clock cannot fail; nothing else is left to try
        return 0;
    }
}

} // extern "C"
