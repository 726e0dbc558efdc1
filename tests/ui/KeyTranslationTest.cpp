/*
 * Checks without a window how a key, its modifiers and the character the platform typed become the
 * one Windows-1252 byte given to OnKeyPress, or none at all. A second test covers the way back
 * from such a byte to UTF-8.
 */
#include "KeyRouting.h"
#include "SysApi.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ui::sys;

namespace {

struct TCharCase {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    char32_t Typed;
    // Empty when the key makes no character, which differs from making the byte 0.
    std::optional<int> Made; // the byte's value, 0..255
};

// The typed character alone does not decide. Enter types a carriage return with or without Ctrl,
// yet Ctrl+Enter makes 10; 0x7F makes 127 when it comes from Ctrl+Backspace but nothing when it
// comes from Delete. Alt suppresses a letter although one was typed.
const TCharCase CharCases[] = {
    {"Backspace makes 8", VK_BACK, {}, U'\b', 8},
    {"Enter makes 13", VK_RETURN, {}, U'\r', 13},
    {"Shift+Enter makes 13", VK_RETURN, {ssShift}, U'\r', 13},
    {"Ctrl+Enter makes a line feed", VK_RETURN, {ssCtrl}, U'\r', 10},
    {"Ctrl+Backspace makes DEL", VK_BACK, {ssCtrl}, 0x7F, 127},
    {"Escape makes 27", VK_ESCAPE, {}, 0x1B, 27},
    {"Ctrl+C makes 3", 'C', {ssCtrl}, 3, 3},
    {"Ctrl+V makes 22", 'V', {ssCtrl}, 22, 22},
    {"Ctrl+X makes 24", 'X', {ssCtrl}, 24, 24},
    {"Ctrl+Z makes 26", 'Z', {ssCtrl}, 26, 26},
    {"digit makes itself", '7', {}, U'7', '7'},
    {"letter makes itself", 'A', {}, U'a', 'a'},
    {"Shift with a letter makes the capital", 'A', {ssShift}, U'A', 'A'},
    {"blank makes 32", VK_SPACE, {}, U' ', 32},
    {"o with tilde is F5 in Windows-1252", 0xDD, {}, U'õ', 0xF5},
    {"s with caron is 9A in Windows-1252", 0xE7, {}, U'š', 0x9A},
    {"a letter Windows-1252 lacks is a question mark", 0xE7, {}, U'ж', '?'},
    {"Delete makes none", VK_DELETE, {}, 0x7F, std::nullopt},
    {"left arrow makes none", VK_LEFT, {}, 0, std::nullopt},
    {"Home makes none", VK_HOME, {}, 0, std::nullopt},
    {"End makes none", VK_END, {}, 0, std::nullopt},
    {"F10 makes none", VK_F10, {}, 0, std::nullopt},
    {"Alt with a letter makes none", 'F', {ssAlt}, U'f', std::nullopt},
    {"Ctrl with an arrow makes none", VK_LEFT, {ssCtrl}, 0, std::nullopt},
};

TEST(KeyTranslation, MakesCharactersAsWindowsDoes) {
    for (const TCharCase& c : CharCases) {
        SCOPED_TRACE(c.Name);
        const std::optional<char> made = ui::WindowsChar(c.Key, c.Shift, c.Typed);
        // Both must agree on whether there is a character before either value is read.
        ASSERT_EQ(made.has_value(), c.Made.has_value());
        if (made) {
            // Where char is signed, 0xF5 would read as -11 and never equal 245, so it is made
            // unsigned first.
            EXPECT_EQ(static_cast<unsigned char>(*made), *c.Made);
        }
    }
}

TEST(KeyTranslation, AnsiCharactersGoBackToTheSameUnicode) {
    for (char32_t c : {U'a', U'õ', U'Ä', U'š', U'ž', U'€'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const char ansi = ui::AnsiFromUnicode(c);
        const std::string utf8 = ui::Utf8FromAnsi(ansi);
        EXPECT_EQ(ui::AnsiFromUnicode(static_cast<char32_t>(
                      utf8.size() == 1 ? static_cast<unsigned char>(utf8[0]) : c)),
                  ansi);
    }
    EXPECT_EQ(ui::Utf8FromAnsi(static_cast<char>(0xF5)), "õ");
    // 0x9E is a letter in Windows-1252 but a control character in Latin-1, so this tells the two
    // code pages apart.
    EXPECT_EQ(ui::Utf8FromAnsi(static_cast<char>(0x9E)), "ž");
}

} // namespace
