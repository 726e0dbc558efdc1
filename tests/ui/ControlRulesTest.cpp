// The controls' rules on their own, without a widget or a window system.

#include "ControlRules.h"
#include "SysApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace ui::sys;

namespace {

// Each row is one keystroke and whether it should press the focused button. Repeated is set for a
// key event that comes from holding the key down, not from a new press.
struct TEnterCase {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    bool Repeated;
    bool Presses;
};

// Shift and Ctrl leave Enter a press, while Alt takes it away. The row for the held key differs
// from the first row in Repeated alone, so a button is not pressed again and again while Enter
// stays down.
const TEnterCase EnterCases[] = {
    {"Enter", VK_RETURN, {}, false, true},
    {"Shift+Enter", VK_RETURN, {ssShift}, false, true},
    {"Ctrl+Enter", VK_RETURN, {ssCtrl}, false, true},
    {"Alt+Enter is the system's", VK_RETURN, {ssAlt}, false, false},
    {"a held Enter presses once", VK_RETURN, {}, true, false},
    {"Space is the button's own", VK_SPACE, {}, false, false},
    {"Escape", VK_ESCAPE, {}, false, false},
};

TEST(ControlRules, EnterPressesAFocusedButtonOnceAKeystroke) {
    for (const TEnterCase& c : EnterCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ui::EnterPressesButton(c.Key, c.Shift, c.Repeated), c.Presses);
    }
}

// Shown and Key are UTF-8, so a letter outside ASCII takes more than one byte in them.
struct TCaptionCase {
    const char* Name;
    const char* Caption;
    bool AccessKeys;
    const char* Shown;
    const char* Key; // the access key as shown, "" for none
};

// Marks are read from left to right, a doubled one first. In "A&&&B" the first two give one
// ampersand and the third marks the B, so the text is "A&B" and the key stands at byte 2. Once a
// key is found, a later lone mark is dropped without moving it, as in "&A&B".
const TCaptionCase CaptionCases[] = {
    {"a lone mark before a letter", "&Välju", true, "Välju", "V"},
    {"a mark before a letter outside ASCII", "L&õpp", true, "Lõpp", "õ"},
    {"a doubled mark is an ampersand", "Mets && Põld", true, "Mets & Põld", ""},
    {"a mark before a blank makes the blank the key", "Mets & Põld", true, "Mets  Põld", " "},
    {"the first mark counts", "&A&B", true, "AB", "A"},
    {"a mark that ends the caption stays", "A&", true, "A&", ""},
    {"three marks: an ampersand, then the key", "A&&&B", true, "A&B", "B"},
    {"no access keys: as it stands", "Mets & P&&õld", false, "Mets & P&&õld", ""},
};

TEST(ControlRules, CaptionShowsItsAmpersandsAsItsKindReadsThem) {
    for (const TCaptionCase& c : CaptionCases) {
        SCOPED_TRACE(c.Name);
        const ui::TShownCaption shown = ui::ShownCaption(c.Caption, c.AccessKeys);
        EXPECT_EQ(shown.Text, c.Shown);
        // AccessKey is a byte offset into the shown text, or npos when there is no key. The piece
        // cut out is as long as the expected key in bytes: "L&õpp" has its key at offset 1, and
        // "õ" needs two bytes from there.
        const std::string key = shown.AccessKey == std::string::npos
                                    ? std::string()
                                    : shown.Text.substr(shown.AccessKey, std::string(c.Key).size());
        EXPECT_EQ(key, c.Key);
        // Marked again, it reads back the same with access keys.
        const ui::TShownCaption again = ui::ShownCaption(shown.Marked(), true);
        // For the text to come back whole, Marked has to double the ampersands that are plain
        // text. "Mets & P&&õld", taken without access keys, would otherwise lose marks and gain a
        // key here.
        EXPECT_EQ(again.Text, shown.Text);
        EXPECT_EQ(again.AccessKey, shown.AccessKey);
    }
}

// BackToLastControl is true when the focus returns to the control that had it last, as when its
// form is activated again.
struct TSelectCase {
    const char* Name;
    bool AutoSelect;
    bool ByMouse;
    bool BackToLastControl;
    bool Selects;
};

const TSelectCase SelectCases[] = {
    {"by a key or the program from another control", true, false, false, true},
    {"by a mouse click", true, true, false, false},
    {"back to the field when its form is activated again", true, false, true, false},
    {"AutoSelect off", false, false, false, false},
};

// Only AutoSelect on with both other flags off selects. A click must leave the caret to the mouse,
// and a return to the form must not replace the selection the user left.
TEST(ControlRules, FieldSelectsAllWhenTheFocusEntersOtherThanByMouse) {
    for (const TSelectCase& c : SelectCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ui::SelectsAllOnFocus(c.AutoSelect, c.ByMouse, c.BackToLastControl), c.Selects);
    }
}

struct TTextCase {
    const char* Name;
    const char* Current;
    const char* Wanted;
    int MaxLength;
    std::optional<std::string> Shown; // none: the field is left as it is
};

// The text is cut first and compared afterwards: twelve digits cut to 11 equal the eleven already
// held, so nothing is to be done. Length counts UTF-16 units: in "a😀b" the letter takes one and
// the emoji two, so a limit of 3 keeps both, and a limit of 2 keeps only "a".
const TTextCase TextCases[] = {
    {"a new text", "12", "345", 11, "345"},
    {"the same text changes nothing", "345", "345", 11, std::nullopt},
    {"cut to MaxLength", "", "123456789012", 11, "12345678901"},
    {"cut to the text it holds changes nothing", "12345678901", "123456789012", 11, std::nullopt},
    {"no limit at 0", "", "123456789012", 0, "123456789012"},
    {"letters outside ASCII count once", "", "äöüõ", 3, "äöü"},
    {"a character of two UTF-16 units counts twice", "", "a😀b", 3, "a😀"},
    {"and is never cut in half", "", "a😀b", 2, "a"},
    {"emptied", "123", "", 11, ""},
};

TEST(ControlRules, TextFromTheProgramIsCutToMaxLengthAndChangesOnlyWhenItDiffers) {
    for (const TTextCase& c : TextCases) {
        SCOPED_TRACE(c.Name);
        // The optional keeps two results apart: an empty string means that the field is to be
        // emptied, and nullopt that it is not to be touched.
        EXPECT_EQ(ui::TextForField(c.Current, c.Wanted, c.MaxLength), c.Shown);
    }
}

// A press-and-release sequence: 'p' the left button pressed, 'i' released inside, 'o' released
// outside; the clicks it makes.
struct TPressCase {
    const char* Name;
    const char* Sequence;
    bool Enabled;
    int Clicks;
};

// In "pii" the first release uses up the press, so the second finds none. In "poi" the release
// outside uses it up without a click, and the release inside then counts for nothing.
const TPressCase PressCases[] = {
    {"pressed and released inside", "pi", true, 1},
    {"released outside", "po", true, 0},
    {"released without a press on it", "i", true, 0},
    {"disabled", "pi", false, 0},
    {"a double click clicks twice", "pipi", true, 2},
    {"a second release after one press", "pii", true, 1},
    {"a press released outside leaves nothing for the next release", "poi", true, 0},
};

TEST(ControlRules, PressAndReleaseClicksOnlyAPressReleasedInsideAnEnabledControl) {
    for (const TPressCase& c : PressCases) {
        SCOPED_TRACE(c.Name);
        // A new object for each row, so no press is carried over from the row before.
        ui::TPressAndRelease press;
        int clicks = 0;
        for (const char* step = c.Sequence; *step != '\0'; ++step) {
            if (*step == 'p') {
                press.Press();
                EXPECT_TRUE(press.Pressed());
            } else {
                // Whether the control is enabled is asked at the release only. In the disabled row
                // the press is still recorded, and the release clears it without giving a click.
                clicks += press.Release(*step == 'i', c.Enabled) ? 1 : 0;
                EXPECT_FALSE(press.Pressed());
            }
        }
        EXPECT_EQ(clicks, c.Clicks);
    }
}

} // namespace
