/*
 * Checks how real form windows are shown, placed, activated and closed, and how the application
 * follows its main form. Most tests make a form, set it up, show it and compare what TestDriver
 * reads from the window with the form's own state. Tests that need a main form make it through
 * Application->CreateForm and hand it to a TFormPtr, while the others use MakeTestForm. For a
 * modal form the action that closes it is registered before ShowModal, which returns only once the
 * form has closed.
 */
#include "SysApi.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

using namespace ui::sys;

namespace {

TEST(Form, ShowModalEndsWithCancelOnCloseAndOnlyHides) {
    auto form = MakeTestForm();
    // The second round shows the same object again, which works only if closing hid the form
    // without destroying it.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        bool wasShown = false;
        // Runs while ShowModal is waiting, so the visible state has to be caught here: by the time
        // ShowModal returns, the form is hidden again.
        TestDriver::WhenModal([&](TForm* modal) {
            wasShown = TestDriver::IsShown(modal);
            modal->Close();
        });
        EXPECT_EQ(form->ShowModal(), mrCancel);
        EXPECT_TRUE(wasShown);
        EXPECT_FALSE(TestDriver::IsShown(form.get()));
        EXPECT_FALSE(form->Visible());
    }
}

// Close asks OnCloseQuery first. With CanClose set to false, it must leave the window on the
// screen.
TEST(Form, CloseQueryCanRefuseAndTheFormStays) {
    auto form = MakeTestForm();
    form->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
    form->Show();
    form->Close();
    EXPECT_TRUE(TestDriver::IsShown(form.get()));
}

// Asking for the handle is what creates the window. Later calls must return the same handle, and
// none of this may show the form.
TEST(Form, HandleIsMadeWithoutShowingTheWindow) {
    auto form = MakeTestForm();
    EXPECT_FALSE(form->HandleAllocated());
    const HWND handle = form->Handle();
    EXPECT_NE(handle, nullptr);
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_EQ(form->Handle(), handle);
    EXPECT_FALSE(TestDriver::IsShown(form.get()));
}

TEST(Form, DesktopCentrePlacesOnceAtFirstShowing) {
    auto form = MakeTestForm();
    form->Position(poDesktopCenter);
    // A place away from the centre, so that a form that ignored Position would be found at 201,
    // 311.
    form->SetBounds(201, 311, form->Width(), form->Height());
    form->Show();
    const TestDriver::TRect desktop = TestDriver::Desktop();
    const TestDriver::TRect frame = TestDriver::FrameOf(form.get());
    // The space left is halved, and the result is kept from going below zero for a frame larger
    // than the desktop. On a desktop 1000 wide starting at 0, a frame 300 wide would stand at 350.
    EXPECT_EQ(frame.Left, std::max(desktop.Left + (desktop.Width - frame.Width) / 2, 0));
    EXPECT_EQ(frame.Top, std::max(desktop.Top + (desktop.Height - frame.Height) / 2, 0));
    // Moved and shown again: it stays where it was put.
    form->Hide();
    form->SetBounds(5, 7, form->Width(), form->Height());
    form->Show();
    EXPECT_EQ(TestDriver::FrameOf(form.get()).Left, 5);
    EXPECT_EQ(TestDriver::FrameOf(form.get()).Top, 7);
}

TEST(Form, OwnerFormCentreIsOverTheMainFormAndNeverNegative) {
    TTestForm* main = nullptr;
    Application->CreateForm(main);
    // Holds the main form until the end of the test, so that it does not stay behind as the main
    // form of a later one.
    TFormPtr<TTestForm> mainOwner(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->Show();
    main->SetBounds(0, 0, main->Width(), main->Height());
    auto wide = MakeTestForm();
    // With frames of equal borders, 80 pixels more than the main form at 0 would put the left edge
    // at -40, which has to become 0.
    wide->ClientWidth(main->ClientWidth() + 80);
    wide->Position(poOwnerFormCenter);
    TestDriver::WhenModal([](TForm* modal) { modal->Close(); });
    wide->ShowModal();
    const TestDriver::TRect mainFrame = TestDriver::FrameOf(main);
    const TestDriver::TRect frame = TestDriver::FrameOf(wide.get());
    EXPECT_EQ(frame.Left, 0); // (main width - wider width) / 2 is negative
    EXPECT_EQ(frame.Top, std::max(mainFrame.Top + (mainFrame.Height - frame.Height) / 2, 0));

    main->SetBounds(200, 150, main->Width(), main->Height());
    // A new form is needed, because centring is done at the first showing only.
    auto narrow = MakeTestForm();
    narrow->ClientWidth(101);
    narrow->Position(poOwnerFormCenter);
    TestDriver::WhenModal([](TForm* modal) { modal->Close(); });
    narrow->ShowModal();
    const TestDriver::TRect moved = TestDriver::FrameOf(main);
    // Nothing is cut off at zero here, as the main form now stands at 200.
    EXPECT_EQ(TestDriver::FrameOf(narrow.get()).Left,
              moved.Left + (moved.Width - TestDriver::FrameOf(narrow.get()).Width) / 2);
}

// Hiding and closing both take the window off the screen, but only Close ends the application. The
// form object outlives its closing, so it can still be asked whether it is shown.
TEST(Form, MainFormCloseEndsTheApplicationButHidingDoesNot) {
    TTestForm* main = nullptr;
    Application->CreateForm(main);
    TFormPtr<TTestForm> owner(main);
    main->Show();
    main->Hide();
    EXPECT_FALSE(Application->Terminated());
    main->Show();
    main->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(TestDriver::IsShown(main));
}

TEST(Form, ActivationFocusesTheFirstControlInTabOrderAndSelectsItsText) {
    auto form = MakeTestForm();
    form->Edit1->Text("abc");
    form->Edit2->TabOrder(0); // now before Edit1
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    // The focus may arrive with later window events, so the test waits for it instead of reading
    // it at once.
    EXPECT_TRUE(TestDriver::WaitUntil([&] { return TestDriver::View(form->Edit2).Focused; }));
    form->Edit1->SetFocus();
    // Edit1 is entered from Edit2 by the program, not by the mouse, so all three characters are
    // selected.
    EXPECT_EQ(TestDriver::View(form->Edit1).SelLength, 3);
}

// A form other than the main form may get its real window only when first needed: whatever the
// program set before that shows as on a form whose window was there all along.
TEST(Form, ASecondFormShowsAtFirstShowingWhatWasSetBefore) {
    TTestForm* main = nullptr;
    Application->CreateForm(main);
    TFormPtr<TTestForm> mainOwner(main);
    auto second = MakeTestForm();
    // Both forms get the same settings in the same order before either is shown, so a difference
    // found below comes from when their windows were made.
    for (TTestForm* form : {main, second.get()}) {
        form->Caption("Set early");
        form->Label1->Font->Height(15);
        form->Label1->Caption("A longer caption");
        form->Button1->Enabled(false);
        form->Edit2->Visible(false);
        form->GroupBox1->Caption("Renamed");
        // Last: a form with a menu measures its menu bar for its outer size.
        form->SetBounds(40, 30, form->Width(), form->Height());
    }
    main->Show();
    second->Show();
    struct TPart {
        const char* Name;
        // A function instead of a pointer to a control, so that one row picks the same part from
        // either form.
        TControl* (*Of)(TTestForm*);
    };
    const TPart parts[] = {
        {"form", [](TTestForm* form) -> TControl* { return form; }},
        {"label", [](TTestForm* form) -> TControl* { return form->Label1; }},
        {"button", [](TTestForm* form) -> TControl* { return form->Button1; }},
        {"hidden field", [](TTestForm* form) -> TControl* { return form->Edit2; }},
        {"group box", [](TTestForm* form) -> TControl* { return form->GroupBox1; }},
    };
    for (const TPart& part : parts) {
        SCOPED_TRACE(part.Name);
        const TControlView early = TestDriver::View(part.Of(second.get()));
        const TControlView always = TestDriver::View(part.Of(main));
        EXPECT_EQ(early.Caption, always.Caption);
        EXPECT_EQ(early.Visible, always.Visible);
        EXPECT_EQ(early.Enabled, always.Enabled);
        EXPECT_EQ(early.FontPixelHeight, always.FontPixelHeight);
        EXPECT_EQ(early.Width, always.Width);
        EXPECT_EQ(early.Height, always.Height);
    }
    // Only the place is left to compare here: the outer size was covered by the "form" row above.
    EXPECT_EQ(TestDriver::FrameOf(second.get()).Left, TestDriver::FrameOf(main).Left);
    EXPECT_EQ(TestDriver::FrameOf(second.get()).Top, TestDriver::FrameOf(main).Top);
}

TEST(Form, TheActiveControlGoesWithTheControl) {
    auto form = MakeTestForm();
    form->Show();
    form->Edit1->SetFocus();
    ASSERT_EQ(form->ActiveControl(), form->Edit1);
    // Deleting the control must also take it out of the form's ActiveControl, which would
    // otherwise point to freed memory.
    delete form->Edit1;
    form->Edit1 = nullptr;
    EXPECT_EQ(form->ActiveControl(), nullptr);
    // The focus coming back to the form finds no control that is gone.
    TestDriver::ActivateForm(form.get());
    // Nothing is expected after this. The check is that activation and its events run through
    // without touching the deleted field.
    TestDriver::ProcessEvents();
}

TEST(Form, CreateFormRunsOnCreateOnceWithTheReferenceSet) {
    struct TCreated : TForm {
        explicit TCreated(TComponent* AOwner) : TForm(AOwner) {
            // Set in the constructor, so that the handler is in place before CreateForm can call
            // it.
            OnCreate = [this](TObject*) { ++Runs; };
        }
        int Runs = 0;
    };
    TCreated* created = nullptr;
    Application->CreateForm(created);
    TFormPtr<TCreated> owner(created);
    // A second call by hand, after CreateForm, must not run the handler again, so the count stays
    // at one.
    created->DoCreate();
    EXPECT_EQ(created->Runs, 1);
}

} // namespace
