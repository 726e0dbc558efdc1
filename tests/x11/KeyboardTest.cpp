// The code field as a user types into it on a real X desktop: keys through the X server, the
// keyboard map and Qt's input method, the state read from the real widgets.

#include "AppTestSupport.h"
#include "XKeyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* Name;
    const char* Before;              // typed into the empty field first
    std::vector<std::string> Chords; // then these keys
    const char* Field;               // what the field holds afterwards
    ResultArea Result;

    friend void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.Name; }
};

const ResultArea ValidMaleResult{"Isikukood korrektne.", true, "03.05.1976", true, "Mees"};

const KeyCase KeyCases[] = {
    {"Digits", "", {"3", "7", "6", "0", "5", "0", "3", "0", "2", "9", "9"}, "37605030299", {}},
    {"Letters", "123", {"a", "shift+Z", "space", "minus"}, "123", {}},
    {"AltWithALetter", "3760503029", {"alt+x"}, "3760503029", {}},
    {"AltWithADigit", "123", {"alt+5"}, "123", {}},
    {"AltGrWithALetter", "123", {"altgr+q"}, "123", {}},
    {"AltGrWithADigit", "123", {"altgr+2"}, "123", {}},
    {"DeadKeys", "123", {"dead_acute", "e", "dead_diaeresis", "o"}, "123", {}},
    {"DeadKeyBeforeADigit", "123", {"dead_acute", "4"}, "1234", {}},
    {"ComposeSequence", "123", {"Multi_key", "minus", "minus", "period"}, "123", {}},
    {"ComposedWordWithDigits", "123", {"Multi_key", "t", "t"}, "12345", {}},
    {"Backspace", "123", {"BackSpace"}, "12", {}},
    {"Delete", "123", {"Home", "Delete"}, "23", {}},
    {"CtrlASelectsAll", "123", {"Home", "ctrl+a", "9"}, "9", {}},
    {"EnterChecks", "37605030299", {"Return"}, "37605030299", ValidMaleResult},
    {"EnterWithAShortCode",
     "123",
     {"Return"},
     "123",
     VerdictResult("Isikukood on liiga lühike (norm = 11 märki).")},
    {"EscapeClears", "37605030299", {"Return", "Escape"}, "", {}},
    {"TwelfthDigit", "37605030299", {"1"}, "37605030299", {}},
};

class KeyboardOnX : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardOnX, LeavesTheFieldAsOnWindows) {
    const KeyCase& row = GetParam();
    ProgramWindows windows;
    windows.ShowMain();
    TXKeyboard keyboard;
    // The first key of a fresh desktop was once lost on a loaded machine: a marker that has
    // arrived shows that the keys from here on reach the window.
    ASSERT_TRUE(keyboard.Reach());
    keyboard.Type(row.Before);
    ASSERT_TRUE(keyboard.Settle());
    ASSERT_EQ(TestDriver::View(MainForm->Edit1).Caption, row.Before);
    keyboard.Keys(row.Chords);
    ASSERT_TRUE(keyboard.Settle());
    EXPECT_EQ(TestDriver::View(MainForm->Edit1).Caption, row.Field);
    EXPECT_EQ(ShownResult(), row.Result);
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardOnX, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& row) {
                             return std::string(row.param.Name);
                         });

// The characters the key filter is asked about, Windows-1252 as on Windows: AltGr, dead keys
// and compose make characters that the filter judges; Alt with a letter makes none.
struct FilterCase {
    const char* Name;
    std::vector<std::string> Chords;
    std::string Seen;
};

TEST(KeyFilterOnX, JudgesEveryCharacterTheKeysMake) {
    const FilterCase cases[] = {
        {"AltGr", {"altgr+q", "altgr+5"}, "\xE4\x80"},
        {"dead keys", {"dead_acute", "e", "dead_diaeresis", "o"}, "\xE9\xF6"},
        {"compose", {"Multi_key", "minus", "minus", "period"}, "\x96"},
        {"a composed word", {"Multi_key", "t", "t"}, "4x5"},
        {"Alt", {"alt+x", "alt+5"}, ""},
    };
    for (const FilterCase& row : cases) {
        SCOPED_TRACE(row.Name);
        ProgramWindows windows;
        std::string seen;
        const TKeyPressEvent filter = MainForm->Edit1->OnKeyPress;
        MainForm->Edit1->OnKeyPress = [&seen, filter](TObject* sender, char& key) {
            seen += key;
            filter(sender, key);
        };
        windows.ShowMain();
        TXKeyboard keyboard;
        ASSERT_TRUE(keyboard.Reach());
        keyboard.Keys(row.Chords);
        ASSERT_TRUE(keyboard.Settle());
        EXPECT_EQ(seen, row.Seen);
    }
}

} // namespace
