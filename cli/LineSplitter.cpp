#include "LineSplitter.h"

namespace {

// Whether the three bytes at text are a space character outside ASCII and Latin-1.
bool IsThreeByteSpace(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    const auto b2 = static_cast<unsigned char>(text[2]);
    switch (b0) {
    case 0xE1: // U+1680 Ogham space mark
        return b1 == 0x9A && b2 == 0x80;
    case 0xE2: // U+2000 to U+200A, U+202F, U+205F
        return (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xAF) && b2 >= 0x80) ||
               (b1 == 0x81 && b2 == 0x9F);
    case 0xE3: // U+3000 ideographic space
        return b1 == 0x80 && b2 == 0x80;
    default:
        return false;
    }
}

// 1 or 2 when text ends with the first bytes of a space character outside ASCII, else 0.
std::size_t PartialSpaceLength(std::string_view text) {
    const auto endsWith = [text](std::string_view start) { return text.ends_with(start); };
    if (endsWith("\xE1\x9A") || endsWith("\xE2\x80") || endsWith("\xE2\x81") ||
        endsWith("\xE3\x80")) {
        return 2;
    }
    return endsWith("\xC2") || endsWith("\xE1") || endsWith("\xE2") || endsWith("\xE3") ? 1 : 0;
}

} // namespace

std::size_t WideSpaceLength(std::string_view text) noexcept {
    if (text.size() >= 2 && text[0] == '\xC2' && text[1] == '\xA0') {
        return 2;
    }
    return text.size() >= 3 && IsThreeByteSpace(text) ? 3 : 0;
}

std::size_t TrailingSpaceLength(std::string_view text) noexcept {
    if (text.empty()) {
        return 0;
    }
    const auto last = static_cast<unsigned char>(text.back());
    if (last == ' ' || last == '\t' || last == '\r') {
        return 1;
    }
    if (last < 0x80) {
        return 0;
    }
    if (text.size() >= 2 && WideSpaceLength(text.substr(text.size() - 2)) == 2) {
        return 2;
    }
    return text.size() >= 3 && WideSpaceLength(text.substr(text.size() - 3)) == 3 ? 3 : 0;
}

std::string_view TrimBlanks(std::string_view text) noexcept {
    while (const std::size_t length = LeadingSpaceLength(text)) {
        text.remove_prefix(length);
    }
    while (const std::size_t length = TrailingSpaceLength(text)) {
        text.remove_suffix(length);
    }
    return text;
}

std::string_view CutToLineLimit(std::string_view trimmed) noexcept {
    return TrimBlanks(trimmed.substr(0, LineLimit));
}

void LineSplitter::DropLeadingSpace() {
    std::string_view rest = pending_;
    if (markPossible_ && rest.starts_with(ByteOrderMark)) {
        rest.remove_prefix(ByteOrderMark.size());
    }
    markPossible_ = false; // called only once what it holds settles the question
    while (const std::size_t length = LeadingSpaceLength(rest)) {
        rest.remove_prefix(length);
    }
    pending_.erase(0, pending_.size() - rest.size());
}

// White space before a line's text may run on over many blocks: it is dropped whenever the
// gathered start is full, so only the text itself counts toward the limit.
void LineSplitter::Gather(std::string_view piece) {
    if (pending_.empty() && !atStart_) {
        while (const std::size_t length = LeadingSpaceLength(piece)) {
            piece.remove_prefix(length);
        }
    }
    if (pastLimit_) {
        LookPastLimit(piece);
        return;
    }
    while (piece.size() > LineLimit - pending_.size()) {
        const std::size_t room = LineLimit - pending_.size();
        pending_.append(piece.substr(0, room));
        piece.remove_prefix(room);
        const std::size_t full = pending_.size();
        DropLeadingSpace();
        if (compact_ && pending_.size() == full) {
            CompactPending();
        }
        if (pending_.size() == full) {
            pastLimit_ = true;
            // The start of a space character at the limit is looked at with what follows.
            carry_ = pending_.substr(full - PartialSpaceLength(pending_));
            pending_.resize(full - carry_.size());
            LookPastLimit(piece);
            return;
        }
    }
    pending_.append(piece);
}

void LineSplitter::CompactPending() {
    if (const std::string_view compacted = CompactCode(pending_, compacted_);
        compacted.size() < pending_.size()) {
        pending_.assign(compacted); // keeps the room reserved
    }
}

// Past the limit only something other than white space (the line's trailing white space,
// perhaps) makes the line too long to keep; a space character split by a block is carried over.
void LineSplitter::LookPastLimit(std::string_view piece) {
    if (pendingCut_) {
        return;
    }
    while (!carry_.empty() && !piece.empty()) {
        carry_ += piece.front();
        piece.remove_prefix(1);
        if (LeadingSpaceLength(carry_) == carry_.size()) {
            carry_.clear(); // a whole space character
        } else if (PartialSpaceLength(carry_) != carry_.size()) {
            pendingCut_ = true; // the start of something else
            return;
        }
    }
    while (const std::size_t length = LeadingSpaceLength(piece)) {
        piece.remove_prefix(length);
    }
    if (PartialSpaceLength(piece) == piece.size()) {
        carry_.append(piece);
    } else {
        pendingCut_ = true;
    }
}
