/*
 * Runs one table of inputs through the TSV and JSON escapers and compares both results with the
 * expected bytes. Two wrappers turn the pointer interface into strings; the tests use them on the
 * bare inputs, on inputs set among digits, and at the size limit.
 */
#include "TextEscaping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string tsv;
    std::string json;
};

std::string Tsv(const std::string& text) {
    // The escaper gets a pointer and no length, so the buffer needs its worst-case size
    // beforehand. The returned pointer is one past the last byte written.
    std::string out(MaxEscapedSize(text.size()), '\0');
    out.resize(static_cast<std::size_t>(EscapeForTsv(text, out.data()) - out.data()));
    return out;
}

std::string Json(const std::string& text) {
    std::string out(MaxEscapedSize(text.size()), '\0');
    out.resize(static_cast<std::size_t>(EscapeForJson(text, out.data()) - out.data()));
    return out;
}

// The NUL case gives its length, 3, because a plain literal would end at the NUL. Some literals
// are split because a hex escape would swallow a following digit.
const EscapeCase EscapeCases[] = {
    {"digits stay", "37605030299", "37605030299", "37605030299"},
    {"empty", "", "", ""},
    {"backslash", "a\\b", "a\\\\b", "a\\\\b"},
    {"quote is escaped for JSON only", "a\"b", "a\"b", "a\\\"b"},
    {"tab", "a\tb", "a\\tb", "a\\u0009b"},
    {"carriage return and line feed", "\r\n", "\\r\\n", "\\u000D\\u000A"},
    {"NUL byte", std::string("a\0b", 3), "a\\x00b", "a\\u0000b"},
    {"other control bytes", "\x01\x1F\x7F", "\\x01\\x1F\\x7F", "\\u0001\\u001F\\u007F"},
    {"Estonian letters stay", "äöüõ", "äöüõ", "äöüõ"},
    {"four-byte character stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"stray byte",
     "1\xFF"
     "2",
     "1\\xFF2",
     "1\xEF\xBF\xBD"
     "2"},
    {"lone continuation byte", "\x80", "\\x80", "\xEF\xBF\xBD"},
    {"each byte of an overlong form", "\xC0\xAF", "\\xC0\\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"each byte of a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"cut sequence at the end", "a\xE2\x82", "a\\xE2\\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST(TextEscaping, EscapesEachFormAsDocumented) {
    for (const EscapeCase& c : EscapeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tsv(c.text), c.tsv);
        EXPECT_EQ(Json(c.text), c.json);
    }
}

// Plain text is taken several bytes at a time, so each odd byte is tried at every offset.
TEST(TextEscaping, FindsOddBytesAnywhereInALongText) {
    for (const EscapeCase& c : EscapeCases) {
        SCOPED_TRACE(c.name);
        for (std::size_t before = 0; before <= 16; ++before) {
            // Digits come out unchanged, so only the middle differs from the input.
            const std::string head(before, '3');
            const std::string tail(16 - before, '7');
            EXPECT_EQ(Tsv(head + c.text + tail), head + c.tsv + tail) << before << " before";
            EXPECT_EQ(Json(head + c.text + tail), head + c.json + tail) << before << " before";
        }
    }
}

TEST(TextEscaping, StaysWithinTheRoomItAsksFor) {
    const std::string controls(1000, '\x01');
    EXPECT_EQ(Json(controls).size(), MaxEscapedSize(controls.size()));
}

} // namespace
