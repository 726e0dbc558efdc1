// The eleven-digit shortcut must agree with the piece-by-piece reading on every code.
#include "Checker.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

void ExpectSameOutcome(const std::string& code) {
    const TCheckAttempt fast = TryCheckCode(code);
    const TCheckAttempt slow = TryCheckCodeByPieces(code);
    ASSERT_TRUE(fast.Converted && slow.Converted) << code;
    ASSERT_EQ(fast.Result, slow.Result) << code;
}

TEST(CheckCodeShortcut, AgreesOnEveryDateAndCentury) {
    // Every first digit, year kind, month pair and day pair, with serials that hit each
    // remainder of the check digit.
    for (char first = '0'; first <= '9'; ++first) {
        for (const char* year : {"00", "04", "03", "96"}) {
            for (int month = 0; month < 100; ++month) {
                for (int day = 0; day < 100; ++day) {
                    std::string code{first, year[0], year[1]};
                    code += std::to_string(100 + month).substr(1);
                    code += std::to_string(100 + day).substr(1);
                    code += std::to_string(1000 + (month * 37 + day * 11) % 1000).substr(1);
                    code += static_cast<char>('0' + (month + day) % 10);
                    ExpectSameOutcome(code);
                }
            }
        }
    }
}

TEST(CheckCodeShortcut, AgreesOnRandomDigits) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        std::string code(11, '0');
        for (char& c : code) {
            c = static_cast<char>('0' + random() % 10);
        }
        code[0] = static_cast<char>('1' + random() % 6);
        ExpectSameOutcome(code);
    }
}

} // namespace
