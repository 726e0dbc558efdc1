#pragma once
// Cuts input that arrives in blocks into lines, each stripped of the blanks, tabs and CRs around
// it; empty lines are dropped. A line that runs over a block boundary is gathered in a buffer of
// its own, which never grows past LineLimit, so memory stays flat however long a line is.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Longer lines are not kept whole: such a line is handed on cut to its first LineLimit bytes
// with the cut flag set. Only its echo is lost, since anything this long is far past the longest
// code and is refused as too long anyway.
inline constexpr std::size_t LineLimit = std::size_t{64} * 1024;

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimBlanks(std::string_view text) noexcept;

// The text cut to LineLimit bytes, then stripped again at its new end.
std::string_view CutToLineLimit(std::string_view trimmed) noexcept;

class LineSplitter {
public:
    LineSplitter() { pending_.reserve(LineLimit); }

    // Calls onLine(line, cut) for every line that ends in this block.
    template <typename OnLine> void Feed(std::string_view block, OnLine&& onLine) {
        while (!block.empty()) {
            const void* newline = std::memchr(block.data(), '\n', block.size());
            if (newline == nullptr) {
                Gather(block);
                return;
            }
            const auto length =
                static_cast<std::size_t>(static_cast<const char*>(newline) - block.data());
            const std::string_view line = block.substr(0, length);
            block.remove_prefix(length + 1);
            if (pending_.empty()) {
                Hand(TrimBlanks(line), onLine);
            } else {
                Gather(line);
                HandPending(onLine);
            }
        }
    }

    // Hands on the last line when the input does not end with a newline.
    template <typename OnLine> void Finish(OnLine&& onLine) {
        if (!pending_.empty()) {
            HandPending(onLine);
        }
    }

private:
    void Gather(std::string_view piece);

    template <typename OnLine> void Hand(std::string_view trimmed, OnLine& onLine) {
        if (trimmed.empty()) {
            return;
        }
        if (trimmed.size() > LineLimit) {
            onLine(CutToLineLimit(trimmed), true);
        } else {
            onLine(trimmed, false);
        }
    }

    template <typename OnLine> void HandPending(OnLine& onLine) {
        onLine(TrimBlanks(pending_), pendingCut_);
        pending_.clear();
        pendingCut_ = false;
    }

    std::string pending_; // the start of a line, left blanks already dropped
    bool pendingCut_ = false;
};
