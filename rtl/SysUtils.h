#pragma once
// Exceptions and the text-to-integer conversions that the checker and the start-up code rely
// on. The conversions accept exactly the forms listed at each function, nothing more, because
// which texts convert decides which message a user sees.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// The silent cancel: raised to drop a keystroke or end an action; nobody reports it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

[[noreturn]] void Abort();

// A message as the default error display shows it: a full stop is appended when the message is
// not empty and its last character's code is above that of the full stop (46). A character
// outside ASCII ends in a byte above 127, so the last byte decides.
std::string WithDisplayFullStop(std::string message);

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// "'<text>' is not a valid integer value"
std::string InvalidIntegerMessage(std::string_view text);

// The same message appended to message, whose memory a caller that makes many keeps.
void AppendInvalidIntegerMessage(std::string& message, std::string_view text);

[[noreturn]] void RaiseInvalidInteger(std::string_view text);

// The two-character forms of TryReadDigits alone; false for a piece of any other size.
bool TryReadDigitPair(std::string_view piece, int& value) noexcept;

// The digit reading of a code: a piece of one or two characters (UTF-8 bytes given).
// One character converts only when it is a decimal digit. Two characters convert when they are
// two decimal digits, a blank and a digit, "+" or "-" and a digit (negated for "-"), or "$",
// "x" or "X" and one hexadecimal digit (0 to 15). Nothing else converts, the empty piece
// included. Every accepted form is ASCII, so any piece holding other bytes fails. Leaves value
// as it was when the piece does not convert. A single character, the piece a check reads most,
// is decided here without a call.
inline bool TryReadDigits(std::string_view piece, int& value) noexcept {
    if (piece.size() == 1) {
        const unsigned digit = static_cast<unsigned char>(piece[0]) - unsigned{'0'};
        if (digit > 9) {
            return false;
        }
        value = static_cast<int>(digit);
        return true;
    }
    return TryReadDigitPair(piece, value);
}

// As TryReadDigits, raising EConvertError naming the piece when it does not convert.
int ReadDigits(std::string_view piece);

// The 64-bit integer test: blanks, an optional sign, then decimal digits within the signed
// 64-bit range, or a hexadecimal number after "$", "x", "X", "0x" or "0X" with at most 16
// digits after its leading zeros; nothing may follow the digits.
bool TryStrToInt64(std::string_view text, std::int64_t& value) noexcept;

// As TryStrToInt64, raising EConvertError naming the whole text when it fails.
std::int64_t StrToInt64(std::string_view text);
