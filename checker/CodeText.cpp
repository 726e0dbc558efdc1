#include "CodeText.h"

#include "Utf8.h"

#include <cstring>

namespace {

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

CodeText::CodeText(std::string_view text) noexcept : text_(text) {
    if (StartsWithAsciiPositions(text)) {
        starts_ = AsciiStarts;
        count_ = Positions;
        return;
    }
    std::size_t offset = 0;
    while (count_ < Positions && offset < text.size()) {
        offset += Utf8SequenceLength(text.substr(offset));
        starts_[++count_] = static_cast<std::uint8_t>(offset);
    }
    // Positions past the end read as empty pieces.
    for (std::size_t i = count_ + 1; i <= Positions; ++i) {
        starts_[i] = static_cast<std::uint8_t>(offset);
    }
}
