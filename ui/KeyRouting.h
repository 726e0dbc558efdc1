#pragma once
// The order in which a keystroke is handled, the same on every backend: the form's menu
// shortcuts, then Tab to focus navigation, then the control's OnKeyDown, then its OnKeyPress
// with the character Windows would make, then the control's own processing.

#include "Controls.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// The character a keystroke makes on Windows (one Windows-1252 byte), or none. `typed` is the
// Unicode character the keyboard layout gives for the key (0 when it gives none).
std::optional<char> WindowsChar(std::uint16_t key, TShiftState shift, char32_t typed);

// Windows-1252 for a Unicode character: the byte, or '?' for one it cannot hold.
char AnsiFromUnicode(char32_t character);
std::string Utf8FromAnsi(char character);

struct TKeyOutcome {
    // The control's own handling of the key (movement, deletion, editing shortcuts).
    bool KeyToControl = true;
    // The character to give the control, when the key makes one and it was not dropped.
    std::optional<char> Char;
    // The character the key makes, before any handler changed or dropped it; none when it
    // makes none.
    std::optional<char> Made;
    // Whether the character that the system sends with the key is the routing's: the control
    // gets Char, or nothing. A packet key always brings one, even a control character, which
    // must not reach the control (character 22 would paste).
    bool OwnsChar = true;
};

// Runs the routing for a key pressed while `control` has the focus (`repeated`: the key is held
// and repeats). Handlers run through the dispatch; an error or EAbort in OnKeyPress drops the
// character. The control's own processing of a push button's Enter runs here too: the key
// presses it and goes no further.
TKeyOutcome RouteKeyDown(TWinControl& control, std::uint16_t key, TShiftState shift, char32_t typed,
                         bool repeated);

// Runs OnKeyPress for a character typed without a key of its own (one that an input method,
// a dead key or a compose sequence made), as Windows sends such a character as a character
// message alone. The character to give the control, or none when it was dropped.
std::optional<char> RouteTypedChar(TWinControl& control, char32_t typed);

// Runs a handler through the dispatch; false when it raised (EAbort included).
bool RunHandler(const std::function<void()>& handler);

} // namespace ui
