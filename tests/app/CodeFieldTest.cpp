// The code field: what can be typed and pasted into it, and how long its text can be.

#include "AppTestSupport.h"
#include "SysApi.h"

using namespace ui::sys;

namespace {

const TShiftState Ctrl{ssCtrl};
const TShiftState Shift{ssShift};

// One row of the key tests: the steps run in order on the same field, and only the text left after
// the last step is compared.
struct FieldCase {
    const char* Name;
    std::string Start; // set by the program, the cursor then put at the end
    std::vector<Step> Steps;
    std::string Expected;
};

// Two edges bound the filter and the length. The slash and the colon are the neighbours of 0 and
// 9, so a range that is one too wide fails here. Eleven characters is the limit: "123456789"
// leaves two free, so pasting "9876" adds "98". Where a paste must do nothing, the clipboard is
// filled first, so that a working paste would show.
const FieldCase FieldCases[] = {
    {"every digit is typed", "", {Type("0123456789")}, "0123456789"},
    {"slash, the character before 0, is dropped", "123", {Type("/")}, "123"},
    {"colon, the character after 9, is dropped", "123", {Type(":")}, "123"},
    {"a letter is dropped", "123", {Type("a")}, "123"},
    {"a capital letter is dropped", "123", {Type("X")}, "123"},
    {"a blank is dropped", "123", {Type(" ")}, "123"},
    {"plus is dropped", "123", {Type("+")}, "123"},
    {"minus is dropped", "123", {Type("-")}, "123"},
    {"dollar is dropped", "123", {Type("$")}, "123"},
    {"x is dropped", "123", {Type("x")}, "123"},
    {"a full stop is dropped", "123", {Type(".")}, "123"},
    {"a non ASCII letter is dropped", "123", {Type("õ")}, "123"},
    {"Backspace deletes", "123", {Press(VK_BACK)}, "12"},
    {"Ctrl Backspace deletes nothing", "12 34", {Press(VK_BACK, Ctrl)}, "12 34"},
    {"Delete still deletes", "123", {Press(VK_HOME), Press(VK_DELETE)}, "23"},
    {"the arrows still move", "123", {Press(VK_LEFT), Press(VK_LEFT), Type("9")}, "1923"},
    {"Home and End still move",
     "123",
     {Press(VK_HOME), Type("4"), Press(VK_END), Type("5")},
     "41235"},
    {"a twelfth digit is not typed", ValidMale, {Type("1")}, ValidMale},
    {"a digit replaces the selection", ValidMale, {SelectWhole(), Type("5")}, "5"},
    {"Ctrl V pastes nothing", "123", {CopyToClipboard("9"), Press('V', Ctrl)}, "123"},
    {"Ctrl X cuts nothing", "123", {SelectWhole(), Press('X', Ctrl)}, "123"},
    {"Ctrl Z undoes nothing", "", {Type("12"), Press('Z', Ctrl)}, "12"},
    {"Shift Insert pastes unfiltered",
     "",
     {CopyToClipboard("1a 2"), Press(VK_INSERT, Shift)},
     "1a 2"},
    {"the menu paste inserts letters", "", {PasteFromMenu("12ab")}, "12ab"},
    {"the menu paste stops at eleven", "", {PasteFromMenu("3760503029abcdef")}, "3760503029a"},
    {"the menu paste fills only what is free", "123456789", {PasteFromMenu("9876")}, "12345678998"},
    {"Enter adds nothing", "123", {Press(VK_RETURN)}, "123"},
};

class CodeField : public testing::TestWithParam<FieldCase> {};

// GoogleTest finds this by the argument's type, so a failing row is reported by its name instead
// of its bytes.
void PrintTo(const FieldCase& row, std::ostream* out) {
    *out << row.Name;
}

TEST_P(CodeField, HoldsWhatTheKeysAllow) {
    const FieldCase& row = GetParam();
    ProgramWindows windows;
    windows.ShowMain();
    MainForm->Edit1->Text(row.Start);
    // The steps count on a cursor at the end with nothing selected: from there two Lefts in "123"
    // stand after the 1, and a typed 9 gives "1923".
    Perform({Press(VK_END)});
    Perform(row.Steps);
    EXPECT_EQ(FieldText(), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, CodeField, testing::ValuesIn(FieldCases), RowNamer());

TEST(CodeFieldFocus, TabLeavesTheFocusInTheField) {
    ProgramWindows windows;
    windows.ShowMain();
    // The last digit also shows that the text was not selected on the way back: typing over a
    // selected "12" would leave just "3".
    Perform({Type("12"), Press(VK_TAB), Press(VK_TAB, Shift), Type("3")});
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);
    EXPECT_EQ(FieldText(), "123");
}

TEST(CodeFieldFocus, FirstActivationFocusesTheFieldWithItsTextSelected) {
    ProgramWindows windows({"12345"});
    windows.ShowMain();
    const TControlView field = TestDriver::View(MainForm->Edit1);
    EXPECT_TRUE(field.Focused);
    EXPECT_EQ(field.SelStart, 0);
    // The whole of "12345" is selected, five characters from position 0.
    EXPECT_EQ(field.SelLength, 5);
}

} // namespace
