/*
 * Runs the check command with --json and reads the age from its record, for a day given by --on or
 * for today. A birth after that day, a broken rule or a conversion error gives null. The last test
 * compares the records of a large input with those of the same codes given as arguments.
 */
#include "CalendarDate.h"
#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// 29.02.2000, Naine
const std::string LeapDay2000 = WithCheckDigit("6000229999");

json AgeOf(const std::string& code, std::vector<std::string> options) {
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(code);
    const RunResult result = RunCheck(args);
    EXPECT_EQ(result.Err, "");
    // Parsing the whole output fails on a second record, and at throws when the field is absent,
    // so absent is not mistaken for null.
    return json::parse(result.Out).at("age");
}

struct AgeCase {
    const char* name;
    std::string code;
    std::string on;
    json age;
};

// Man1976 is born on 3 May 1976: 2026 - 1976 = 50, less one until the birthday. The far-day code
// is born on 1 January 1800: 9999 - 1800 = 8199.
const AgeCase AgeCases[] = {
    {"the day before the birthday", Man1976, "2026-05-02", 49},
    {"on the birthday", Man1976, "2026-05-03", 50},
    {"the day of birth", Man1976, "1976-05-03", 0},
    {"born the day after", Man1976, "1976-05-02", nullptr},
    {"born centuries after", Man1976, "0001-01-01", nullptr},
    {"29 February: 28 February of a common year", LeapDay2000, "2003-02-28", 2},
    {"29 February: 1 March of a common year", LeapDay2000, "2003-03-01", 3},
    {"29 February: 28 February of a leap year", LeapDay2000, "2004-02-28", 3},
    {"29 February: 29 February of a leap year", LeapDay2000, "2004-02-29", 4},
    {"a code that is not valid", "37605030298", "2026-05-03", nullptr},
    {"a code that raises a conversion error", "3760503029a", "2026-05-03", nullptr},
    {"a far day", "10001010002", "9999-12-31", 8199},
};

TEST(Age, CountsWholeYearsOnTheDayAsked) {
    for (const AgeCase& c : AgeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgeOf(c.code, {"--on", c.on}), c.age);
    }
}

TEST(Age, CountsOnTodayWithoutADay) {
    // Born on 1 January: the birthday of this year has come whatever day it is.
    EXPECT_EQ(AgeOf(WithCheckDigit("5000101000"), {}), LocalToday().Year - 2000);
}

TEST(Age, TabSeparatedRecordsHaveNone) {
    EXPECT_EQ(RunCheck({Man1976}).Out, ValidLine(Man1976, "03.05.1976", "Mees"));
}

// A large input is checked in blocks on other cores: those records compact and count ages as
// the reading thread's do.
TEST(Age, LargeInputCountsAndCompactsAlike) {
    const std::vector<std::string> options{"--json", "--compact", "--on", "2003-03-01"};
    // The second line is LeapDay2000 with hyphens, its final 0 being the check digit.
    const std::string lines = "376 0503 0299\n6000-2299-990\n" + LeapDay2000 + "\n";
    std::vector<std::string> each(options);
    each.insert(each.end(), {"376 0503 0299", "6000-2299-990", LeapDay2000});
    const std::string records = RunCheck(each).Out;
    // Guards the reference itself: someone born on 29 February 2000 is 3 on 1 March 2003.
    ASSERT_NE(records.find(R"("age":3})"), std::string::npos) << records;
    std::string input;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        input += lines;
        expected += records;
    }
    const RunResult result = RunCheck(options, input);
    EXPECT_EQ(result.Exit, ExitAllValid);
    // Comparing inside EXPECT_TRUE keeps megabytes of records out of a failure message.
    EXPECT_TRUE(result.Out == expected) << "the records differ";
}

} // namespace
