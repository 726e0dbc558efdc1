// The C interface over the checker: plain C types in, plain C types out, nothing thrown and
// nothing allocated across the boundary. Each function is a thin translation; the rules, the
// calendar, the generator and compacting are the checker's and the command line's own code.
#include "tamsuvi.h"

#include "CalendarDate.h"
#include "Checker.h"
#include "CodeGenerator.h"
#include "CompactCode.h"
#include "SysUtils.h"

#include <algorithm>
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

// The rules' texts as C strings: the checker's texts are views of string literals, so their
// bytes are followed by a NUL already.
const char* CString(std::string_view literal) noexcept {
    return literal.empty() ? "" : literal.data();
}

int TwoDigits(const char* at) noexcept {
    return (at[0] - '0') * 10 + (at[1] - '0');
}

TRule RuleOf(std::string_view code, TCheckAttempt& attempt) noexcept {
    if (IsLongerThanCode(code)) {
        return TRule::TooLong;
    }
    attempt = TryCheckCode(code);
    return attempt.Converted ? attempt.Result.Rule : TRule::Conversion;
}

void Fill(std::string_view code, tamsuvi_result& out) noexcept {
    TCheckAttempt attempt;
    const TRule rule = RuleOf(code, attempt);
    out.valid = rule == TRule::None ? 1 : 0;
    out.rule = static_cast<int>(rule);
    out.rule_name = CString(RuleName(rule));
    out.message = CString(VerdictText(rule));
    out.bad_piece[0] = '\0';
    out.bad_piece_length = 0;
    out.birth_date[0] = '\0';
    out.birth_year = out.birth_month = out.birth_day = 0;
    out.sex = TAMSUVI_SEX_NONE;
    out.sex_text = "";
    if (rule == TRule::Conversion) {
        PutText(out.bad_piece, attempt.BadPiece);
        out.bad_piece_length = static_cast<int>(std::min(attempt.BadPiece.size(), std::size_t{8}));
    } else if (rule == TRule::None) {
        const TCheckResult& result = attempt.Result;
        const std::string_view date = result.BirthDate.View(); // dd.mm.yyyy
        PutText(out.birth_date, date);
        out.birth_day = TwoDigits(date.data());
        out.birth_month = TwoDigits(date.data() + 3);
        out.birth_year = TwoDigits(date.data() + 6) * 100 + TwoDigits(date.data() + 8);
        out.sex = result.Sex == Sexes::Male ? TAMSUVI_SEX_MALE : TAMSUVI_SEX_FEMALE;
        out.sex_text = CString(result.Sex);
    }
}

bool IsValid(std::string_view code) noexcept {
    TCheckAttempt attempt;
    return RuleOf(code, attempt) == TRule::None;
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

int tamsuvi_check(const char* code, size_t length, tamsuvi_result* result) noexcept {
    if (result == nullptr || (code == nullptr && length != 0)) {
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
    return CString(RuleName(static_cast<TRule>(rule)));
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
