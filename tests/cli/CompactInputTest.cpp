#include "CliTestSupport.h"
#include "LineSplitter.h"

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

// The separators are dropped before a line is held to its limit, so a code written with more of
// them than the limit allows is still the code: on an argument, on the first line and a later
// one (gathered apart and read in place), in a block of input checked on another thread, and
// on a line that runs over the edge of a block (after a block less four bytes of codes).
TEST(CompactInput, DropsSeparatorsBeforeTheLengthLimit) {
    std::string aBlockLessFour;
    for (std::size_t size = 0; size + 12 <= std::size_t{1024} * 1024; size += 12) {
        aBlockLessFour += Man1976 + "\n";
    }
    for (const std::size_t dashes :
         {LineLimit - 12, LineLimit - 11, LineLimit - 10, LineLimit - 9, 4 * LineLimit}) {
        SCOPED_TRACE(dashes);
        const std::string written = "376" + std::string(dashes, '-') + "05030299";
        EXPECT_EQ(RunCheck({"--compact", written}).Out, Valid);
        EXPECT_EQ(RunCheck({"--compact"}, written + "\n").Out, Valid);
        EXPECT_EQ(RunCheck({"--compact"}, Man1976 + "\n" + written + "\n").Out, Valid + Valid);
        EXPECT_EQ(RunCheck({written}).Out, TooLongLine(std::string(CutToLineLimit(written))));
        const RunResult straddling = RunCheck({"--compact"}, Man1976 + "\n" + written + "\n" +
                                                                 aBlockLessFour + written + "\n");
        EXPECT_EQ(straddling.Exit, ExitAllValid);
        EXPECT_EQ(straddling.Out.size(), (aBlockLessFour.size() / 12 + 3) * Valid.size());
    }
}

// Once compacted, a line of the limit is kept whole and one byte more is cut to the limit: the
// echo of a code too long shows where the limit fell.
TEST(CompactInput, HoldsTheCompactedLineToTheLimit) {
    const std::string atLimit(LineLimit, '7');
    for (const std::string& rest : {atLimit, atLimit + "7"}) {
        SCOPED_TRACE(rest.size());
        const std::string written = ". -" + rest;
        EXPECT_EQ(RunCheck({"--compact", written}).Out, TooLongLine(atLimit));
        EXPECT_EQ(RunCheck({"--compact"}, written + "\n").Out, TooLongLine(atLimit));
        EXPECT_EQ(RunCheck({"--compact"}, Man1976 + "\n" + written + "\n").Out,
                  Valid + TooLongLine(atLimit));
    }
    const std::string lessOne(LineLimit - 1, '7');
    EXPECT_EQ(RunCheck({"--compact", "." + lessOne}).Out, TooLongLine(lessOne));
}

TEST(CompactInput, HelpSaysWhatItDoes) {
    const std::string help = RunCheck({"--help"}).Out;
    EXPECT_NE(help.find("--compact"), std::string::npos) << help;
    EXPECT_NE(help.find("Drop blanks, tabs, dashes, full stops and no-break spaces inside a code"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("Without --compact nothing inside a code changes."), std::string::npos)
        << help;
}

} // namespace
