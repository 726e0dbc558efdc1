#include "CompactCode.h"

#include <algorithm>

namespace {

// U+00A0 in UTF-8.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";

constexpr bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '-' || c == '.';
}

// The length of the separator that starts text, 0 when none does.
std::size_t SeparatorLength(std::string_view text) {
    if (IsSeparator(text.front())) {
        return 1;
    }
    return text.starts_with(NoBreakSpace) ? NoBreakSpace.size() : 0;
}

bool HasSeparator(std::string_view code) {
    return std::any_of(code.begin(), code.end(),
                       [](char c) { return IsSeparator(c) || c == NoBreakSpace.front(); });
}

} // namespace

std::string_view CompactCode(std::string_view code, std::string& buffer) {
    // Most codes come written whole: they are passed on without a copy.
    if (!HasSeparator(code)) {
        return code;
    }
    buffer.clear();
    while (!code.empty()) {
        const std::size_t separator = SeparatorLength(code);
        if (separator == 0) {
            buffer += code.front();
        }
        code.remove_prefix(std::max<std::size_t>(separator, 1));
    }
    return buffer;
}
