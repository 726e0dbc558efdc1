#pragma once
// A code text seen by character position. Positions count characters, not bytes, as Utf8.h
// reads them, so that any bytes at all have a position and can be named in a message.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class CodeText {
public:
    // Only the first Positions characters are ever read.
    static constexpr std::size_t Positions = 11;

    explicit CodeText(std::string_view text) noexcept;

    // True when the text has at least Positions characters.
    bool IsComplete() const noexcept { return count_ == Positions; }

    // The characters from 1-based position first, length of them; both within Positions.
    std::string_view Piece(std::size_t first, std::size_t length) const noexcept {
        const std::size_t begin = starts_[first - 1];
        return text_.substr(begin, starts_[first - 1 + length] - begin);
    }

    // The byte at position, for positions already known to hold one ASCII character.
    char At(std::size_t position) const noexcept { return text_[starts_[position - 1]]; }

private:
    std::string_view text_;
    std::array<std::uint8_t, Positions + 1> starts_{};
    std::size_t count_ = 0;
};

// A text whose first Positions bytes are all ASCII, read as CodeText reads it: there, positions
// are byte offsets, so a piece is found without counting.
class AsciiCodeText {
public:
    explicit AsciiCodeText(std::string_view text) noexcept : text_(text) {}

    bool IsComplete() const noexcept { return true; }

    std::string_view Piece(std::size_t first, std::size_t length) const noexcept {
        return {text_.data() + first - 1, length};
    }

private:
    std::string_view text_;
};
