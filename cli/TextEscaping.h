#pragma once
// Writing outside text into the tool's records so that it can never break a line or a field,
// whatever bytes it holds. Well-formed and stray bytes are told apart exactly as the checker
// counts characters, so a message naming a piece and the echoed code agree on what a character is.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TextEscapingDetail {
inline constexpr std::uint64_t EachByte = 0x0101010101010101ULL;
inline constexpr std::uint64_t HighBits = 0x8080808080808080ULL;

// Nonzero when some byte of word is below limit (at most 0x80); exact, as borrows start only
// at such a byte.
constexpr std::uint64_t HasByteBelow(std::uint64_t word, std::uint64_t limit) {
    return (word - EachByte * limit) & ~word & HighBits;
}
} // namespace TextEscapingDetail

// True when none of the eight bytes of word is escaped by either form: printable ASCII but
// backslash and quote. Almost every code is made of these alone, and goes out as it came in.
constexpr bool AllPlain(std::uint64_t word) {
    using namespace TextEscapingDetail;
    const std::uint64_t aboveTilde = ((word + EachByte) | word) & HighBits;
    return (HasByteBelow(word, 0x20) | aboveTilde | HasByteBelow(word ^ (EachByte * '\\'), 1) |
            HasByteBelow(word ^ (EachByte * '"'), 1)) == 0;
}

// The most bytes that either escaping can make of size bytes of text.
constexpr std::size_t MaxEscapedSize(std::size_t size) {
    return 6 * size;
}

// Tab-separated form: backslash as \\, tab as \t, CR as \r, LF as \n, every other control byte
// (0x00 to 0x1F, 0x7F) and every byte that starts no well-formed UTF-8 sequence as \xHH;
// characters outside ASCII that are well formed stay as they are. Writes at out, which has room
// for MaxEscapedSize(text.size()) bytes, and returns the end of what it wrote.
char* EscapeForTsv(std::string_view text, char* out) noexcept;

// The inside of a JSON string: quote and backslash escaped, control bytes as \u00XX, and a byte
// that starts no well-formed UTF-8 sequence as U+FFFD, so that the record is valid JSON. Same
// room and result as EscapeForTsv.
char* EscapeForJson(std::string_view text, char* out) noexcept;
