// The digit reading and the 64-bit integer test on any bytes: they never crash, the raising
// forms agree with the testing ones, and an accepted decimal text reads back to its value.
#include "SysUtils.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void FuzzDigits(std::string_view piece) {
    int value = 0;
    const bool converts = TryReadDigits(piece, value);
    Require(!converts || (value >= -9 && value <= 99));
    try {
        Require(ReadDigits(piece) == value && converts);
    } catch (const EConvertError& error) {
        Require(!converts && error.Message == InvalidIntegerMessage(piece));
    }
}

void FuzzInt64(std::string_view text) {
    std::int64_t value = 0;
    const bool converts = TryStrToInt64(text, value);
    try {
        Require(StrToInt64(text) == value && converts);
    } catch (const EConvertError& error) {
        Require(!converts && error.Message == InvalidIntegerMessage(text));
    }
    // A text of blanks, an optional sign and decimal digits alone must read as from_chars does.
    std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    std::string number;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        number = rest[0] == '-' ? "-" : "";
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos) {
        number += rest;
        std::int64_t expected = 0;
        const char* end = number.data() + number.size();
        const auto [stop, error] = std::from_chars(number.data(), end, expected);
        Require(converts == (error == std::errc() && stop == end));
        Require(!converts || value == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzDigits(text.substr(0, 2));
    FuzzDigits(text.substr(0, 1));
    FuzzInt64(text);
    return 0;
}
