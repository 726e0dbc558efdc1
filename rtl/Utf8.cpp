/*
 * Splits bytes into characters and converts between code points and UTF-8. Utf8SequenceLength
 * decides where a character ends, and Utf8Offset and Utf8Decode both go by it, so counting and
 * decoding agree even on malformed bytes.
 */
#include "Utf8.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view text) noexcept {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;  // bounds of the second byte, which rule out overlong forms,
    unsigned char high = 0xBF; // surrogates and values past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong zero and falls below A0; ED A0 80 would be the surrogate
        // U+D800 and lies above 9F.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1; // ASCII, or a byte that starts no sequence
    }
    // Has to come before the reads of text[1] and beyond, which would otherwise run past a
    // sequence cut short.
    if (text.size() < length) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return 1;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            return 1;
        }
    }
    return length;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index) noexcept {
    std::size_t offset = 0;
    // Each step is at least one byte, so the loop ends on malformed text too.
    for (std::size_t seen = 0; seen < index && offset < text.size(); ++seen) {
        // ASCII, most text, without the call.
        offset += static_cast<unsigned char>(text[offset]) < 0x80
                      ? 1
                      : Utf8SequenceLength(text.substr(offset));
    }
    return offset;
}

TUtf8Character Utf8Decode(std::string_view text) noexcept {
    const std::size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    // Length 1 means either ASCII or a stray byte; the lead byte tells them apart.
    if (length == 1) {
        return {lead < 0x80 ? lead : ReplacementCharacter, 1};
    }
    // The lead byte keeps 7 - length bits of the value, each continuation byte 6.
    char32_t code = lead & (0x7FU >> length);
    // For C3 B5 the lead leaves 3, and 3 shifted by 6 with 35 hex added gives F5 hex, the letter
    // "õ".
    for (std::size_t i = 1; i < length; ++i) {
        code = code << 6U | (static_cast<unsigned char>(text[i]) & 0x3FU);
    }
    return {code, length};
}

std::string Utf8Encode(char32_t character) {
    // Replaced before the size is chosen, so a surrogate comes out as the three bytes of U+FFFD.
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
        character = ReplacementCharacter;
    }
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    const auto continuation = [](char32_t bits) {
        return static_cast<char>(0x80U | (bits & 0x3FU));
    };
    if (character < 0x80) {
        return {byte(character)};
    }
    if (character < 0x800) {
        return {byte(0xC0U | character >> 6U), continuation(character)};
    }
    if (character < 0x10000) {
        // U+20AC splits into 2, 02 and 2C hex, giving E2 82 AC. The continuation helper masks to
        // six bits, so the higher bits left by each shift do no harm.
        return {byte(0xE0U | character >> 12U), continuation(character >> 6U),
                continuation(character)};
    }
    return {byte(0xF0U | character >> 18U), continuation(character >> 12U),
            continuation(character >> 6U), continuation(character)};
}
