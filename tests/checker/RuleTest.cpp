/*
 * Holds the rules' numbers, verdict texts and names to fixed values, and both ways of checking a
 * code to the same outcomes. The first two tests walk one table: one looks each rule up, the other
 * runs the row's code through TryCheckCode and TryCheckCodeByPieces. The last test has its own
 * table and asks IsLongerThanCode alone, since the row for TooLong carries no code to check.
 */
#include "CheckerTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RuleCase {
    TRule rule;
    int value; // the place in the chain, which scripts and stored records may rely on
    std::string_view verdict;
    std::string_view name;
    std::optional<std::string> code; // a code that breaks the rule, where the checker gives it
};

// The rule expected is the first one broken: 37605400299 has 40 as its day pair, yet SixthDigit is
// due, not Day. The February rows need different years: 304 means 1904, a leap year, so day 30
// breaks Day29, while 300 means 1900, no leap year, so day 29 breaks Day28.
const RuleCase RuleCases[] = {
    {TRule::None, 0, "Isikukood korrektne.", "", "37605030299"},
    {TRule::TooShort, 1, "Isikukood on liiga lühike (norm = 11 märki).", "too-short", "3760503029"},
    {TRule::FirstDigit, 2, "Esimene number peab jääma 1 ja 6 vahele.", "first-digit",
     "07605030299"},
    {TRule::FourthDigit, 3, "Neljas number peab jääma 0 ja 1 vahele.", "fourth-digit",
     "37625030299"},
    {TRule::Month, 4, "Neljanda ja viienda numbri kombinatsioon peab jääma 1 ja 12 vahele.",
     "month", "37613030299"},
    {TRule::SixthDigit, 5, "Kuues number peab jääma 0 ja 3 vahele.", "sixth-digit", "37605400299"},
    {TRule::Day, 6, "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 31 vahele.", "day",
     "37605320299"},
    {TRule::Day30, 7, "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 30 vahele.",
     "day-30", "37604310299"},
    {TRule::Day29, 8, "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 29 vahele.",
     "day-29", "30402300299"},
    {TRule::Day28, 9, "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 28 vahele.",
     "day-28", "30002290299"},
    {TRule::CheckDigit, 10, "Vigane isikukood - kontrollnumber ei sobi.", "check-digit",
     "37605030298"},
    {TRule::TooLong, 11, "Isikukood on liiga pikk (norm = 11 märki).", "too-long", std::nullopt},
    {TRule::Conversion, 12, "", "conversion", "a7605030299"},
};

TEST(Rules, EachRuleHasItsPlaceVerdictAndName) {
    // Makes a rule added without a row here fail, as the loops would otherwise pass over it.
    ASSERT_EQ(std::size(RuleCases), RuleCount);
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(std::string(c.name.empty() ? "valid" : c.name));
        EXPECT_EQ(static_cast<int>(c.rule), c.value);
        EXPECT_EQ(VerdictText(c.rule), c.verdict);
        EXPECT_EQ(RuleName(c.rule), c.name);
    }
}

TEST(Rules, BothPathsGiveTheRuleWithItsVerdict) {
    for (const RuleCase& c : RuleCases) {
        if (!c.code) {
            continue;
        }
        SCOPED_TRACE(*c.code);
        for (const TCheckAttempt& attempt :
             {TryCheckCode(*c.code), TryCheckCodeByPieces(*c.code)}) {
            EXPECT_EQ(attempt.Converted, c.rule != TRule::Conversion);
            EXPECT_EQ(attempt.Result.Rule, c.rule);
            EXPECT_EQ(attempt.Result.Verdict, c.verdict);
            EXPECT_EQ(attempt.Result.IsValid, c.rule == TRule::None);
        }
        // CheckCode's result has no Converted flag, so it is compared only for codes that convert.
        if (c.rule != TRule::Conversion) {
            EXPECT_EQ(CheckCode(*c.code).Rule, c.rule);
        }
    }
}

struct LengthCase {
    const char* name;
    std::string text;
    bool longer;
};

// The limit is eleven characters: ten digits and ä take twelve bytes but are not longer, while a
// byte that starts no character counts as one, so 376, \x80 and eight digits make twelve. Literals
// are split after a hex escape because it would otherwise take the digits that follow as its own.
const LengthCase LengthCases[] = {
    {"eleven digits", "37605030299", false},
    {"twelve digits", "376050302991", true},
    {"eleven characters in twelve bytes", "3760503029ä", false},
    {"twelve characters with letters outside ASCII", "3760503029äö", true},
    {"a stray byte is a character", "37605030299\xff", true},
    {"eleven characters in sixteen bytes",
     "3760\xF0\x9F\x98\x80"
     "0299\xC3\xA4\xC3\xA4",
     false},
    {"twelve in sixteen bytes, the twelfth ASCII",
     "37605\xF0\x9F\x98\x80"
     "029\xC3\xA4"
     "99",
     true},
    {"the twelfth byte alone outside ASCII", "37605030299\xC3\xA4", true},
    {"the first byte outside ASCII",
     "\xC3\xA4"
     "7605030299",
     false},
    {"a stray continuation byte among the first eight",
     "376\x80"
     "05030299",
     true},
    {"a character across bytes 7 and 8",
     "3760503\xC3\xA4"
     "299",
     false},
    {"a character from byte 8 on",
     "37605030\xC3\xA4"
     "99",
     false},
    {"empty", "", false},
};

TEST(Rules, TooLongCountsCharactersNotBytes) {
    for (const LengthCase& c : LengthCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsLongerThanCode(c.text), c.longer);
    }
}

} // namespace
