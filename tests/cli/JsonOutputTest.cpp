/*
 * Runs the command-line check through RunCheck and examines what it writes, as JSON lines with
 * --json and as tab-separated records without it. Fixed codes are compared with exact text or read
 * back with nlohmann::json. Generated bytes go through both formats, so that the record counts can
 * be compared and every record's shape tested.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

using nlohmann::json;

// Keeps empty fields, so a line with n tabs gives n + 1 of them: "a\t\tb" gives "a", "" and "b",
// and an empty line gives one empty field. The count therefore shows a stray tab as well as a
// missing one.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         start = tab + 1, tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

TEST(JsonOutput, WritesTheRecordFieldsAsKeys) {
    // The age depends on the day of the check, so --on fixes it: born on 03.05.1976, the man has
    // turned 50 by 2026-12-21.
    const RunResult result =
        RunCheck({"--json", "--on", "2026-12-21", Man1976, "123", "3760503029a"});
    EXPECT_EQ(result.Exit, ExitSomeNotValid);
    // Compared as text, since parsing would hide the order of the keys, the spacing and the split
    // into one object per line.
    EXPECT_EQ(SplitLines(result.Out),
              (std::vector<std::string>{
                  R"({"code":")" + Man1976 +
                      R"(","status":"valid","rule":null,"message":"Isikukood korrektne.",)"
                      R"("birthDate":"03.05.1976","sex":"Mees","age":50})",
                  R"({"code":"123","status":"invalid","rule":"too-short",)"
                  R"("message":"Isikukood on liiga lühike (norm = 11 märki).",)"
                  R"("birthDate":"","sex":"","age":null})",
                  R"({"code":"3760503029a","status":"error","rule":"conversion",)"
                  R"("message":"'a' is not a valid integer value.","birthDate":"","sex":"",)"
                  R"("age":null})"}));
}

struct RuleCase {
    TRule rule;
    std::string code;
    const char* name; // null: the key is null
};

// A code for every rule, in the enumeration's order.
const RuleCase RuleCases[] = {
    {TRule::None, Man1976, nullptr},
    {TRule::TooShort, "3760503029", "too-short"},
    {TRule::FirstDigit, "77605030299", "first-digit"},
    {TRule::FourthDigit, "37625030299", "fourth-digit"},
    {TRule::Month, "37613030299", "month"},
    {TRule::SixthDigit, "37605430299", "sixth-digit"},
    {TRule::Day, "37605320299", "day"},
    {TRule::Day30, "37604310299", "day-30"},
    {TRule::Day29, "50002300299", "day-29"},
    {TRule::Day28, "39902290299", "day-28"},
    {TRule::CheckDigit, "37605030298", "check-digit"},
    {TRule::TooLong, Man1976 + "1", "too-long"},
    {TRule::Conversion, "3760503029a", "conversion"},
};

TEST(JsonOutput, NamesTheRuleEachCodeBreaks) {
    // Must stop the test on a mismatch, because the loop indexes the table up to RuleCount.
    ASSERT_EQ(std::size(RuleCases), RuleCount);
    for (std::size_t i = 0; i < RuleCount; ++i) {
        const RuleCase& c = RuleCases[i];
        SCOPED_TRACE(c.code);
        EXPECT_EQ(static_cast<std::size_t>(c.rule), i) << "the table follows the enumeration";
        const json record = json::parse(RunCheck({"--json", c.code}).Out);
        EXPECT_EQ(record.at("rule"), c.name != nullptr ? json(c.name) : json(nullptr));
        // The conversion message names the offending character, so it is not compared with a fixed
        // text for the rule.
        if (c.rule == TRule::Conversion) {
            EXPECT_EQ(record.at("status"), "error");
        } else {
            EXPECT_EQ(record.at("message"), VerdictText(c.rule));
            EXPECT_EQ(record.at("status"), c.rule == TRule::None ? "valid" : "invalid");
        }
    }
}

// The two strings differ only where the code is not well-formed UTF-8, which JSON text cannot
// carry.
struct DecodedCase {
    const char* name;
    std::string code;
    std::string decoded;
};

// The NUL strings need their length of 3, or construction would stop at the NUL. Their literals
// are split because "\02" would be read as one octal escape. ED A0 80 would encode a surrogate,
// which UTF-8 forbids, so each of its three bytes comes back as EF BF BD.
const DecodedCase DecodedCases[] = {
    {"quote and backslash", "\"\\", "\"\\"},
    {"control bytes", "a\x01\x1F\x7F", "a\x01\x1F\x7F"},
    {"NUL byte",
     std::string("1\0"
                 "2",
                 3),
     std::string("1\0"
                 "2",
                 3)},
    {"Estonian letters", "äöüõ", "äöüõ"},
    {"stray byte becomes U+FFFD", "1\xFF", "1\xEF\xBF\xBD"},
    {"surrogate bytes each become U+FFFD", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST(JsonOutput, CodeReadsBackAsItCameInWhenWellFormed) {
    for (const DecodedCase& c : DecodedCases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunCheck({"--json", c.code});
        EXPECT_EQ(json::parse(result.Out).at("code"), c.decoded);
    }
}

// Lines of random bytes, every byte value among them, and the codes that name each one.
std::string OddInput() {
    // The fixed seed makes every call within a run return the same input, so the two formats can
    // be compared over separate runs of the check.
    std::mt19937 random(1976);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 24);
    std::string input;
    // Each byte value stands once after ten digits and once before them. The counter is an int
    // because an unsigned char could never reach 256 and end the loop.
    for (int b = 0; b < 256; ++b) {
        input += "3760503029" + std::string(1, static_cast<char>(b)) + "\n";
        input += std::string(1, static_cast<char>(b)) + "7605030299\n";
    }
    // A random byte may itself be a line feed, so the number of lines is not simply 2000 more.
    for (int line = 0; line < 2000; ++line) {
        for (int i = length(random); i > 0; --i) {
            input += static_cast<char>(byte(random));
        }
        input += '\n';
    }
    return input;
}

TEST(JsonOutput, EveryRecordParsesWhateverBytesCameIn) {
    const std::string input = OddInput();
    const RunResult tsv = RunCheck({}, input);
    const RunResult jsonLines = RunCheck({"--json"}, input);
    const std::vector<std::string> records = SplitLines(jsonLines.Out);
    // Blank lines give no record and stray line feeds add some, so the expected count is taken
    // from the tab-separated run.
    ASSERT_EQ(records.size(), SplitLines(tsv.Out).size());
    ASSERT_GT(records.size(), 2000U);
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        const json parsed = json::parse(record); // throws on invalid UTF-8 too
        // With the keys looked up below, a size of seven leaves no room for an extra one; at()
        // throws if one is missing.
        EXPECT_EQ(parsed.size(), 7U);
        for (const char* key : {"code", "status", "message", "birthDate", "sex"}) {
            EXPECT_TRUE(parsed.at(key).is_string()) << key;
        }
        EXPECT_EQ(parsed.at("rule").is_null(), parsed.at("status") == "valid");
        // A valid code born after today has no age either.
        EXPECT_TRUE(parsed.at("age").is_null() ||
                    (parsed.at("status") == "valid" && parsed.at("age").is_number_unsigned()));
    }
}

TEST(TsvOutput, EveryRecordHasFiveFieldsWhateverBytesCameIn) {
    const RunResult result = RunCheck({}, OddInput());
    for (const std::string& record : SplitLines(result.Out)) {
        SCOPED_TRACE(record);
        const std::vector<std::string> fields = SplitFields(record);
        // Ends the test before fields[1] is read from a record that is too short.
        ASSERT_EQ(fields.size(), 5U);
        EXPECT_TRUE(fields[1] == "valid" || fields[1] == "invalid" || fields[1] == "error");
        EXPECT_EQ(fields[0].find('\r'), std::string::npos);
    }
}

} // namespace
