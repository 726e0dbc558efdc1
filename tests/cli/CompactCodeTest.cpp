/*
 * Tests CompactCode, which drops separators from a code and uses the caller's buffer for the
 * result. A table covers what goes and what stays, and a second test holds that a code without
 * separators comes back uncopied.
 */
#include "CompactCode.h"

#include <gtest/gtest.h>

namespace {

struct CompactCase {
    const char* name;
    std::string code;
    std::string compact;
};

// Each separator inside a code is tested through the tool (CompactInputTest.cpp).
const CompactCase CompactCases[] = {
    {"each kind at once", "3 7-6.0\u00A05\t030299", "37605030299"},
    {"several in a row", "376 - 0503 . 0299", "37605030299"},
    {"at the ends", "-37605030299.", "37605030299"},
    {"nothing but separators", " -.\u00A0", ""},
    {"other characters stay", "376/0503_0299", "376/0503_0299"},
    {"an en dash is no dash", "376\u20130503", "376\u20130503"},
    {"a letter after the lead byte of U+00A0 stays", "376\xC3\xA0", "376\xC3\xA0"},
    {"a lone lead byte of U+00A0 stays", "376\xC2", "376\xC2"},
};

TEST(CompactCode, DropsBlanksDashesFullStopsAndNoBreakSpaces) {
    for (const CompactCase& c : CompactCases) {
        SCOPED_TRACE(c.name);
        std::string buffer;
        EXPECT_EQ(CompactCode(c.code, buffer), c.compact);
    }
}

TEST(CompactCode, PassesAWholeCodeOnWithoutCopying) {
    const std::string code = "37605030299";
    std::string buffer;
    // data() yields char pointers, which EXPECT_EQ compares by address and not by content: the
    // result must point into code itself.
    EXPECT_EQ(CompactCode(code, buffer).data(), code.data());
}

} // namespace
