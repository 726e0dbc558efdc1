/*
 * Converts text to integers and builds the errors raised when a text does not convert. The Try
 * functions report failure by their result, and ReadDigits and StrToInt64 wrap them, handing the
 * text as it was given to RaiseInvalidInteger. TryStrToInt64 strips blanks and a sign first, then
 * passes the remaining digits to the hexadecimal or the decimal reader.
 */
#include "SysUtils.h"

#include <limits>

void Abort() {
    throw EAbort();
}

std::string WithDisplayFullStop(std::string message) {
    constexpr char FullStop = '.';
    // The cast matters where char is signed: a byte above 127 would otherwise be negative and
    // compare below the full stop. "Done!" stays as it is, since "!" is 33.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > FullStop) {
        message += FullStop;
    }
    return message;
}

std::string InvalidIntegerMessage(std::string_view text) {
    std::string message;
    // The quotes and the fixed words take 31 bytes, so the whole message fits in one reservation.
    message.reserve(text.size() + 32);
    AppendInvalidIntegerMessage(message, text);
    return message;
}

void AppendInvalidIntegerMessage(std::string& message, std::string_view text) {
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
}

void RaiseInvalidInteger(std::string_view text) {
    throw EConvertError(InvalidIntegerMessage(text));
}

namespace {

constexpr bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit, or -1.
constexpr int HexValue(char c) {
    if (IsDecimal(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool TryReadPair(char first, char second, int& value) {
    if (IsDecimal(second)) {
        const int digit = second - '0';
        switch (first) {
        case ' ':
        case '+':
            value = digit;
            return true;
        case '-':
            value = -digit;
            return true;
        default:
            break;
        }
        // "$7" and "x7" also pass through here: their first character is no decimal digit, so they
        // go on to the hexadecimal test below.
        if (IsDecimal(first)) {
            value = (first - '0') * 10 + digit;
            return true;
        }
    }
    if (first == '$' || first == 'x' || first == 'X') {
        const int digit = HexValue(second);
        if (digit >= 0) {
            value = digit;
            return true;
        }
    }
    return false;
}

bool TryReadHex(std::string_view digits, std::uint64_t& pattern) {
    std::size_t i = 0;
    // Zeros are skipped for the count alone. Sixteen significant digits fill 64 bits, so the shift
    // below drops no set bit; "$0" leaves none to count and still reads as 0.
    while (i < digits.size() && digits[i] == '0') {
        ++i;
    }
    if (digits.empty() || digits.size() - i > 16) {
        return false;
    }
    pattern = 0;
    for (const char c : digits) {
        const int digit = HexValue(c);
        if (digit < 0) {
            return false;
        }
        pattern = (pattern << 4) | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// Decimal digits into a magnitude no larger than limit.
bool TryReadDecimal(std::string_view digits, std::uint64_t limit, std::uint64_t& magnitude) {
    if (digits.empty()) {
        return false;
    }
    magnitude = 0;
    for (const char c : digits) {
        if (!IsDecimal(c)) {
            return false;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so magnitude cannot wrap. With limit 9223372036854775807 and
        // magnitude 922337203685477580, a 7 gives a bound of 922337203685477580 and passes; an 8
        // gives one less and fails. The limit must be at least 9, or the subtraction wraps.
        if (magnitude > (limit - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

} // namespace

bool TryReadDigitPair(std::string_view piece, int& value) noexcept {
    return piece.size() == 2 && TryReadPair(piece[0], piece[1], value);
}

int ReadDigits(std::string_view piece) {
    int value = 0;
    if (!TryReadDigits(piece, value)) {
        RaiseInvalidInteger(piece);
    }
    return value;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value) noexcept {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // The sign counts for hexadecimal too: "-$FF" gives -255. Value is written after the digits
    // have been read, so a failure leaves it alone.
    std::uint64_t magnitude = 0;
    if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        if (!TryReadHex(rest.substr(1), magnitude)) {
            return false;
        }
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        if (!TryReadHex(rest.substr(2), magnitude)) {
            return false;
        }
    } else {
        // The range is asymmetric: the most negative value has no positive counterpart.
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
            (negative ? 1U : 0U);
        if (!TryReadDecimal(rest, limit, magnitude)) {
            return false;
        }
    }
    // A hexadecimal pattern is taken as two's complement, so "$FFFFFFFFFFFFFFFF" is -1.
    value = static_cast<std::int64_t>(negative ? (~magnitude + 1U) : magnitude);
    return true;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value)) {
        RaiseInvalidInteger(text);
    }
    return value;
}
