/*
 * Writes text that may hold any bytes into the caller's buffer, so that it fits in one TSV field
 * or inside a JSON string, and returns the end of what it wrote. Both forms share one walk, which
 * copies plain text a word at a time and hands other ASCII and stray bytes to the form's own
 * rules. Nothing here checks the room at out or adds a terminator: the caller provides for the
 * worst case, such as a JSON control byte growing to six.
 */
#include "TextEscaping.h"

#include "Checker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

constexpr bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Printable ASCII that neither form escapes; almost every code is made of these alone.
constexpr bool IsPlain(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"';
}

char* Put(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

char* PutHex(char* out, unsigned char byte) {
    *out++ = HexDigits[byte >> 4U];
    *out++ = HexDigits[byte & 0x0FU];
    return out;
}

char* EscapeAsciiForTsv(unsigned char byte, char* out) {
    switch (byte) {
    case '\\':
        return Put(out, "\\\\");
    case '\t':
        return Put(out, "\\t");
    case '\r':
        return Put(out, "\\r");
    case '\n':
        return Put(out, "\\n");
    default:
        break;
    }
    // Tab, CR and LF are control bytes too, so their short forms must be chosen first; 0x7F ends
    // up here as \x7F. A double quote passes unchanged.
    if (IsControl(byte)) {
        return PutHex(Put(out, "\\x"), byte);
    }
    *out = static_cast<char>(byte);
    return out + 1;
}

char* EscapeAsciiForJson(unsigned char byte, char* out) {
    // The backslash goes out here and the byte itself follows below.
    if (byte == '"' || byte == '\\') {
        *out++ = '\\';
    } else if (IsControl(byte)) {
        return PutHex(Put(out, "\\u00"), byte);
    }
    *out = static_cast<char>(byte);
    return out + 1;
}

// Walks text by character: ASCII bytes go to escapeAscii, well-formed sequences are copied and
// stray bytes go to escapeStray.
template <typename EscapeAscii, typename EscapeStray>
char* Escape(std::string_view text, char* out, EscapeAscii escapeAscii, EscapeStray escapeStray) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A word that fails the test costs one character's step, then the next eight bytes are
        // tried from there; memcpy allows any alignment.
        std::uint64_t word = 0;
        if (text.size() - i >= sizeof word) {
            std::memcpy(&word, text.data() + i, sizeof word);
            if (AllPlain(word)) {
                std::memcpy(out, &word, sizeof word);
                out += sizeof word;
                i += sizeof word;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsPlain(byte)) {
            *out++ = static_cast<char>(byte);
            ++i;
            continue;
        }
        if (byte < 0x80) {
            out = escapeAscii(byte, out);
            ++i;
            continue;
        }
        // i moves on by this length even for a stray byte, so a 0 would never end the loop.
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        out = length > 1 ? Put(out, text.substr(i, length)) : escapeStray(byte, out);
        i += length;
    }
    return out;
}

} // namespace

char* EscapeForTsv(std::string_view text, char* out) noexcept {
    // A stray 0xFF becomes \xFF, distinct from a typed \xFF, whose backslash is doubled.
    return Escape(text, out, EscapeAsciiForTsv,
                  [](unsigned char byte, char* at) { return PutHex(Put(at, "\\x"), byte); });
}

char* EscapeForJson(std::string_view text, char* out) noexcept {
    return Escape(text, out, EscapeAsciiForJson,
                  [](unsigned char, char* at) { return Put(at, ReplacementCharacter); });
}
