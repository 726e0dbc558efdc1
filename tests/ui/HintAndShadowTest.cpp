#include "FormShadow.h"
#include "HintTiming.h"
#include "MissingTool.h"
#include "ShapeHint.h"
#include "SysApi.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace ui::sys;

namespace {

// Above the pointer and to its right: the nose's tip, the window's lower-left corner above
// its 3-pixel shadow, is where the pointer rests.
void ExpectAboveRightOfThePointer(const THintView& hint) {
    // One pixel of tolerance on each axis, since both positions come from the real window and
    // pointer.
    EXPECT_NEAR(hint.Left, hint.PointerX, 1);
    EXPECT_NEAR(hint.Top + hint.Height - 3, hint.PointerY, 1);
}

// The ink's colour is read from the pixels of the face that MS Sans Serif becomes.
TEST(Hint, ShapedHintWindowShowsTheHintAboveRightOnInfoBackground) {
    auto form = MakeTestForm();
    TAMSUVI_SKIP_IF_MISSING(missing_tool::SansFallbackFont());
    auto* shapeHint = new TLMDShapeHint(form.get());
    shapeHint->Font->Name("MS Sans Serif");
    shapeHint->Font->Height(11);
    form->SpeedButton1->Hint("Kontrolli");
    form->SpeedButton1->ShowHint(true);
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));

    const THintView hint = TestDriver::HoverForHint(form->SpeedButton1);
    ASSERT_TRUE(hint.Visible);
    EXPECT_EQ(hint.Text, "Kontrolli");
    EXPECT_EQ(hint.Background, ColorToRGB(clInfoBk));
    EXPECT_EQ(hint.FontPixelHeight, 11);
    EXPECT_TRUE(TestDriver::NearColour(hint.FontColor, ColorToRGB(clInfoText))) << hint.FontColor;
    ExpectAboveRightOfThePointer(hint);
}

// Covers the two separate reasons for no hint: ShowHint on with an empty text, and a text with
// ShowHint off.
TEST(Hint, NoHintWithoutTextOrWithShowHintOff) {
    auto form = MakeTestForm();
    new TLMDShapeHint(form.get());
    form->Label1->ShowHint(true); // no hint text
    form->SpeedButton1->Hint("Kontrolli");
    form->SpeedButton1->ShowHint(false);
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    EXPECT_FALSE(TestDriver::HoverForHint(form->Label1, std::chrono::milliseconds(1500)).Visible);
    EXPECT_FALSE(
        TestDriver::HoverForHint(form->SpeedButton1, std::chrono::milliseconds(1500)).Visible);
}

// Times are checked from below only, as a timer may come late on a loaded machine; a coarse
// timer may also come a little early (Qt's by up to 5 %).
TEST(Hint, ShowsAfterTheDelayOncePerStayAndGoesAfterThePause) {
    using Clock = std::chrono::steady_clock;
    auto form = MakeTestForm();
    new TLMDShapeHint(form.get());
    form->SpeedButton1->Hint("Kontrolli");
    form->SpeedButton1->ShowHint(true);
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    const auto shown = [] { return TestDriver::CurrentHint().Visible; };

    const Clock::time_point entered = Clock::now();
    TestDriver::MouseEnter(form->SpeedButton1);
    ASSERT_TRUE(TestDriver::WaitUntil(shown));
    EXPECT_GE(Clock::now() - entered, ui::HintShowDelay * 9 / 10);
    ASSERT_TRUE(TestDriver::WaitUntil([&] { return !shown(); }, 3 * ui::HintHidePause));
    EXPECT_GE(Clock::now() - entered, (ui::HintShowDelay + ui::HintHidePause) * 9 / 10);
    TestDriver::Wait(2 * ui::HintShowDelay);
    EXPECT_FALSE(shown());
}

// The hint goes, or never comes, when the pointer leaves the control; it goes at a key pressed
// in the focused control and at a mouse button on the control.
TEST(Hint, LeavingAKeyOrAMouseButtonTakesTheHintAway) {
    auto form = MakeTestForm();
    new TLMDShapeHint(form.get());
    form->SpeedButton1->Hint("Kontrolli");
    form->SpeedButton1->ShowHint(true);
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    form->Edit1->SetFocus();
    ASSERT_TRUE(TestDriver::HoverForHint(form->SpeedButton1).Visible);
    TestDriver::MouseLeave(form->SpeedButton1);
    EXPECT_FALSE(TestDriver::CurrentHint().Visible);
    TestDriver::MouseEnter(form->SpeedButton1);
    TestDriver::MouseLeave(form->SpeedButton1);
    TestDriver::Wait(2 * ui::HintShowDelay);
    EXPECT_FALSE(TestDriver::CurrentHint().Visible);

    ASSERT_TRUE(TestDriver::HoverForHint(form->SpeedButton1).Visible);
    TestDriver::PressKey(form->Edit1, VK_LEFT);
    EXPECT_FALSE(TestDriver::CurrentHint().Visible);
    TestDriver::MouseLeave(form->SpeedButton1);
    ASSERT_TRUE(TestDriver::HoverForHint(form->SpeedButton1).Visible);
    TestDriver::Click(form->SpeedButton1);
    EXPECT_FALSE(TestDriver::CurrentHint().Visible);
}

TEST(FormShadow, TwoPixelStripsAlongRightAndBottomThatFollowTheForm) {
    auto form = MakeTestForm();
    auto* shadow = new TLMDFormShadow(form.get());
    shadow->Shadow->Depth(2);
    // The shadow is enabled with a depth, but the form has not been shown yet.
    EXPECT_FALSE(TestDriver::ShadowOf(form.get()).Visible);
    form->SetBounds(40, 30, form->Width(), form->Height());
    form->Show();
    TestDriver::ProcessEvents();
    const TestDriver::TRect frame = TestDriver::FrameOf(form.get());
    const TestDriver::TShadowView view = TestDriver::ShadowOf(form.get());
    ASSERT_TRUE(view.Visible);
    EXPECT_EQ(view.Color, ColorToRGB(clBtnShadow));
    EXPECT_EQ(view.Right.Left, frame.Left + frame.Width);
    EXPECT_EQ(view.Right.Top, frame.Top + 2);
    EXPECT_EQ(view.Right.Width, 2);
    EXPECT_EQ(view.Right.Height, frame.Height);
    EXPECT_EQ(view.Bottom.Left, frame.Left + 2);
    EXPECT_EQ(view.Bottom.Top, frame.Top + frame.Height);
    EXPECT_EQ(view.Bottom.Width, frame.Width);
    EXPECT_EQ(view.Bottom.Height, 2);

    form->SetBounds(60, 50, form->Width(), form->Height());
    TestDriver::ProcessEvents();
    // The move keeps the size, so the width from the earlier frame still applies; only the left
    // edge is read anew.
    EXPECT_EQ(TestDriver::ShadowOf(form.get()).Right.Left,
              TestDriver::FrameOf(form.get()).Left + frame.Width);

    form->WindowState(wsMinimized);
    TestDriver::ProcessEvents();
    EXPECT_FALSE(TestDriver::ShadowOf(form.get()).Visible);
    form->WindowState(wsNormal);
    TestDriver::ProcessEvents();
    EXPECT_TRUE(TestDriver::ShadowOf(form.get()).Visible);
    form->Hide();
    // No events are processed after Hide, so the shadow has to go within the call itself.
    EXPECT_FALSE(TestDriver::ShadowOf(form.get()).Visible);
}

// The form's state, set before its first showing, is the state it is first shown in; the
// shadow goes by that state as by any other.
TEST(FormShadow, FormShownInTheStateSetBeforeItsFirstShowingAndItsShadowFollows) {
    for (TWindowState state : {wsMaximized, wsMinimized}) {
        SCOPED_TRACE(state);
        auto form = MakeTestForm();
        form->BorderIcons({biSystemMenu, biMinimize, biMaximize});
        new TLMDFormShadow(form.get());
        form->WindowState(state);
        EXPECT_EQ(form->WindowState(), state);
        form->Show();
        EXPECT_TRUE(
            TestDriver::WaitUntil([&] { return TestDriver::StateOf(form.get()) == state; }));
        EXPECT_EQ(form->WindowState(), state);
        EXPECT_FALSE(TestDriver::ShadowOf(form.get()).Visible);
        form->WindowState(wsNormal);
        EXPECT_TRUE(
            TestDriver::WaitUntil([&] { return TestDriver::StateOf(form.get()) == wsNormal; }));
        EXPECT_TRUE(
            TestDriver::WaitUntil([&] { return TestDriver::ShadowOf(form.get()).Visible; }));
    }
}

} // namespace
