/*
 * Runs the UTF-8 helpers over two tables and one mixed string. Rows of the first table go through
 * Utf8SequenceLength and Utf8Decode, which have to agree on the length. Rows of the second go
 * through Utf8Encode and, where the code is a real character, back through Utf8Decode. Malformed
 * input is expected to count as one byte that decodes to U+FFFD, so a scan over damaged text still
 * moves forward.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SequenceCase {
    const char* name;
    // A std::string rather than a const char*, because the NUL byte row needs a length of one;
    // read as a C string it would be empty.
    std::string text;
    std::size_t length; // of the first character
    char32_t code;      // that character decoded
};

const SequenceCase SequenceCases[] = {
    {"ASCII letter", "a", 1, U'a'},
    {"NUL byte", std::string(1, '\0'), 1, 0},
    {"two bytes", "ä", 2, U'ä'},
    {"three bytes", "€", 3, U'€'},
    {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
    {"last character of all", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"only the first character counts", "äö", 2, U'ä'},
    {"stray continuation byte", "\x80", 1, 0xFFFD},
    {"overlong two bytes", "\xC0\x80", 1, 0xFFFD},
    {"overlong three bytes", "\xE0\x80\x80", 1, 0xFFFD},
    {"overlong four bytes", "\xF0\x80\x80\x80", 1, 0xFFFD},
    {"surrogate", "\xED\xA0\x80", 1, 0xFFFD},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 1, 0xFFFD},
    {"lead byte past F4", "\xF5\x80\x80\x80", 1, 0xFFFD},
    {"cut short", "\xE2\x82", 1, 0xFFFD},
    {"continuation missing", "\xE2\x82x", 1, 0xFFFD},
};

TEST(Utf8, ReadsOneCharacterWellFormedOrAStrayByte) {
    for (const SequenceCase& c : SequenceCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8SequenceLength(c.text), c.length);
        const TUtf8Character character = Utf8Decode(c.text);
        EXPECT_EQ(character.Length, c.length);
        EXPECT_EQ(static_cast<std::uint32_t>(character.Code), static_cast<std::uint32_t>(c.code));
    }
}

TEST(Utf8, FindsCharactersNotBytes) {
    // The literal is split after \xFF because a hex escape swallows the hex digits that follow it,
    // and b is one. The characters start at bytes 0, 1, 3, 6, 10 (the stray FF) and 11 (b), twelve
    // bytes in all.
    const std::string text = "aä€\xF0\x9F\x98\x80\xFF"
                             "b";
    EXPECT_EQ(Utf8Offset("", 0), 0U);
    EXPECT_EQ(Utf8Offset(text, 0), 0U);
    EXPECT_EQ(Utf8Offset(text, 2), 3U);
    EXPECT_EQ(Utf8Offset(text, 4), 10U);
    EXPECT_EQ(Utf8Offset(text, 5), 11U);
    EXPECT_EQ(Utf8Offset(text, 6), text.size());
    // An index past the last character gives the size of the text, the same as the index just
    // after it.
    EXPECT_EQ(Utf8Offset(text, 99), text.size());
}

struct EncodeCase {
    const char* name;
    char32_t code;
    std::string bytes;
};

const EncodeCase EncodeCases[] = {
    {"ASCII", U'a', "a"},
    {"last of one byte", 0x7F, "\x7F"},
    {"first of two bytes", 0x80, "\xC2\x80"},
    {"Estonian letter", U'õ', "õ"},
    {"first of three bytes", 0x800, "\xE0\xA0\x80"},
    {"euro sign", U'€', "€"},
    {"last of three bytes", 0xFFFF, "\xEF\xBF\xBF"},
    {"beyond U+FFFF, four bytes", 0x1F600, "\xF0\x9F\x98\x80"},
    {"last character of all", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
    {"surrogate is no character", 0xD800, "\xEF\xBF\xBD"},
    {"past U+10FFFF is no character", 0x110000, "\xEF\xBF\xBD"},
};

TEST(Utf8, EncodesEveryCharacterInOneToFourBytes) {
    for (const EncodeCase& c : EncodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Encode(c.code), c.bytes);
        // These three bytes are U+FFFD, the answer for a surrogate or a value past U+10FFFF.
        // Decoding them gives 0xFFFD and not the code that went in, so those rows have no way back
        // to check.
        if (c.bytes != "\xEF\xBF\xBD") {
            const TUtf8Character back = Utf8Decode(c.bytes);
            EXPECT_EQ(static_cast<std::uint32_t>(back.Code), static_cast<std::uint32_t>(c.code));
            EXPECT_EQ(back.Length, c.bytes.size());
        }
    }
}

} // namespace
