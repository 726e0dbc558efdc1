#pragma once
// Cuts input that arrives in blocks into lines, each stripped of the white space around it;
// empty lines are dropped, and a UTF-8 byte-order mark that opens the input is no part of the
// first line. A line that runs over a block boundary is gathered in a buffer of its own, which
// never grows past LineLimit, so memory stays flat however long a line is.

#include "CompactCode.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Longer lines are not kept whole: such a line is handed on cut to its first LineLimit bytes
// with the cut flag set. Only its echo is lost, since anything this long is far past the longest
// code and is refused as too long anyway. Lines read for --compact count without the separators
// that it drops, since a code and many of them may still be a code.
inline constexpr std::size_t LineLimit = std::size_t{64} * 1024;

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// White space, as dropped around a code: blank, tab and CR, and the Unicode space characters
// that come along when a code is pasted (U+00A0 no-break space, U+1680, U+2000 to U+200A,
// U+202F, U+205F, U+3000). The length in bytes of the one that starts text, 0 for none.
std::size_t WideSpaceLength(std::string_view text) noexcept;

inline std::size_t LeadingSpaceLength(std::string_view text) noexcept {
    if (text.empty()) {
        return 0;
    }
    const auto first = static_cast<unsigned char>(text.front());
    if (first == ' ' || first == '\t' || first == '\r') {
        return 1;
    }
    return first < 0xC2 ? 0 : WideSpaceLength(text);
}

// The same for the white space that ends text.
std::size_t TrailingSpaceLength(std::string_view text) noexcept;

// The text without the white space around it; characters inside are not touched.
std::string_view TrimBlanks(std::string_view text) noexcept;

// The text cut to LineLimit bytes, then stripped again at its new end.
std::string_view CutToLineLimit(std::string_view trimmed) noexcept;

class LineSplitter {
public:
    // atInputStart: the first line may open with the byte-order mark; false for lines that
    // continue an input read on elsewhere. compact: a line is compacted (CompactCode.h) before
    // it is held to the limit; one within the limit is handed on as it is.
    explicit LineSplitter(bool atInputStart = true, bool compact = false)
        : atStart_(atInputStart), markPossible_(atInputStart), compact_(compact) {
        pending_.reserve(LineLimit);
    }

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
            if (pending_.empty() && !atStart_) {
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
        atStart_ = false;
        markPossible_ = false;
    }

private:
    void Gather(std::string_view piece);
    // Looks at a piece of a line past the limit: anything but white space there makes the line
    // too long to keep.
    void LookPastLimit(std::string_view piece);
    // Drops the white space (and the opening mark) that the gathered start of a line begins with.
    void DropLeadingSpace();
    // Drops the separators from the gathered start of a line, for --compact.
    void CompactPending();

    template <typename OnLine> void Hand(std::string_view trimmed, OnLine& onLine) {
        if (trimmed.empty()) {
            return;
        }
        if (compact_ && trimmed.size() > LineLimit) {
            trimmed = CompactCode(trimmed, compacted_);
        }
        if (trimmed.size() > LineLimit) {
            onLine(CutToLineLimit(trimmed), true);
        } else {
            onLine(trimmed, false);
        }
    }

    template <typename OnLine> void HandPending(OnLine& onLine) {
        DropLeadingSpace();
        atStart_ = false;
        // A start of a space character that the line never finished is text of its own.
        pendingCut_ = pendingCut_ || !carry_.empty();
        carry_.clear();
        pastLimit_ = false;
        if (const std::string_view line = TrimBlanks(pending_); !line.empty()) {
            onLine(line, pendingCut_);
        }
        pending_.clear();
        pendingCut_ = false;
    }

    std::string pending_; // the start of a line
    bool pendingCut_ = false;
    bool pastLimit_ = false; // pending_ is full: the rest of the line is only looked at
    std::string carry_;      // the start of a space character past the limit, split by a block
    bool atStart_;           // the first line of the input is still to come
    bool markPossible_;      // no text has been seen yet that could not open with the mark
    bool compact_;
    std::string compacted_; // a line too long to keep until compacted
};
