#pragma once

#include "Checker.h"
#include "SysUtils.h"

#include <string>
#include <string_view>

// The first ten characters followed by the digit they call for.
inline std::string WithCheckDigit(std::string_view firstTen) {
    return std::string(firstTen) + static_cast<char>('0' + ComputeCheckDigit(firstTen));
}

// The message of the conversion error that checking raises, or "(no error)".
template <typename Check> std::string ConversionError(Check check) {
    try {
        check();
    } catch (const EConvertError& error) {
        return error.Message;
    }
    return "(no error)";
}

inline std::string NotAnInteger(std::string_view piece) {
    return "'" + std::string(piece) + "' is not a valid integer value";
}
