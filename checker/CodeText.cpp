#include "CodeText.h"

#include <cstring>

namespace {

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// True when the first 11 bytes are all ASCII: then positions are byte offsets. This is the
// common case and is decided with two overlapping 8-byte loads instead of a loop.
bool StartsWithAsciiPositions(std::string_view text) {
    if (text.size() < CodeText::Positions) {
        return false;
    }
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + 3, 8);
    return ((head | tail) & 0x8080808080808080ULL) == 0;
}

constexpr std::array<std::uint8_t, CodeText::Positions + 1> AsciiStarts{0, 1, 2, 3, 4,  5,
                                                                        6, 7, 8, 9, 10, 11};

} // namespace

std::size_t CharacterLength(std::string_view text) noexcept {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;  // bounds of the second byte, which rule out overlong forms,
    unsigned char high = 0xBF; // surrogates and values past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1; // ASCII, or a byte that starts no sequence
    }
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

std::size_t CharacterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(CharacterLength(text));
        ++count;
    }
    return count;
}

CodeText::CodeText(std::string_view text) noexcept : text_(text) {
    if (StartsWithAsciiPositions(text)) {
        starts_ = AsciiStarts;
        count_ = Positions;
        return;
    }
    std::size_t offset = 0;
    while (count_ < Positions && offset < text.size()) {
        offset += CharacterLength(text.substr(offset));
        starts_[++count_] = static_cast<std::uint8_t>(offset);
    }
    // Positions past the end read as empty pieces.
    for (std::size_t i = count_ + 1; i <= Positions; ++i) {
        starts_[i] = static_cast<std::uint8_t>(offset);
    }
}
