/*
 * Compares the two ways of working out a check digit, ComputeCheckDigit and CheckDigitOfDigits,
 * with known answers and with each other, and confirms that CheckCode accepts that digit and
 * rejects the other nine. Only ComputeCheckDigit is tested here with text that is not all digits.
 */
#include "CheckerTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct DigitCase {
    const char* name;
    std::string_view firstTen;
    int expected;
};

// With weights 1 to 9 and then 1, 1500315022 sums to 87, which leaves 10 modulo 11. The second
// weights, 3 to 9 and then 1 to 3, give 107, which leaves 8.
const DigitCase DigitCases[] = {
    {"first pass", "1500315123", 8},
    {"first remainder 10 takes the second pass", "1500315022", 8},
    {"second remainder 10 becomes 0", "1500315113", 0},
    {"first remainder 0 needs no second pass", "1510704206", 0},
};

TEST(ComputeCheckDigit, FollowsTheTwoPasses) {
    for (const DigitCase& c : DigitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeCheckDigit(c.firstTen), c.expected);
        EXPECT_EQ(CheckDigitOfDigits(c.firstTen), c.expected);
        const std::string code = std::string(c.firstTen) + static_cast<char>('0' + c.expected);
        EXPECT_TRUE(CheckCode(code).IsValid) << code;
        for (char other = '0'; other <= '9'; ++other) {
            if (other != code.back()) {
                EXPECT_EQ(CheckCode(code.substr(0, 10) + other).Verdict, Verdicts::CheckDigit)
                    << other;
            }
        }
    }
}

// The digit worked out from known digits, as a generator does, is the reader's for any ten:
// every value at every position, each beside a few thousand neighbours.
TEST(CheckDigitOfDigits, GivesTheReadersDigit) {
    std::string digits = "0000000000";
    for (std::size_t at = 0; at < digits.size(); ++at) {
        for (char value = '0'; value <= '9'; ++value) {
            for (unsigned rest = 0; rest < 5000; rest += 7) {
                // The largest rest, 4998, gives 1999595002, so the number has ten digits
                // throughout and ten[at] is always in range.
                std::string ten = std::to_string(1000000000ULL + rest * 199999ULL).substr(0, 10);
                ten[at] = value;
                ASSERT_EQ(CheckDigitOfDigits(ten), ComputeCheckDigit(ten)) << ten;
            }
        }
    }
}

TEST(ComputeCheckDigit, NamesTheFirstNonDigit) {
    EXPECT_EQ(ConversionError([] { ComputeCheckDigit("15003x5a22"); }), NotAnInteger("x"));
    // After six digits there is no seventh character to read, so the piece named is empty.
    EXPECT_EQ(ConversionError([] { ComputeCheckDigit("150031"); }), NotAnInteger(""));
}

} // namespace
