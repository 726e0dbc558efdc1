// The record written straight from a check's result, as most codes get it, must be the one that
// the general writer makes from the fields of that result.
#include "RecordWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The result that the tool gives a code it takes straight: too long past eleven characters,
// else the check's.
TCheckResult ResultOf(std::string_view code) {
    if (code.size() > 11) {
        return {VerdictText(TRule::TooLong), false, TRule::TooLong, {}, {}};
    }
    // Only the result is taken here and Converted is not looked at, so the caller has to leave out
    // codes whose conversion failed, as the test's loop does.
    return TryCheckCode(code).Result;
}

// Put writes from the start of the buffer and returns the place after its last byte. The distance
// between the two is the record's length, to which the string is cut.
std::string General(const RecordFormat& format, std::string_view code, const TCheckResult& result) {
    const CodeRecord record{code, result.Rule, {}, result.BirthDate, result.Sex, NoAge};
    // The room depends on the record and must be an upper bound, since Put is given a bare pointer
    // and no size.
    std::string bytes(RecordFormat::MaxSize(record), '\0');
    bytes.resize(static_cast<std::size_t>(format.Put(record, bytes.data()) - bytes.data()));
    return bytes;
}

std::string Straight(const RecordFormat& format, std::string_view code,
                     const TCheckResult& result) {
    // One constant size serves whatever the code, so only codes that TakesChecked accepts may come
    // here: a code of unlimited length would not fit.
    std::string bytes(RecordFormat::MaxCheckedSize, '\0');
    bytes.resize(
        static_cast<std::size_t>(format.PutChecked(code, result, bytes.data()) - bytes.data()));
    return bytes;
}

// Every rule and both sexes of every century, and plain codes of every length taken straight.
std::vector<std::string> Codes() {
    // Many entries change 37605030299 in one place: month 13 or 25, day 32 or 40, 31 April, 29
    // February 1975. In 37605030298 only the last digit is wrong: the weighted sum of the first
    // ten is 108, which leaves 9 when divided by 11.
    std::vector<std::string> codes = {"1",
                                      "12",
                                      "123",
                                      "1234567",
                                      "12345678",
                                      "3760503029",
                                      "37605030299",
                                      "47605030299",
                                      "17605030293",
                                      "27605030294",
                                      "57605030294",
                                      "60002290002",
                                      "07605030299",
                                      "37625030299",
                                      "37613030299",
                                      "37605400299",
                                      "37605320299",
                                      "37604310299",
                                      "30402300299",
                                      "37502290299",
                                      "37605030298",
                                      "3 502290299",
                                      "376050302990",
                                      "3760503029900000",
                                      "AAAA-BBBB.CC",
                                      "a!#$%&'()*+,-./",
                                      "37605 30299"};
    // A fixed seed, and remainders instead of a library distribution, give the same codes with
    // every standard library, so a failure can be repeated.
    std::mt19937 random(11);
    // Digits fill 40 of the 47 places, so about one in six codes of eleven characters is all
    // digits and gets past the plainest refusals.
    const std::string_view alphabet = "0123456789012345678901234567890123456789 -+$xa~";
    for (int i = 0; i < 20000; ++i) {
        std::string code(1 + random() % 16, '0');
        for (char& c : code) {
            c = alphabet[random() % alphabet.size()];
        }
        codes.push_back(code);
    }
    return codes;
}

TEST(RecordFormat, PutCheckedWritesWhatPutWrites) {
    const RecordFormat tsv(OutputFormat::Tsv);
    std::size_t taken = 0;
    for (const std::string& code : Codes()) {
        // A code past eleven characters is judged by its first eleven here, though ResultOf then
        // calls it too long without checking it: 376050302990 is asked about as 37605030299.
        if (!tsv.TakesChecked(code) || !TryCheckCode(code.substr(0, 11)).Converted) {
            continue; // a conversion error's record is made with its message
        }
        ++taken;
        const TCheckResult result = ResultOf(code);
        ASSERT_EQ(Straight(tsv, code, result), General(tsv, code, result)) << code;
    }
    // Without this, a TakesChecked that refused everything would skip every comparison and still
    // pass.
    EXPECT_GT(taken, 10000U);
}

struct TakesCase {
    const char* name;
    std::string code;
    bool taken;
};

// The refused rows with a special character stay within sixteen bytes, so it is the character and
// not the length that refuses them.
const TakesCase TakesCases[] = {
    {"eleven digits", "37605030299", true},
    {"one character", "1", true},
    {"sixteen characters", "3760503029912345", true},
    {"empty", "", false},
    {"seventeen characters", "37605030299123456", false},
    {"a backslash, which is escaped", "3760503029\\", false},
    {"a tab, which is escaped", "376\t05030299", false},
    {"a control byte", "3760503029\x01", false},
    {"a delete byte", "3760503029\x7F", false},
    {"a character outside ASCII", "37605030ä99", false},
    {"a short code outside ASCII", "ä", false},
    {"a quote, which JSON escapes", "3760503029\"", false},
};

TEST(RecordFormat, TakesStraightOnlyShortPlainCodesAndTabSeparatedRecords) {
    const RecordFormat tsv(OutputFormat::Tsv);
    const RecordFormat json(OutputFormat::Json);
    // Without a code the question is about the format alone; with one, both the format and the
    // code must allow it.
    EXPECT_TRUE(tsv.TakesChecked());
    EXPECT_FALSE(json.TakesChecked());
    for (const TakesCase& c : TakesCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tsv.TakesChecked(c.code), c.taken);
        EXPECT_FALSE(json.TakesChecked(c.code));
    }
}

} // namespace
