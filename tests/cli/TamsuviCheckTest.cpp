/*
 * Runs the command-line checker through RunCheck, with arguments and sometimes standard input, and
 * compares its output, error output and exit status with expected values. Expected records are
 * built whole by ValidLine, NotValidLine and TooLongLine, so a changed field, a missing record and
 * an extra line all fail alike. The tables of cases are looped over, each case's name going into
 * the failure trace.
 */
#include "CliTestSupport.h"
#include "TamsuviVersion.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// The code is a std::string so that it can carry a NUL byte; expected is the whole output for that
// one code.
struct RecordCase {
    const char* name;
    std::string code;
    std::string expected;
};

// A whole record, unlike Verdicts::TooShort, the message inside it. It stands above ArgumentCases
// because that table copies it while being built, and objects of one source file are constructed
// in written order.
const std::string TooShort = NotValidLine("3760503029", "invalid", Verdicts::TooShort);

// Length is counted in characters once the spaces around are dropped, and it is judged before
// conversion. Eleven õ take 22 bytes yet pass the length and give a conversion error; twelve ä are
// only too long. A byte-order mark and eleven digits make twelve characters. For 37605030298 the
// weighted sum of the first ten digits is 108, which leaves 9 when divided by 11, so a final 8 is
// invalid.
const RecordCase ArgumentCases[] = {
    {"valid man", Man1976, ValidLine(Man1976, "03.05.1976", "Mees")},
    {"valid woman", Woman1987, ValidLine(Woman1987, "05.11.1987", "Naine")},
    {"wrong check digit", "37605030298",
     NotValidLine("37605030298", "invalid", Verdicts::CheckDigit)},
    {"ten digits", "3760503029", TooShort},
    {"empty argument is checked, not skipped", "", NotValidLine("", "invalid", Verdicts::TooShort)},
    {"blanks, tabs and CR around dropped", " \t" + Man1976 + " \r",
     ValidLine(Man1976, "03.05.1976", "Mees")},
    {"no-break and other Unicode spaces around dropped",
     "\xC2\xA0\xE2\x80\x83" + Man1976 + "\xE2\x80\xAF\xC2\xA0",
     ValidLine(Man1976, "03.05.1976", "Mees")},
    {"a byte-order mark opening an argument is part of it", "\xEF\xBB\xBF" + Man1976,
     TooLongLine("\xEF\xBB\xBF" + Man1976)},
    {"twelve digits are too long", Man1976 + "0", TooLongLine(Man1976 + "0")},
    {"a valid code with more after it is too long, not cut", Man1976 + "x",
     TooLongLine(Man1976 + "x")},
    {"letter gives a conversion error with a full stop", "3760503029a",
     NotValidLine("3760503029a", "error", "'a' is not a valid integer value.")},
    {"twelve characters outside ASCII are too long", "ääääääääääää", TooLongLine("ääääääääääää")},
    {"eleven characters outside ASCII are counted as eleven", "õõõõõõõõõõõ",
     NotValidLine("õõõõõõõõõõõ", "error", "'õ' is not a valid integer value.")},
};

TEST(TamsuviCheck, WritesOneRecordPerArgument) {
    for (const RecordCase& c : ArgumentCases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunCheck({c.code});
        EXPECT_EQ(result.Out, c.expected);
        EXPECT_EQ(result.Err, "");
    }
}

// Each of these codes echoes and names its odd byte escaped, so the record keeps its five
// fields on one line; the same holds for the code read from standard input.
const RecordCase OddByteCases[] = {
    {"tab inside a code", "376\t0503029",
     NotValidLine("376\\t0503029", "error", "'\\t' is not a valid integer value.")},
    {"NUL byte",
     "37605030\0"s
     "99",
     NotValidLine("37605030\\x0099", "error", "'\\x00' is not a valid integer value.")},
    {"stray byte", "3760503029\xFF",
     NotValidLine("3760503029\\xFF", "error", "'\\xFF' is not a valid integer value.")},
    {"backslash", "3760503029\\",
     NotValidLine("3760503029\\\\", "error", "'\\\\' is not a valid integer value.")},
    {"CR inside a code", "37605\r030299", TooLongLine("37605\\r030299")},
    {"delete byte",
     "\x7F"
     "7605030299",
     NotValidLine("\\x7F7605030299", "error", "'\\x7F' is not a valid integer value.")},
    {"well-formed letter stays as it is", "3760503029ö",
     NotValidLine("3760503029ö", "error", "'ö' is not a valid integer value.")},
};

// Each code goes in twice, as an argument and as a line of standard input, and has to give the
// same record. The NUL case needs the s suffix, as a plain character pointer would end the string
// at that byte. The code with CR has twelve characters, so its length decides and only the echo
// shows the escape.
TEST(TamsuviCheck, EscapesOddBytesInCodeAndMessage) {
    for (const RecordCase& c : OddByteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunCheck({c.code}).Out, c.expected);
        EXPECT_EQ(RunCheck({}, c.code + "\n").Out, c.expected);
    }
}

// On standard input a line feed would end the line, so only an argument can hold one. It is kept
// even at the end, unlike a blank, tab or CR: 376 and the line feed make four characters.
TEST(TamsuviCheck, LineFeedInsideAnArgumentIsEscaped) {
    EXPECT_EQ(RunCheck({"376\n"}).Out, NotValidLine("376\\n", "invalid", Verdicts::TooShort));
}

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int exit;
};

// With no code to check nothing is invalid, so the status is that of all valid. Blank input lines
// are skipped, whereas an empty argument is checked and too short. One bad code settles the status
// even between two valid ones.
const ExitCase ExitCases[] = {
    {"no code at all", {}, "", ExitAllValid},
    {"only blank lines", {}, "\n \t\r\n\n", ExitAllValid},
    {"every code valid", {Man1976, Woman1987}, "", ExitAllValid},
    {"one invalid among valid ones", {Man1976, "37605030298", Woman1987}, "", ExitSomeNotValid},
    {"a conversion error", {"3760503029a"}, "", ExitSomeNotValid},
    {"too long", {Man1976 + "1"}, "", ExitSomeNotValid},
    {"an invalid line", {}, Man1976 + "\n123\n", ExitSomeNotValid},
    {"quiet, valid", {"-q", Man1976}, "", ExitAllValid},
    {"quiet, invalid", {"--quiet", "123"}, "", ExitSomeNotValid},
    {"quiet, invalid line", {"-q"}, "123\n", ExitSomeNotValid},
    {"quiet JSON, conversion error", {"--json", "-q", "x"}, "", ExitSomeNotValid},
};

TEST(TamsuviCheck, ExitStatusTellsWhetherEveryCodeIsValid) {
    for (const ExitCase& c : ExitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunCheck(c.args, c.input).Exit, c.exit);
    }
}

// Valid and invalid codes stand both in the arguments and on the input, so a record written for
// either would show.
TEST(TamsuviCheck, QuietWritesNothing) {
    const RunResult result = RunCheck({"-q", Man1976, "123", "-"}, "x\n" + Man1976 + "\n");
    EXPECT_EQ(result.Exit, ExitSomeNotValid);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "");
}

TEST(TamsuviCheck, HelpDescribesUsageAndChecksNothing) {
    const RunResult result = RunCheck({"--help", Man1976}, Man1976 + "\n");
    EXPECT_EQ(result.Exit, ExitAllValid);
    EXPECT_NE(result.Out.find("Usage: tamsuvi-check [OPTIONS] [CODE...]"), std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("--json"), std::string::npos);
    EXPECT_NE(result.Out.find("-q,--quiet"), std::string::npos);
    EXPECT_EQ(result.Out.find("valid\t"), std::string::npos);
    EXPECT_EQ(result.Err, "");
}

// The rule names come from the checker's table, each line of them indented by two blanks and
// the names apart by a comma and one blank, within the help's width.
TEST(TamsuviCheck, HelpListsEveryRuleName) {
    const std::string help = RunCheck({"--help"}).Out;
    const std::size_t start = help.find("null for a valid code:\n");
    const std::size_t end = help.find("\n(conversion:");
    ASSERT_NE(start, std::string::npos) << help;
    ASSERT_NE(end, std::string::npos) << help;
    // The first cut runs from the heading to the line feed before the conversion note. The second
    // drops the heading and its line feed: the heading has 22 characters, so the list starts at
    // 23.
    const std::vector<std::string> lines =
        SplitLines(help.substr(start, end - start).substr(help.find('\n', start) - start + 1));
    std::string names;
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("  ") && line[2] != ' ') << line;
        EXPECT_LE(line.size(), 86U) << line;
        // Lines are joined with one blank, so a line ending in a comma reads like names side by
        // side, and a comma lost at a line break shows in the comparison.
        names += (names.empty() ? "" : " ") + line.substr(2);
    }
    std::string expected;
    // Place 0 is left out, so a help text that listed it would fail; the others have to come in
    // the order of their numbers.
    for (std::size_t rule = 1; rule < RuleCount; ++rule) {
        expected += std::string(expected.empty() ? "" : ", ") +
                    std::string(RuleName(static_cast<TRule>(rule)));
    }
    EXPECT_EQ(names, expected);
}

// Windows tools show their help for /?; on Unix it is an argument like any other.
TEST(TamsuviCheck, SlashQuestionMarkShowsTheHelpOnWindowsOnly) {
    const RunResult result = RunCheck({"/?"});
#ifdef _WIN32
    EXPECT_EQ(result.Exit, ExitAllValid);
    EXPECT_EQ(result.Out, RunCheck({"--help"}).Out);
#else
    EXPECT_EQ(result.Out, NotValidLine("/?", "invalid", Verdicts::TooShort));
#endif
    // Stands outside the #if: after -- the text is a code on Windows as well, of two characters
    // and so too short.
    EXPECT_EQ(RunCheck({"--", "/?"}).Out, NotValidLine("/?", "invalid", Verdicts::TooShort));
}

TEST(TamsuviCheck, VersionNamesProgramAndVersion) {
    const RunResult result = RunCheck({"--version"});
    EXPECT_EQ(result.Exit, ExitAllValid);
    EXPECT_EQ(result.Out, "tamsuvi-check "s + TamsuviVersion::Text + "\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

// Serves unknown options, refused values and missing ones. A value that is present but wrong, such
// as a bad date, is reported without the pointer to the help and written out in its own test.
std::string Usage(std::string_view problem) {
    return "tamsuvi-check: " + std::string(problem) + " (see tamsuvi-check --help)\n";
}

// Three kinds of mistake: an unknown option, a flag given a value, and an option whose value is
// missing. A separate argument such as -1 is not taken as a value, so --seed -1 is reported as a
// seed without one.
const UsageCase UsageCases[] = {
    {"unknown long option",
     {Man1976, "--bogus"},
     Usage("unknown option --bogus; a code that "
           "starts with a dash goes after --")},
    {"unknown short option",
     {"-x"},
     Usage("unknown option -x; a code that starts with a dash goes after --")},
    {"three dashes",
     {"---json", Man1976},
     Usage("unknown option ---json; a code that starts with a dash goes after --")},
    {"a minus sign and digits",
     {"-5"},
     Usage("unknown option -5; a code that starts with a dash goes after --")},
    {"line feed in an unknown option stays on one line",
     {"--a\nb"},
     Usage("unknown option --a\\nb; a code that starts with a dash goes after --")},
    {"a flag with a truth value", {"--json=no"}, Usage("--json takes no value: --json=no")},
    {"a flag with another word", {"--json=banana"}, Usage("--json takes no value: --json=banana")},
    {"a flag with an empty value", {"--json="}, Usage("--json takes no value: --json=")},
    {"compact with zero", {"--compact=0"}, Usage("--compact takes no value: --compact=0")},
    {"quiet with off", {"--quiet=off"}, Usage("--quiet takes no value: --quiet=off")},
    {"the short quiet with a value", {"-q=1"}, Usage("-q takes no value: -q=1")},
    {"help with a value", {"--help=1"}, Usage("--help takes no value: --help=1")},
    {"a count followed by an option",
     {"--generate", "--seed", "1"},
     Usage("--generate: the value N is missing")},
    {"a sex followed by an option",
     {"--generate", "1", "--sex", "--seed", "1"},
     Usage("--sex: the value SEX is missing")},
    {"a day followed by an option",
     {"--json", "--on", "--compact", "37605030299"},
     Usage("--on: the value DATE is missing")},
    {"a value followed by something else with a dash",
     {"--generate", "1", "--seed", "-1"},
     Usage("--seed: the value S is missing")},
    {"a value at the end", {"--json", "--on"}, Usage("--on: the value DATE is missing")},
    {"the last option of all at the end",
     {"--generate", "1", "--born-to"},
     Usage("--born-to: the value DATE is missing")},
};

// A valid code waits on standard input, and some cases give one as an argument, even before the
// mistake. The empty output shows that the mistake stops the run before a record is written.
TEST(TamsuviCheck, UsageErrorGivesOneLineAndStatusTwo) {
    for (const UsageCase& c : UsageCases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunCheck(c.args, Man1976 + "\n");
        EXPECT_EQ(result.Exit, ExitUsageOrIo);
        EXPECT_EQ(result.Err, c.message);
        EXPECT_EQ(result.Out, "");
    }
}

// Without the -- in front these would be read as options; after it they become codes, recorded in
// the order given.
TEST(TamsuviCheck, DoubleDashLetsACodeLookLikeAnOption) {
    const RunResult result = RunCheck({"--", "--json", "---json", "-5", "--json=no"});
    EXPECT_EQ(result.Out, NotValidLine("--json", "invalid", Verdicts::TooShort) +
                              NotValidLine("---json", "invalid", Verdicts::TooShort) +
                              NotValidLine("-5", "invalid", Verdicts::TooShort) +
                              NotValidLine("--json=no", "invalid", Verdicts::TooShort));
    EXPECT_EQ(result.Err, "");
}

// What may follow an option that needs a value: anything but an option, "-" included, and with
// "=" whatever the value holds.
TEST(TamsuviCheck, ValueOfAnOptionIsTheNextArgumentOrWhatFollowsTheEqualsSign) {
    EXPECT_EQ(RunCheck({"--json", "--on=2026-05-03", Man1976}).Exit, ExitAllValid);
    // Joined by the equals sign, -m reaches the check of the value itself; as a separate argument
    // it would count as a missing value.
    EXPECT_EQ(RunCheck({"--generate", "1", "--sex=-m"}).Err,
              "tamsuvi-check: --sex: '-m' is none of Mees, Naine, male, female, m and n\n");
    EXPECT_EQ(RunCheck({"--json", "--on", "-"}).Err,
              "tamsuvi-check: --on: '-' is not a date written YYYY-MM-DD\n");
    const RunResult stdinCode = RunCheck({"-q", "-"}, "123\n");
    EXPECT_EQ(stdinCode.Exit, ExitSomeNotValid);
    EXPECT_EQ(stdinCode.Err, "");
}

} // namespace
