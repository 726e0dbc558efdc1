/*
 * Pins down which texts convert to integers, what the conversion errors say, and when a message
 * gets a closing full stop. Tables hold the accepted and refused forms side by side, with an empty
 * optional marking a refusal. The short-piece reader is tested in both its forms, the one that
 * returns false and the one that throws, so that the two cannot drift apart.
 */
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// Returns the message of the conversion error. The fallback text differs from the expected
// messages, so a reader that fails to throw fails the comparison; exceptions of other types pass
// through to the test.
std::string ConversionMessage(std::string_view text, int (*read)(std::string_view)) {
    try {
        read(text);
    } catch (const EConvertError& error) {
        return error.Message;
    }
    return "(no error)";
}

struct DigitCase {
    const char* name;
    std::string_view piece;
    std::optional<int> value; // empty: does not convert
};

// One or two characters convert: a digit, two digits, a blank or sign with a digit, or $, x or X
// with a hex digit. "$F" gives 15, while "0x" is refused because x is no decimal digit.
const DigitCase DigitCases[] = {
    {"single digit", "7", 7},
    {"single zero", "0", 0},
    {"single letter", "a", {}},
    {"single blank", " ", {}},
    {"empty piece", "", {}},
    {"two digits", "09", 9},
    {"two digits high", "99", 99},
    {"blank and digit", " 5", 5},
    {"plus and digit", "+3", 3},
    {"minus and digit", "-4", -4},
    {"dollar and hex letter", "$F", 15},
    {"x and lower hex", "xa", 10},
    {"X and digit", "X9", 9},
    {"digit and blank", "5 ", {}},
    {"digit and letter", "1a", {}},
    {"zero x is no prefix here", "0x", {}},
    {"dollar and non-hex", "$G", {}},
    {"two blanks", "  ", {}},
    {"sign alone pair", "-+", {}},
    {"three digits", "123", {}},
    {"non-ASCII letter", "ä", {}},
    {"digit and non-ASCII", "1ä", {}},
};

TEST(ReadDigits, AcceptsExactlyTheListedForms) {
    for (const DigitCase& c : DigitCases) {
        SCOPED_TRACE(c.name);
        // No case expects -100, so a reader that reports success without storing a value is
        // caught. After a refusal the value is left unchecked.
        int value = -100;
        EXPECT_EQ(TryReadDigits(c.piece, value), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(value, *c.value);
            EXPECT_EQ(ReadDigits(c.piece), *c.value);
        } else {
            EXPECT_EQ(ConversionMessage(c.piece, ReadDigits),
                      "'" + std::string(c.piece) + "' is not a valid integer value");
        }
    }
}

struct Int64Case {
    const char* name;
    std::string_view text;
    std::optional<std::int64_t> value;
};

constexpr auto Max = std::numeric_limits<std::int64_t>::max();
// Taken from the limits because the most negative value cannot be written as a plain literal: the
// minus would apply to a number already too large.
constexpr auto Min = std::numeric_limits<std::int64_t>::min();

// Decimal numbers must fit the signed range, but hex digits are taken as a 64-bit pattern:
// $8000000000000000 gives Min, while the same magnitude in decimal, 9223372036854775808, is
// refused. Leading zeros do not count towards the 16 hex digits. A minus negates the hex value, so
// "-$10" is -16.
const Int64Case Int64Cases[] = {
    {"plain number", "12345", 12345},
    {"leading zeros", "000000000000000000000042", 42},
    {"largest value", "9223372036854775807", Max},
    {"one past the largest", "9223372036854775808", {}},
    {"most negative value", "-9223372036854775808", Min},
    {"one below the most negative", "-9223372036854775809", {}},
    {"far outside the range", "99999999999999999999999", {}},
    {"leading blanks", "   17", 17},
    {"plus sign", "+17", 17},
    {"blanks then sign", "  -17", -17},
    {"blank after sign", "- 17", {}},
    {"trailing blank", "17 ", {}},
    {"trailing letter", "37605030299a", {}},
    {"tab is not a blank", "\t17", {}},
    {"empty", "", {}},
    {"blanks only", "   ", {}},
    {"sign alone", "-", {}},
    {"two signs", "+-1", {}},
    {"dollar hex", "$F", 15},
    {"x hex", "x1f", 31},
    {"X hex", "XFF", 255},
    {"zero x hex", "0x10", 16},
    {"zero X hex", "0X10", 16},
    {"negated hex", "-$10", -16},
    {"prefix alone", "$", {}},
    {"zero x alone", "0x", {}},
    {"sign and prefix alone", "-0x", {}},
    {"16 hex digits", "$FFFFFFFFFFFFFFFF", -1},
    {"16 hex digits after zeros", "$0000FFFFFFFFFFFFFFFF", -1},
    {"17 hex digits", "$1FFFFFFFFFFFFFFFF", {}},
    {"top bit pattern", "$8000000000000000", Min},
    {"bad hex digit", "$FG", {}},
    {"double prefix", "0x$1", {}},
    {"zero zero x", "00x1", {}},
    {"non-ASCII digit lookalike", "１", {}},
};

TEST(StrToInt64, AcceptsExactlyTheListedForms) {
    for (const Int64Case& c : Int64Cases) {
        SCOPED_TRACE(c.name);
        std::int64_t value = 0;
        EXPECT_EQ(TryStrToInt64(c.text, value), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(value, *c.value);
        }
    }
}

TEST(StrToInt64, FailureNamesTheWholeText) {
    try {
        // Reading skips leading blanks, yet the message must quote the text with its blank.
        StrToInt64(" 12x");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message, "' 12x' is not a valid integer value");
    }
}

TEST(Abort, RaisesTheSilentCancel) {
    EXPECT_THROW(Abort(), EAbort);
}

struct FullStopCase {
    const char* name;
    std::string message;
    std::string shown;
};

// The last character decides: a full stop is 46 and stays alone, a slash is 47 and gets one. The
// non-ASCII endings guard against comparing signed bytes, where the last byte of õ would be
// negative and count as below 46. An empty message has no last character to look at.
const FullStopCase FullStopCases[] = {
    {"empty message stays empty", "", ""},
    {"letter at the end gets a full stop", "'a' is not a valid integer value",
     "'a' is not a valid integer value."},
    {"full stop at the end stays", "Done.", "Done."},
    {"blank at the end stays", "Done ", "Done "},
    {"exclamation mark stays", "Done!", "Done!"},
    {"apostrophe stays", "'x'", "'x'"},
    {"closing parenthesis stays", "(x)", "(x)"},
    {"comma stays", "a,", "a,"},
    {"hyphen stays", "a-", "a-"},
    {"slash, code 47, gets one", "a/", "a/."},
    {"digit gets one", "value 7", "value 7."},
    {"non-ASCII last letter gets one", "väärtus õ", "väärtus õ."},
    {"character beyond U+FFFF gets one", "x \xF0\x9F\x98\x80", "x \xF0\x9F\x98\x80."},
    {"stray byte gets one", "x \xFF", "x \xFF."},
};

TEST(WithDisplayFullStop, AppendsAFullStopOnlyAfterCodesAbove46) {
    for (const FullStopCase& c : FullStopCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithDisplayFullStop(c.message), c.shown);
    }
}

} // namespace
