#pragma once
// The shape of a command line, looked at before its values are read: each argument before "--"
// that starts with a dash must be one of the options, a flag without a value and any other
// option with one. The parser alone would take a mistyped option for a code, a flag's "=no" for
// false and the next option for a missing value; here each of these is a usage error of its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct OptionForm {
    std::string Name;      // as written, "-q" or "--json"
    std::string ValueName; // "N", "DATE"; empty for a flag
};

// The line that says what is wrong with the first misshapen argument, or nothing when every
// argument has a shape that some option or code can have.
std::optional<std::string> FindMisshapenArgument(std::span<const std::string> args,
                                                 std::span<const OptionForm> options);
