// The shortcuts must agree with the piece-by-piece reading on every code: the one for eleven
// decimal digits (and its outcome in registers, TryCheckDigits), the one that stops at the first
// byte that is no digit, and the one that finds pieces by byte when the first eleven bytes are
// ASCII.
#include "Checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace {

bool IsElevenDigits(std::string_view text) {
    return text.size() == 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// TryCheckDigits reads only eleven decimal digits, and then tells what the whole check does.
void ExpectSameDigitsCheck(std::string_view code, const TCheckAttempt& slow) {
    TDigitsCheck digits;
    const bool read = TryCheckDigits(code, digits);
    ASSERT_EQ(read, IsElevenDigits(code)) << code;
    if (!read) {
        return;
    }
    ASSERT_EQ(digits.Rule, slow.Result.Rule) << code;
    ASSERT_EQ(RuleOfDigitsOutcome(digits.Outcome), slow.Result.Rule) << code;
    ASSERT_EQ(digits.Outcome == ValidWomanOutcome, slow.Result.Sex == Sexes::Female) << code;
    if (slow.Result.IsValid) {
        std::string date(10, '\0');
        std::memcpy(date.data(), &digits.DateHead, 8);
        std::memcpy(date.data() + 8, &digits.DateTail, 2);
        ASSERT_EQ(date, slow.Result.BirthDate.View()) << code;
        ASSERT_EQ(digits.BirthYear, std::stoi(date.substr(6))) << code;
        ASSERT_EQ(digits.BirthMonth, std::stoi(date.substr(3, 2))) << code;
        ASSERT_EQ(digits.BirthDay, std::stoi(date.substr(0, 2))) << code;
    }
}

void ExpectSameOutcome(const std::string& code) {
    const TCheckAttempt fast = TryCheckCode(code);
    const TCheckAttempt slow = TryCheckCodeByPieces(code);
    ASSERT_TRUE(fast.Converted && slow.Converted) << code;
    ASSERT_EQ(fast.Result, slow.Result) << code;
    ExpectSameDigitsCheck(code, slow);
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

// Any outcome, a conversion error included: the same piece at the same place is named.
void ExpectSameAttempt(std::string_view code) {
    const TCheckAttempt fast = TryCheckCode(code);
    const TCheckAttempt slow = TryCheckCodeByPieces(code);
    ASSERT_EQ(fast.Converted, slow.Converted) << code;
    ASSERT_EQ(fast.BadPiece.data(), slow.BadPiece.data()) << code;
    ASSERT_EQ(fast.BadPiece.size(), slow.BadPiece.size()) << code;
    if (fast.Converted) {
        ASSERT_EQ(fast.Result, slow.Result) << code;
    } else {
        ASSERT_EQ(fast.Result.Rule, TRule::Conversion) << code;
    }
    ExpectSameDigitsCheck(code, slow);
}

TEST(CheckCodeShortcut, AgreesOnAsciiTextsThatAreNotElevenDigits) {
    const std::string_view texts[] = {
        "a7605030299",  "3a605030299",   "37605030a99",  "3760503029a",  "37625a30299",
        "3760a030299",  "37605a30299",   "3760503029",   "3 502290299",  "3+402300299",
        "3-402300299",  "3$A02290299",   "3xF02290299",  "3Xf02290299",  "3$G02290299",
        "3 a02290299",  "3-a02300299",   "3 50503029a",  "3 505030299",  "3x005030299",
        "3 1 5030299",  "376 0503 0299", "37605030299 ", "3760503029 9", "376050302991",
        "37605030299a", "76050302999",   "3760503029x",  "+3760503029",  "37605030299$",
    };
    for (const std::string_view text : texts) {
        ExpectSameAttempt(text);
    }
}

// The first byte that is no digit decides where the reading stops: at every position, in each
// kind of piece (a single character, the second of the month or day pair, the year pair), as a
// letter or a character of two, three or four bytes, or a byte that starts none; and the texts
// of just 11 characters, or of 10 in as many bytes, that the length is told from.
TEST(CheckCodeShortcut, AgreesOnTextsOutsideAscii) {
    const std::string_view texts[] = {
        "\xC3\xA4"
        "7605030299",
        "3\xC3\xA4"
        "605030299",
        "37\xC3\xA4"
        "05030299",
        "376\xC3\xA4"
        "5030299",
        "3760\xC3\xA4"
        "030299",
        "37605\xC3\xA4"
        "30299",
        "376050\xC3\xA4"
        "0299",
        "3760503\xC3\xA4"
        "299",
        "37605030\xC3\xA4"
        "99",
        "376050302\xC3\xA4"
        "9",
        "3760503029\xC3\xA4",
        "3760503029\xE2\x82\xAC",
        "3760503029\xF0\x9F\x98\x80",
        "37605\xE2\x82\xAC"
        "30299",
        "3760\xF0\x9F\x98\x80"
        "030299",
        "3760503029\x80",
        "376\x80"
        "5030299",
        "3760\xC3"
        "030299",
        "3760503029\xC3",
        "37605030\xC3\xA4\xC3\xA4",
        "376050302\xC3\xA4\xC3\xA4",
        "37605\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
        "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
        "3760503\xC3\xA4\xC3\xA4",
        "37605030299\xC3\xA4",
        "77605030\xC3\xA4"
        "99",
        "37705030\xC3\xA4"
        "99",
        "37615030\xC3\xA4"
        "99",
        "37605930\xC3\xA4"
        "99",
        "37602300\xC3\xA4"
        "99",
        "30002290\xC3\xA4"
        "99",
        "3 402300\xC3\xA4"
        "99",
        "3-402290\xC3\xA4"
        "99",
        "3x002290\xC3\xA4"
        "99",
        "3 \xC3\xA4"
        "02290299",
        "37a05030299\xC3\xA4",
        "3a7\xC3\xA4"
        "5030299",
        "3\xC3\xA4"
        "a05030299",
        "376a5030299\xC3\xA4",
        "37602300a99\xC3\xA4",
    };
    for (const std::string_view text : texts) {
        ExpectSameAttempt(text);
    }
}

// Texts of every length up to 18 bytes, where the words that the shortcuts read begin and end.
TEST(CheckCodeShortcut, AgreesOnEveryLengthNearACode) {
    const std::string_view pieces[] = {"3", "7", "6", "0", "5", "a", "\xC3\xA4", "\x80", "-", " "};
    std::mt19937 random(5);
    for (int i = 0; i < 100000; ++i) {
        std::string code = "37605030299";
        for (auto n = random() % 4; n > 0; --n) {
            code.replace(random() % code.size(), 1, pieces[random() % std::size(pieces)]);
        }
        code.resize(9 + random() % 10, '7');
        ExpectSameAttempt(code);
    }
}

TEST(CheckCodeShortcut, AgreesOnRandomAsciiTexts) {
    // Valid codes with one to three characters replaced by those that the pairs accept, or by
    // others, so that every rule and every piece gets its turn.
    constexpr std::string_view Replacements = " +-$xXAFafg.";
    std::mt19937 random(11);
    for (int i = 0; i < 200000; ++i) {
        std::string code = "3" + std::to_string(100 + random() % 100).substr(1) + "0" +
                           std::to_string(1 + random() % 9) + "2" + std::to_string(random() % 10) +
                           "0299";
        code[0] = static_cast<char>('1' + random() % 6);
        for (auto n = 1 + random() % 3; n > 0; --n) {
            code[random() % code.size()] = Replacements[random() % Replacements.size()];
        }
        code += std::string(random() % 3, '7');
        ExpectSameAttempt(code);
    }
}

} // namespace
