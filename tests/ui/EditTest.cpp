/*
 * Drives a real edit field through typing, pasting, clicks and calls from the program, and checks
 * its text, selection and change events. The tests share a fixture that starts each of them with
 * the form active, Edit1 focused, a limit of five characters and an empty event log. Input goes in
 * through TestDriver, and results are read from the control, from the driver's view of the widget
 * or from the form's log.
 */
#include "SysApi.h"
#include "SysUtils.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

using namespace ui::sys;

namespace {

using Log = std::vector<std::string>;

class Edit : public testing::Test {
protected:
    // The form must be active before the field can take the focus. The log is cleared last, after
    // the pending events have run, so that a test sees only the events it causes itself.
    void SetUp() override {
        Form->Edit1->MaxLength(5);
        ASSERT_TRUE(TestDriver::ActivateForm(Form.get()));
        Form->Edit1->SetFocus();
        TestDriver::ProcessEvents();
        Form->Log.clear();
    }
    TFormPtr<TTestForm> Form = MakeTestForm();
};

TEST_F(Edit, MaxLengthHoldsForTypingAndPasting) {
    TestDriver::TypeText(Form->Edit1, "123456");
    EXPECT_EQ(Form->Edit1->Text(), "12345");
    Form->Edit1->Text("");
    TestDriver::PasteText(Form->Edit1, "abcdefgh");
    EXPECT_EQ(Form->Edit1->Text(), "abcde");
}

TEST_F(Edit, PasteAndShiftInsertPassNoKeyPress) {
    // A handler that must not run: text that arrived as key presses would end in Abort.
    Form->Edit1->OnKeyPress = [](TObject*, char&) { Abort(); };
    TestDriver::PasteText(Form->Edit1, "a b");
    EXPECT_EQ(Form->Edit1->Text(), "a b");
    Form->Edit1->Text("");
    TestDriver::SetClipboardText("x+y");
    TestDriver::PressKey(Form->Edit1, VK_INSERT, {ssShift});
    EXPECT_EQ(Form->Edit1->Text(), "x+y");
}

TEST_F(Edit, OnChangeRunsForEveryChangeAlsoFromTheProgram) {
    Form->Edit1->Text("12");
    Form->Edit1->Text("12");
    TestDriver::PasteText(Form->Edit1, "3");
    Form->Edit1->Text("");
    // Setting "12" a second time logs nothing. The paste goes in after the "12", and emptying the
    // field counts as a change, logged with no text after the word.
    EXPECT_EQ(Form->Log, (Log{"change 12", "change 123", "change "}));
}

// A text the field holds already leaves it as it is: no change event, the caret where it was.
TEST_F(Edit, TextFromTheProgramIsCutToMaxLengthAndChangesOnlyWhenItDiffers) {
    Form->Edit1->Text("1234567");
    EXPECT_EQ(TestDriver::View(Form->Edit1).Caption, "12345");
    Form->Edit1->SelStart(2);
    // "123456" is cut to the "12345" already held, so this call and the next both leave the caret
    // at 2.
    Form->Edit1->Text("123456");
    Form->Edit1->Text("12345");
    EXPECT_EQ(TestDriver::View(Form->Edit1).SelStart, 2);
    EXPECT_EQ(Form->Log, (Log{"change 12345"}));
}

TEST_F(Edit, SelectsAllOnFocusOtherThanByMouse) {
    Form->Edit1->Text("123");
    // The fixture left the focus in Edit1, so it has to go elsewhere first for the field to be
    // entered again.
    Form->Edit2->SetFocus();
    Form->Edit1->SetFocus();
    EXPECT_EQ(TestDriver::View(Form->Edit1).SelLength, 3);
    Form->Edit2->SetFocus();
    // Drops the selection left from before, so that the click starts from none and any selection
    // seen afterwards is its own.
    Form->Edit1->SelStart(1);
    TestDriver::ClickAt(Form->Edit1, 2, 5);
    EXPECT_TRUE(TestDriver::View(Form->Edit1).Focused);
    EXPECT_EQ(TestDriver::View(Form->Edit1).SelLength, 0);
}

// The form forgets a field that leaves it: back in the form, the field is entered anew.
TEST_F(Edit, FieldThatLeftTheFormSelectsAllWhenItIsEnteredAgain) {
    Form->Edit1->Text("123");
    // With nothing else to take the focus, the field is the last the focus entered.
    Form->Edit2->Enabled(false);
    Form->Button1->Enabled(false);
    TWinControl* parent = Form->Edit1->Parent();
    // If the form still remembered the field after this, the SetFocus below would pass for a
    // return to the last control and select nothing.
    Form->Edit1->Parent(nullptr);
    Form->Edit1->Parent(parent);
    Form->Edit1->SetFocus();
    EXPECT_EQ(TestDriver::View(Form->Edit1).SelLength, 3);
}

// Each of these letters is two bytes in UTF-8, so counting bytes would give 6 for the whole text
// instead of 3.
TEST_F(Edit, SelectionCountsCharacters) {
    Form->Edit1->Text("äöü");
    Form->Edit1->SelStart(1);
    Form->Edit1->SelLength(2);
    const TControlView selected = TestDriver::View(Form->Edit1);
    EXPECT_EQ(selected.SelStart, 1);
    EXPECT_EQ(selected.SelLength, 2);
    Form->Edit1->SelectAll();
    EXPECT_EQ(Form->Edit1->SelLength(), 3);
}

} // namespace
