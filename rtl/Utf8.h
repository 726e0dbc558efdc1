#pragma once
// UTF-8, as every part of the program reads and writes it. A well-formed sequence is one
// character; a byte that starts no well-formed sequence (a stray continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF, a sequence cut short) stands alone as one character,
// so that any bytes at all can be counted, cut at a character and named in a message.

#include <cstddef>
#include <string>
#include <string_view>

// The length in bytes of the character that starts text, 1 to 4; text not empty.
std::size_t Utf8SequenceLength(std::string_view text) noexcept;

// The byte offset at which the character with 0-based index starts, or text.size() when text
// has no more characters than that: counting stops there, however long text is.
std::size_t Utf8Offset(std::string_view text, std::size_t index) noexcept;

// The character that starts text (not empty) and its length in bytes. A stray byte decodes as
// U+FFFD, the replacement character.
struct TUtf8Character {
    char32_t Code = 0;
    std::size_t Length = 0;
};
TUtf8Character Utf8Decode(std::string_view text) noexcept;

// The one to four bytes of a character. What is no character (a surrogate, a value past
// U+10FFFF) becomes U+FFFD.
std::string Utf8Encode(char32_t character);
