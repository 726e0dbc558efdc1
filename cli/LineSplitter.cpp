#include "LineSplitter.h"

std::string_view TrimBlanks(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view CutToLineLimit(std::string_view trimmed) noexcept {
    return TrimBlanks(trimmed.substr(0, LineLimit));
}

// Blanks past the limit may still be the line's trailing blanks; only something else there
// makes the line too long to keep.
void LineSplitter::Gather(std::string_view piece) {
    if (pending_.empty()) {
        while (!piece.empty() && IsBlank(piece.front())) {
            piece.remove_prefix(1);
        }
    }
    const std::size_t room = LineLimit - pending_.size();
    if (piece.size() > room) {
        pendingCut_ = pendingCut_ || !TrimBlanks(piece.substr(room)).empty();
        piece = piece.substr(0, room);
    }
    pending_.append(piece);
}
