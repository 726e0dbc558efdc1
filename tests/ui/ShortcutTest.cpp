/*
 * Checks shortcuts from their encoded value to their effect in a running form. The first tests
 * compare the encoding and its text, then press keys in a focused edit field and read from the
 * form's log whether a menu item or the key handlers got them. The menu tests read the menu bar as
 * shown and try F10 and Alt with an access key, both of which the platform could otherwise take
 * for itself.
 */
#include "Menus.h"
#include "SysApi.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

using namespace ui::sys;

namespace {

struct TEncodingCase {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    TShortCut Value;
    const char* Text;
};

// The key code fills the low byte and each modifier adds its own bit above it: S is 0x53, with
// Ctrl 0x4000 + 0x53 = 0x4053.
const TEncodingCase EncodingCases[] = {
    {"F10 alone is 79 hexadecimal", VK_F10, {}, 0x79, "F10"},
    {"F12 alone is 7B hexadecimal", VK_F12, {}, 0x7B, "F12"},
    {"Shift adds 2000", VK_F12, {ssShift}, 0x207B, "Shift+F12"},
    {"Ctrl adds 4000", 'S', {ssCtrl}, 0x4053, "Ctrl+S"},
    {"Alt adds 8000", VK_F1 + 3, {ssAlt}, 0x8073, "Alt+F4"},
};

TEST(ShortCut, EncodesAsWindowsDoes) {
    for (const TEncodingCase& c : EncodingCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ShortCut(c.Key, c.Shift), c.Value);
        EXPECT_EQ(ShortCutToText(c.Value), c.Text);
    }
}

struct TMatchCase {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    std::vector<std::string> Log;
};

// A shortcut with an extra modifier does not match, so the key goes on to the handlers: F2 shows
// up as "down 113". Ctrl+Shift+S also makes the control character 19, whereas F2 makes none.
const TMatchCase MatchCases[] = {
    {"F2 alone runs its item", VK_F1 + 1, {}, {"menu F2"}},
    {"Ctrl+F2 runs nothing", VK_F1 + 1, {ssCtrl}, {"down 17", "down 113"}},
    {"Shift+F2 runs nothing", VK_F1 + 1, {ssShift}, {"down 16", "down 113"}},
    {"Alt+F2 runs nothing", VK_F1 + 1, {ssAlt}, {"down 18", "down 113"}},
    {"Ctrl+S runs its item", 'S', {ssCtrl}, {"down 17", "menu Ctrl+S"}},
    {"Ctrl+Shift+S runs nothing",
     'S',
     {ssCtrl, ssShift},
     {"down 16", "down 17", "down 83", "press 19"}},
};

TEST(ShortCut, RunsOnlyWithExactlyItsModifiers) {
    for (const TMatchCase& c : MatchCases) {
        SCOPED_TRACE(c.Name);
        // A fresh form for each row keeps focus and log entries of one row out of the next.
        auto form = MakeTestForm();
        ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
        form->Edit1->SetFocus();
        form->Log.clear();
        TestDriver::PressKey(form->Edit1, c.Key, c.Shift);
        EXPECT_EQ(form->Log, c.Log);
    }
}

TEST(ShortCut, DisabledItemDoesNotRun) {
    auto form = MakeTestForm();
    form->Item1->Enabled(false);
    // A disabled item is not even found by its shortcut, while its enabled neighbour still is.
    EXPECT_EQ(form->MainMenu1->FindShortCut(ShortCut(VK_F1 + 1, {})), nullptr);
    EXPECT_EQ(form->MainMenu1->FindShortCut(ShortCut('S', {ssCtrl})), form->Item2);
}

} // namespace

namespace {

TEST(Menu, ShowsAccessKeysShortcutsAndPictures) {
    auto form = MakeTestForm();
    const std::vector<TestDriver::TMenuView> menus = TestDriver::MenuBarOf(form.get());
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].Text, "&File");
    ASSERT_EQ(menus[0].Items.size(), 2u);
    // The shown text joins the caption, with its access key mark, and the shortcut's name by a
    // tab.
    EXPECT_EQ(menus[0].Items[0].Text, "Item &one\tF2");
    EXPECT_EQ(menus[0].Items[1].Text, "Item &two\tCtrl+S");
    form->Item2->Caption("&Välju");
    form->Item2->ShortCut(ShortCut(VK_F10, {}));
    // Read again from the form, because the list taken above is a copy from before the change.
    EXPECT_EQ(TestDriver::MenuBarOf(form.get())[0].Items[1].Text, "&Välju\tF10");
}

TEST(Menu, F10RunsItsItemWithoutOpeningTheMenuBar) {
    auto form = MakeTestForm();
    form->Item2->ShortCut(ShortCut(VK_F10, {}));
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    form->Edit1->SetFocus();
    form->Log.clear();
    TestDriver::PressKey(form->Edit1, VK_F10);
    // The log text belongs to the item's handler and stays the same although its shortcut is now
    // F10.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"menu Ctrl+S"}));
    EXPECT_FALSE(TestDriver::MenuOpen());
}

TEST(Menu, AltWithTheAccessKeyOpensTheMenu) {
    auto form = MakeTestForm();
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    form->Edit1->SetFocus();
    TestDriver::PressKey(form->Edit1, 'F', {ssAlt});
    // The menu may open only after further events, so this polls instead of checking once.
    EXPECT_TRUE(TestDriver::WaitUntil([] { return TestDriver::MenuOpen(); }));
    // Closed before the form is destroyed at the end of the test.
    TestDriver::CloseMenus();
    EXPECT_FALSE(TestDriver::MenuOpen());
}

} // namespace
