#include "KeyRouting.h"

#include "ControlRules.h"
#include "Forms.h"
#include "HintTiming.h"
#include "Menus.h"
#include "SysApi.h"
#include "SysUtils.h"
#include "Utf8.h"

#include <array>
#include <utility>

using namespace ui::sys;

namespace ui {
namespace {

// The Windows-1252 bytes 0x80 to 0x9F that stand for characters outside Latin-1.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> Cp1252Extras{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

std::optional<char> ControlChar(std::uint16_t key) {
    // Ctrl with a letter makes the letter's place in the alphabet, 1 to 26.
    if (key >= 'A' && key <= 'Z')
        return static_cast<char>(key - 'A' + 1);
    if (key == VK_SPACE)
        return ' ';
    return std::nullopt;
}

std::optional<char> RunKeyPress(TWinControl& control, char character) {
    const bool completed = RunHandler([&] {
        if (control.OnKeyPress)
            control.OnKeyPress(&control, character);
    });
    if (completed && character != 0)
        return character;
    return std::nullopt;
}

} // namespace

char AnsiFromUnicode(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (auto [unicode, byte] : Cp1252Extras)
        if (unicode == character)
            return static_cast<char>(byte);
    return '?';
}

std::string Utf8FromAnsi(char character) {
    const auto byte = static_cast<unsigned char>(character);
    for (auto [unicode, ansi] : Cp1252Extras)
        if (ansi == byte)
            return Utf8Encode(unicode);
    return Utf8Encode(byte);
}

std::optional<char> WindowsChar(std::uint16_t key, TShiftState shift, char32_t typed) {
    const bool ctrl = shift.Contains(ssCtrl);
    const bool alt = shift.Contains(ssAlt);
    // Alt alone makes a system character, which no OnKeyPress sees.
    if (alt && !ctrl)
        return std::nullopt;
    switch (key) {
    // With Ctrl, Windows makes DEL of Backspace and a line feed of Enter.
    case VK_BACK:
        return ctrl ? '\x7F' : '\x08';
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return ctrl ? '\n' : '\r';
    case VK_ESCAPE:
        return '\x1B';
    default:
        break;
    }
    if (ctrl && !alt)
        return ControlChar(key);
    if (typed < 0x20 || typed == 0x7F)
        return std::nullopt;
    return AnsiFromUnicode(typed);
}

bool RunHandler(const std::function<void()>& handler) {
    bool completed = false;
    DispatchEvent([&] {
        handler();
        completed = true;
    });
    return completed;
}

TKeyOutcome RouteKeyDown(TWinControl& control, std::uint16_t key, TShiftState shift, char32_t typed,
                         bool repeated) {
    TKeyOutcome outcome;
    CancelHint();
    TForm* form = control.ParentForm();
    if (form != nullptr && form->Menu() != nullptr) {
        if (TMenuItem* item = form->Menu()->FindShortCut(ShortCut(key, shift)); item != nullptr) {
            DispatchEvent([item] { item->Click(); });
            outcome.KeyToControl = false;
            return outcome;
        }
    }
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        if (form != nullptr)
            form->SelectNext(!shift.Contains(ssShift));
        outcome.KeyToControl = false;
        return outcome;
    }
    std::uint16_t handledKey = key;
    const bool keyDownCompleted = RunHandler([&] {
        if (control.OnKeyDown)
            control.OnKeyDown(&control, handledKey, shift);
    });
    outcome.KeyToControl = keyDownCompleted && handledKey != 0;
    // The character was made from the original key before its key-down was handled.
    outcome.Made = WindowsChar(key, shift, typed);
    if (outcome.Made)
        outcome.Char = RunKeyPress(control, *outcome.Made);
    if (outcome.KeyToControl && control.PressedByEnter() &&
        EnterPressesButton(key, shift, repeated)) {
        DispatchEvent([&control] { control.Click(); });
        outcome.KeyToControl = false;
        outcome.Char.reset();
    }
    outcome.OwnsChar = !outcome.KeyToControl || outcome.Made.has_value() || key == VK_PACKET;
    return outcome;
}

std::optional<char> RouteTypedChar(TWinControl& control, char32_t typed) {
    return RunKeyPress(control, AnsiFromUnicode(typed));
}

} // namespace ui
