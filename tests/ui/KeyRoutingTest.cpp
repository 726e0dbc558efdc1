/*
 * Sends keys and characters to the edit field of a test form and checks, through the form's log,
 * who sees them and in which order. A key goes first to menu shortcuts, then to Tab navigation,
 * then to OnKeyDown; a character it makes passes OnKeyPress before the field changes. OnKeyPress
 * may replace the character or drop it with Abort. The fixture activates the form and focuses
 * Edit1 before each test.
 */
#include "SysApi.h"
#include "SysUtils.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

using namespace ui::sys;

namespace {

using Log = std::vector<std::string>;

class KeyRouting : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestDriver::ActivateForm(Form.get()));
        Form->Edit1->SetFocus();
        TestDriver::ProcessEvents();
        // Cleared last, so that nothing logged while activating and focusing shows up in a test's
        // expected log.
        Form->Log.clear();
    }
    TFormPtr<TTestForm> Form = MakeTestForm();
};

TEST_F(KeyRouting, RunsKeyDownThenKeyPressThenTheField) {
    TestDriver::TypeText(Form->Edit1, "a");
    // The key code is that of the A key, 65, while the character is a small a, 97.
    EXPECT_EQ(Form->Log, (Log{"down 65", "press 97", "change a"}));
}

TEST_F(KeyRouting, MenuShortcutComesFirstAndEndsTheKey) {
    TestDriver::PressKey(Form->Edit1, VK_F1 + 1);
    TestDriver::PressKey(Form->Edit1, 'S', {ssCtrl});
    // Holding Ctrl is a key of its own, as on Windows.
    EXPECT_EQ(Form->Log, (Log{"menu F2", "down 17", "menu Ctrl+S"}));
}

TEST_F(KeyRouting, TabMovesTheFocusBeforeAnyKeyHandler) {
    TestDriver::PressKey(Form->Edit1, VK_TAB);
    // Not even a "down 9" is logged: Tab is used up before OnKeyDown.
    EXPECT_TRUE(Form->Log.empty());
    EXPECT_TRUE(TestDriver::View(Form->Edit2).Focused);
    // Button1 is next in tab order on the form itself; then around to Edit1.
    TestDriver::PressKey(Form->Edit2, VK_TAB);
    EXPECT_TRUE(TestDriver::View(Form->Button1).Focused);
    TestDriver::PressKey(Form->Button1, VK_TAB, {ssShift});
    EXPECT_TRUE(TestDriver::View(Form->Edit2).Focused);
}

TEST_F(KeyRouting, AbortInKeyPressDropsTheCharacterSilently) {
    // Replaces the form's own handler, so the log line has to be written again here.
    Form->Edit1->OnKeyPress = [this](TObject*, char& Key) {
        Form->Log.push_back("press " + std::to_string(static_cast<unsigned char>(Key)));
        if (Key != '1')
            Abort();
    };
    // Would answer and record a message box; leaving it unanswered shows that Abort is swallowed
    // without an error message.
    TMessageBoxAnswer noBox(IDOK);
    TestDriver::TypeText(Form->Edit1, "1x2");
    EXPECT_EQ(Form->Edit1->Text(), "1");
    // Gives a box that is only raised from a later event time to appear.
    TestDriver::Wait(std::chrono::milliseconds(30));
    EXPECT_FALSE(noBox.Answered());
}

TEST_F(KeyRouting, KeyPressCanReplaceTheCharacter) {
    Form->Edit1->OnKeyPress = [](TObject*, char& Key) { Key = Key == 'a' ? 'b' : Key; };
    TestDriver::TypeText(Form->Edit1, "aa");
    EXPECT_EQ(Form->Edit1->Text(), "bb");
}

TEST_F(KeyRouting, ControlCharactersReachKeyPressAndDroppingThemStopsTheEdit) {
    Form->Edit1->Text("12");
    // With all text selected and 99 on the clipboard, a paste that slipped through would turn 12
    // into 99.
    Form->Edit1->SelectAll();
    TestDriver::SetClipboardText("99");
    Form->Log.clear();
    Form->Edit1->OnKeyPress = [this](TObject*, char& Key) {
        Form->Log.push_back("press " + std::to_string(static_cast<unsigned char>(Key)));
        if (Key == 22)
            Abort();
    };
    TestDriver::PressKey(Form->Edit1, 'V', {ssCtrl});
    EXPECT_EQ(Form->Edit1->Text(), "12");
    // Ctrl is 17, V is 86, and together they make the control character 22.
    EXPECT_EQ(Form->Log, (Log{"down 17", "down 86", "press 22"}));
}

// Typed without a key of its own (the platform's packet key on Windows), a control character
// that KeyPress drops must not reach the field either: 22 would paste.
TEST_F(KeyRouting, ACharacterWithoutAKeyGivesTheFieldOnlyWhatKeyPressLeft) {
    Form->Edit1->Text("12");
    Form->Edit1->SelectAll();
    TestDriver::SetClipboardText("99");
    Form->Edit1->OnKeyPress = [](TObject*, char& Key) {
        if (Key == 22)
            Abort();
    };
    TestDriver::TypeText(Form->Edit1, "\x16");
    EXPECT_EQ(Form->Edit1->Text(), "12");
}

TEST_F(KeyRouting, KeysWithoutCharacterEditWithoutKeyPress) {
    Form->Edit1->Text("123");
    Form->Edit1->SelStart(0);
    Form->Log.clear();
    TestDriver::PressKey(Form->Edit1, VK_DELETE);
    TestDriver::PressKey(Form->Edit1, VK_END);
    TestDriver::PressKey(Form->Edit1, VK_LEFT);
    TestDriver::PressKey(Form->Edit1, VK_BACK);
    // From 123 with the caret at 0, Delete leaves 23, End and Left put the caret between 2 and 3,
    // and Backspace removes the 2. Of these keys only Backspace makes a character, hence the
    // single press entry.
    EXPECT_EQ(Form->Edit1->Text(), "3");
    EXPECT_EQ(Form->Log,
              (Log{"down 46", "change 23", "down 35", "down 37", "down 8", "press 8", "change 3"}));
}

TEST_F(KeyRouting, NonAsciiLetterReachesKeyPressAsOneWindowsByte) {
    TestDriver::TypeText(Form->Edit1, "õ");
    // Must hold before the second entry is read by index.
    ASSERT_EQ(Form->Log.size(), 3u);
    // The letter takes two bytes in UTF-8 but is the single byte 245 in Windows-1252, and the
    // field still gets the whole letter back.
    EXPECT_EQ(Form->Log[1], "press 245");
    EXPECT_EQ(Form->Edit1->Text(), "õ");
}

} // namespace
