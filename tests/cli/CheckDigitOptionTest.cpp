/*
 * Runs the program's --check-digit option through RunCheck and compares status, output and errors
 * with exact texts. Prefixes come from the arguments, or from standard input when there are none
 * or where a lone - stands. The two sources fail differently: a bad argument stops the run before
 * any output, while a bad input line leaves the codes before it written. One test feeds completed
 * codes back to CheckCode, so that the option and the checker cannot drift apart.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::string_literals;

// Adds the fixed start and end of the error line, so the table of bad prefixes holds only the part
// that differs.
std::string BadPrefix(std::string_view problem) {
    return "tamsuvi-check: --check-digit: " + std::string(problem) +
           " (see tamsuvi-check --help)\n";
}

struct CompletionCase {
    const char* name;
    // These follow --check-digit, which the test puts in front.
    std::vector<std::string> args;
    std::string input;
    std::string out;
};

// The digit is a weighted sum modulo 11. For 3760503029 the sum is 108, which leaves 9. For
// 3760500005 the first sum, 65, leaves 10, so the second weights are used: 117 leaves 7. For
// 3760500169 the sums 131 and 142 both leave 10, and the digit is 0.
const CompletionCase CompletionCases[] = {
    {"one prefix", {"3760503029"}, "", "37605030299\n"},
    {"several, in their order",
     {"4871105123", "3760503029", "0000000000"},
     "",
     "48711051234\n37605030299\n00000000000\n"},
    {"the digit of the second pass", {"3760500005"}, "", "37605000057\n"},
    {"both passes give ten: zero", {"3760500169"}, "", "37605001690\n"},
    {"white space around dropped", {" \t3760503029\xC2\xA0"}, "", "37605030299\n"},
    {"the date is not looked at", {"9999999999"}, "", WithCheckDigit("9999999999") + "\n"},
    {"standard input, one a line",
     {},
     "\xEF\xBB\xBF"
     "3760503029\r\n\n 4871105123 \n",
     "37605030299\n48711051234\n"},
    {"standard input where - stands",
     {"4871105123", "-", "0000000000"},
     "3760503029\n",
     "48711051234\n37605030299\n00000000000\n"},
    {"a last line without a newline", {}, "3760503029", "37605030299\n"},
    {"compacted first", {"--compact", "376 0503-02.9"}, "", "37605030299\n"},
    {"compacted lines", {"--compact"}, "376 0503 029\n", "37605030299\n"},
    {"quiet", {"-q", "3760503029"}, "", ""},
};

TEST(CheckDigitOption, WritesTheWholeCodeForEachPrefix) {
    for (const CompletionCase& c : CompletionCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--check-digit"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult result = RunCheck(args, c.input);
        // Holds even for 9999999999, whose month and day cannot exist: completing a prefix passes
        // no judgement on the code.
        EXPECT_EQ(result.Exit, ExitAllValid);
        EXPECT_EQ(result.Out, c.out);
        EXPECT_EQ(result.Err, "");
    }
}

// The digit is the checker's own: every code it completes checks as valid when its date is a
// real one, and the digit after any other is a wrong check digit.
TEST(CheckDigitOption, GivesTheDigitTheCheckerCallsFor) {
    // The dates are real ones, 29 February 2000 among them, so the last digit alone decides
    // whether the code is valid.
    for (const char* prefix : {"3760503029", "4871105123", "6000229002", "1800101000"}) {
        SCOPED_TRACE(prefix);
        const std::string code = RunCheck({"--check-digit", prefix}).Out.substr(0, 11);
        EXPECT_TRUE(CheckCode(code).IsValid) << code;
        std::string other = code;
        // Takes the next digit, with 9 going round to 0: 37605030299 becomes 37605030290. Only one
        // digit fits a prefix, so this one must be wrong.
        other[10] = static_cast<char>('0' + (code[10] - '0' + 1) % 10);
        EXPECT_EQ(CheckCode(other).Rule, TRule::CheckDigit) << other;
    }
}

TEST(CheckDigitOption, WithJsonWritesARecord) {
    const RunResult result =
        RunCheck({"--check-digit", "--json", "3760503029", "-"}, "4871105123\n");
    EXPECT_EQ(result.Exit, ExitAllValid);
    // The exact text also fixes the order of the keys. The newlines stand in ordinary literals
    // because a raw string would keep the backslash.
    EXPECT_EQ(result.Out, R"({"prefix":"3760503029","checkDigit":9,"code":"37605030299"})"
                          "\n"
                          R"({"prefix":"4871105123","checkDigit":4,"code":"48711051234"})"
                          "\n");
    // Parsing shows that the line is well-formed JSON and that checkDigit is a number, not a
    // string.
    const nlohmann::json record = nlohmann::json::parse(SplitLines(result.Out).front());
    EXPECT_EQ(record["checkDigit"], 9);
}

struct BadPrefixCase {
    const char* name;
    std::string prefix;
    std::string problem;
};

// Length is judged first, in characters and after trimming: a lone blank counts as 0, and ten ä
// pass although they take twenty bytes. Then the first character that is no digit is named whole.
// A tab inside is not trimmed, and the message shows it as a backslash and t.
const BadPrefixCase BadPrefixCases[] = {
    {"nine digits", "376050302",
     "'376050302' has 9 characters, not the ten digits before a check "
     "digit"},
    {"eleven digits", "37605030299",
     "'37605030299' has 11 characters, not the ten digits before a check digit"},
    {"one digit", "3", "'3' has 1 character, not the ten digits before a check digit"},
    {"blanks alone", " ", "'' has 0 characters, not the ten digits before a check digit"},
    {"a letter", "37605x3029", "'37605x3029': 'x' is not a valid integer value"},
    {"a letter last", "376050302a", "'376050302a': 'a' is not a valid integer value"},
    {"a letter first", "a760503029", "'a760503029': 'a' is not a valid integer value"},
    {"ten characters outside ASCII", "ääääääääää",
     "'ääääääääää': 'ä' is not a valid integer value"},
    {"a blank inside without --compact", "37605 3029",
     "'37605 3029': ' ' is not a valid integer value"},
    {"a control byte, escaped", "3760503\t29",
     "'3760503\\t29': '\\t' is not a valid integer value"},
};

// A bad prefix among the arguments is a usage error before anything is written.
TEST(CheckDigitOption, BadPrefixIsAUsageErrorThatSaysWhy) {
    for (const BadPrefixCase& c : BadPrefixCases) {
        SCOPED_TRACE(c.name);
        // The good prefix comes first, so the empty output shows that later arguments are examined
        // before the first code is written.
        const RunResult result = RunCheck({"--check-digit", "3760503029", c.prefix});
        EXPECT_EQ(result.Exit, ExitUsageOrIo);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, BadPrefix(c.problem));
    }
}

// A bad line of standard input ends the run after the codes of the lines before it.
TEST(CheckDigitOption, BadLineEndsTheRunAfterTheCodesBeforeIt) {
    // The third line is a good prefix, so its missing code shows that reading stops at the bad one
    // instead of skipping it.
    const RunResult result = RunCheck({"--check-digit"}, "3760503029\n376050302\n4871105123\n");
    EXPECT_EQ(result.Exit, ExitUsageOrIo);
    EXPECT_EQ(result.Out, "37605030299\n");
    EXPECT_EQ(result.Err,
              BadPrefix("'376050302' has 9 characters, not the ten digits before a check digit"));
}

// In both calls --check-digit comes first, yet the message opens with the option that excludes it.
TEST(CheckDigitOption, GoesWithNeitherGeneratingNorAges) {
    EXPECT_EQ(RunCheck({"--check-digit", "--generate", "1"}).Err,
              "tamsuvi-check: --generate excludes --check-digit (see tamsuvi-check --help)\n");
    EXPECT_EQ(RunCheck({"--check-digit", "--json", "--on", "2026-01-01", "3760503029"}).Err,
              "tamsuvi-check: --on excludes --check-digit (see tamsuvi-check --help)\n");
}

TEST(CheckDigitOption, HelpDescribesIt) {
    const std::string help = RunCheck({"--help"}).Out;
    EXPECT_NE(help.find("--check-digit"), std::string::npos) << help;
    // The phrase is sought as one piece, so a line break put inside it in the help text would fail
    // this test.
    EXPECT_NE(help.find("writes each whole code, or with --json a record with the keys prefix, "
                        "checkDigit"),
              std::string::npos)
        << help;
}

} // namespace
