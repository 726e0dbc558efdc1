/*
 * Tests the --compact option through the whole tool. Each code is given as an argument and as a
 * line of input, with and without the option, and the records must match the table. Two more tests
 * look at the code shown in JSON records and at the help text.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct CompactCase {
    const char* name;
    std::string written;
    std::string withOption;    // the record with --compact
    std::string withoutOption; // the record without it
};

// Man1976 is an inline variable defined earlier in this translation unit, so it is initialised
// before this line uses it.
const std::string Valid = ValidLine(Man1976, "03.05.1976", "Mees");

const CompactCase CompactCases[] = {
    {"blanks", "376 0503 0299", Valid, TooLongLine("376 0503 0299")},
    {"tabs", "376\t0503\t0299", Valid, TooLongLine("376\\t0503\\t0299")},
    {"dashes", "376-0503-0299", Valid, TooLongLine("376-0503-0299")},
    {"full stops", "376.0503.0299", Valid, TooLongLine("376.0503.0299")},
    {"no-break spaces", "376\u00A00503\u00A00299", Valid, TooLongLine("376\u00A00503\u00A00299")},
    {"every kind and several in a row", "3 7-6.\u00A00503 -\t0299", Valid,
     TooLongLine("3 7-6.\u00A00503 -\\t0299")},
    {"one blank inside an otherwise short code", "3760503 029",
     NotValidLine("3760503029", "invalid", Verdicts::TooShort),
     NotValidLine("3760503 029", "error", "' ' is not a valid integer value.")},
};

TEST(CompactInput, DropsSeparatorsInsideACodeOnlyWhenAsked) {
    for (const CompactCase& c : CompactCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunCheck({c.written}).Out, c.withoutOption);
        // Without a code among the arguments the tool reads codes from its input, one per line.
        EXPECT_EQ(RunCheck({}, c.written + "\n").Out, c.withoutOption);
        const RunResult compact = RunCheck({"--compact", c.written});
        EXPECT_EQ(compact.Out, c.withOption);
        EXPECT_EQ(RunCheck({"--compact"}, c.written + "\n").Out, compact.Out);
    }
}

// The record shows the code without its separators, also when it is refused. 3760503029 calls for
// the check digit 9, so the final 8 makes the first code invalid; the x makes the second an error.
TEST(CompactInput, ShowsTheCompactCodeInTheRecord) {
    const RunResult result =
        RunCheck({"--compact", "--json", "--on", "2026-12-21"}, "376 0503 0298\n376-05x3-0299\n");
    EXPECT_EQ(result.Exit, ExitSomeNotValid);
    EXPECT_NE(result.Out.find(R"({"code":"37605030298","status":"invalid")"), std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find(R"({"code":"37605x30299","status":"error")"), std::string::npos)
        << result.Out;
}

TEST(CompactInput, HelpSaysWhatItDoes) {
    const std::string help = RunCheck({"--help"}).Out;
    EXPECT_NE(help.find("--compact"), std::string::npos) << help;
    EXPECT_NE(help.find("Drop blanks, dashes, full stops and no-break spaces inside a code"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("Without --compact nothing inside a code changes."), std::string::npos)
        << help;
}

} // namespace
