/*
 * Drives the controls of a small test form through TestDriver and compares what the widgets show,
 * or which handlers ran, with what was expected. The first group shares a fixture whose handlers
 * count clicks, while the font and accessibility tests each make a form of their own. A typical
 * test sets something on the control, then reads the widget back through a view or a picture.
 * Those are copies of one moment, so a test reads them again after each further change. Where
 * several controls or faces follow one rule, a table of cases is walked over a single form.
 */
#include "MissingTool.h"
#include "SysApi.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ui::sys;

namespace {

// GoogleTest builds a new fixture for each test, so the counters start from zero and no handler or
// focus carries over from one test to the next.
class Buttons : public testing::Test {
protected:
    // The form already exists here, made by its member initialiser. A failed assertion in SetUp
    // keeps the test body from running, so no test goes on with a form that did not become active.
    void SetUp() override {
        Form->SpeedButton1->OnClick = [this](TObject*) {
            ++SpeedClicks;
            // Read inside the handler, since only there can the button's state during the click be
            // seen; after the click returns it may have changed.
            DownDuringClick = Form->SpeedButton1->Down();
        };
        Form->Button1->OnClick = [this](TObject*) { ++ButtonClicks; };
        ASSERT_TRUE(TestDriver::ActivateForm(Form.get()));
    }
    TFormPtr<TTestForm> Form = MakeTestForm();
    int SpeedClicks = 0;
    int ButtonClicks = 0;
    bool DownDuringClick = false;
};

TEST_F(Buttons, SpeedButtonClickFromCodeRunsOnClickWithoutBeingPressed) {
    Form->SpeedButton1->Click();
    // The count matters to the next check too: DownDuringClick starts out false, so it says
    // something only once the handler has run.
    EXPECT_EQ(SpeedClicks, 1);
    EXPECT_FALSE(DownDuringClick);
}

TEST_F(Buttons, SpeedButtonTakesMouseClicksButNeverTheFocus) {
    // The edit gets the focus first, so that there is a focus the click could wrongly take away.
    Form->Edit1->SetFocus();
    TestDriver::Click(Form->SpeedButton1);
    EXPECT_EQ(SpeedClicks, 1);
    EXPECT_TRUE(TestDriver::View(Form->Edit1).Focused);
    EXPECT_FALSE(TestDriver::View(Form->SpeedButton1).Focused);
    EXPECT_EQ(TestDriver::View(Form->SpeedButton1).Caption, "Speed");
}

// What the screen shows, not a picture drawn for the reading: the face goes down with the
// press and up with the release, as the button is drawn anew each time.
TEST_F(Buttons, SpeedButtonIsShownDownWhileTheLeftButtonIsHeldOnIt) {
    const TestDriver::TPixels up = TestDriver::ShownPixelsOf(Form->SpeedButton1);
    TestDriver::PressLeft(Form->SpeedButton1);
    const TestDriver::TPixels down = TestDriver::ShownPixelsOf(Form->SpeedButton1);
    EXPECT_TRUE(Form->SpeedButton1->Down());
    EXPECT_TRUE(down.Colors != up.Colors);
    TestDriver::ReleaseLeft(Form->SpeedButton1);
    // The release happens over the button, so it completes a click as well as raising the face.
    EXPECT_EQ(SpeedClicks, 1);
    EXPECT_TRUE(TestDriver::ShownPixelsOf(Form->SpeedButton1).Colors == up.Colors);
}

TEST_F(Buttons, PushButtonIsPressedByEnterAndSpaceWhenFocused) {
    Form->Button1->SetFocus();
    TestDriver::PressKey(Form->Button1, VK_RETURN);
    TestDriver::PressKey(Form->Button1, VK_SPACE);
    TestDriver::PressKey(Form->Button1, VK_ESCAPE);
    TestDriver::PressKey(Form->Button1, VK_RETURN, {ssShift});
    TestDriver::PressKey(Form->Button1, VK_RETURN, {ssCtrl});
    // Alt with Enter is the system's.
    TestDriver::PressKey(Form->Button1, VK_RETURN, {ssAlt});
    // Enter, Space, Shift+Enter and Ctrl+Enter make the four; Escape and Alt+Enter add nothing.
    EXPECT_EQ(ButtonClicks, 4);
}

// Enter is the button's own processing, which comes after its key-down handler.
TEST_F(Buttons, PushButtonEnterThatOnKeyDownTakesPressesNothing) {
    // The key arrives by reference, and setting it to 0 takes it from the button. Other keys are
    // left as they are, so the Space below still clicks.
    Form->Button1->OnKeyDown = [](TObject*, std::uint16_t& Key, TShiftState) {
        if (Key == VK_RETURN)
            Key = 0;
    };
    Form->Button1->SetFocus();
    TestDriver::PressKey(Form->Button1, VK_RETURN);
    EXPECT_EQ(ButtonClicks, 0);
    TestDriver::PressKey(Form->Button1, VK_SPACE);
    EXPECT_EQ(ButtonClicks, 1);
}

struct TPressCase {
    const char* Name;
    // A function rather than a pointer to the control, because the table is set up before any test
    // has made its form.
    TGraphicControl* (*Pick)(TTestForm&);
};

// The return type is written out so that each lambda converts to the type of Pick, whichever
// control it returns.
const TPressCase PressCases[] = {
    {"label", [](TTestForm& f) -> TGraphicControl* { return f.Label1; }},
    {"speed button", [](TTestForm& f) -> TGraphicControl* { return f.SpeedButton1; }},
};

// A press released off the control, as when the pointer is dragged away with the button held,
// clicks nothing; nor does a click on a disabled control.
TEST_F(Buttons, LabelAndSpeedButtonClickOnlyReleasedOverThemAndEnabled) {
    for (const TPressCase& c : PressCases) {
        SCOPED_TRACE(c.Name);
        TGraphicControl* control = c.Pick(*Form);
        int clicks = 0;
        // Replaces the fixture's own handler on the speed button, so SpeedClicks stays out of this
        // test. The counter lives for one pass of the loop, and the control must not be clicked
        // after that.
        control->OnClick = [&clicks](TObject*) { ++clicks; };
        // Columns run from 0 to Width - 1, so on a control 50 wide this is x = 53, past the last
        // column, 49.
        TestDriver::ClickAt(control, control->Width() + 3, control->Height() / 2);
        EXPECT_EQ(clicks, 0);
        control->Enabled(false);
        TestDriver::Click(control);
        EXPECT_EQ(clicks, 0);
        control->Enabled(true);
        // The same handler now counts a click, which shows that the zeros above came from the
        // place and the disabled state, not from a handler that never runs.
        TestDriver::Click(control);
        EXPECT_EQ(clicks, 1);
    }
}

// How many pixels of the strip along each edge (up to Depth pixels in) differ between two
// pictures of the same control: {top, bottom, left, right}.
std::vector<int> EdgeChanges(const TestDriver::TPixels& a, const TestDriver::TPixels& b,
                             int depth) {
    // The pictures must be of equal size, since b is read at a's coordinates; the caller asserts
    // that first. A corner pixel counts for both of its edges: with a depth of 1, a change at (0,
    // 0) adds one to top and one to left.
    std::vector<int> changed(4, 0);
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            if (a.At(x, y) == b.At(x, y))
                continue;
            changed[0] += y < depth ? 1 : 0;
            changed[1] += y >= a.Height - depth ? 1 : 0;
            changed[2] += x < depth ? 1 : 0;
            changed[3] += x >= a.Width - depth ? 1 : 0;
        }
    return changed;
}

// The focused push button is marked all round, whatever gave it the focus, and the mark goes
// with the focus.
TEST_F(Buttons, PushButtonShowsItsFocusAndDefaultMarks) {
    Form->Edit1->SetFocus();
    const TestDriver::TPixels plain = TestDriver::PixelsOf(Form->Button1);
    Form->Button1->SetFocus();
    // A picture taken before the focus arrives would show the plain button, so the test waits for
    // it.
    ASSERT_TRUE(TestDriver::WaitUntil([&] { return TestDriver::View(Form->Button1).Focused; }));
    const TestDriver::TPixels focused = TestDriver::PixelsOf(Form->Button1);
    ASSERT_EQ(focused.Width, plain.Width);
    ASSERT_EQ(focused.Height, plain.Height);
    // The default mark at the very edge, the focus rectangle a few pixels inside.
    for (const int depth : {1, 6}) {
        SCOPED_TRACE(depth);
        // Each strip needs changes numbering at least half the shorter side: for a button of 75 by
        // 25 that is 25 / 2 = 12 pixels.
        for (const int changed : EdgeChanges(plain, focused, depth))
            EXPECT_GE(changed, std::min(plain.Width, plain.Height) / 2);
    }
    Form->Edit1->SetFocus();
    ASSERT_TRUE(TestDriver::WaitUntil([&] { return !TestDriver::View(Form->Button1).Focused; }));
    EXPECT_EQ(TestDriver::PixelsOf(Form->Button1).Colors, plain.Colors);
}

TEST_F(Buttons, LabelClickAndHoverRunTheirHandlers) {
    std::vector<std::string> log;
    Form->Label1->OnClick = [&](TObject*) { log.push_back("click"); };
    Form->Label1->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
    Form->Label1->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    TestDriver::MouseEnter(Form->Label1);
    TestDriver::Click(Form->Label1);
    TestDriver::MouseLeave(Form->Label1);
    // Comparing the whole log checks the order and also that no event came twice.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click", "leave"}));
}

TEST_F(Buttons, FontChangesReachTheWidget) {
    Form->Label1->Font->Color(0x9D0000);
    Form->Label1->Font->Style({fsUnderline});
    const TControlView view = TestDriver::View(Form->Label1);
    EXPECT_TRUE(TestDriver::NearColour(view.FontColor, 0x9D0000u));
    EXPECT_EQ(view.FontStyle, (TFontStyles{fsUnderline}));
    // Going back to the defaults shows that a colour and a style can be taken off the widget as
    // well as put on. clWindowText is a system colour, so it is turned into RGB before comparing.
    Form->Label1->Font->Color(clWindowText);
    Form->Label1->Font->Style({});
    EXPECT_TRUE(
        TestDriver::NearColour(TestDriver::View(Form->Label1).FontColor, ColorToRGB(clWindowText)));
    EXPECT_TRUE(TestDriver::View(Form->Label1).FontStyle.Empty());
}

// A face that both the Linux machine and the Wine prefix have, so that the widget shows it as
// asked rather than a fallback.
TEST_F(Buttons, WholeFontIsSetInOneChangeAndShown) {
    TAMSUVI_SKIP_IF_MISSING(missing_tool::Font("Liberation Serif", "fonts-liberation"));
    TFont& font = *Form->Label1->Font;
    // The handler already in place carries font changes to the widget, so the counting one must
    // call it or the view below would show the old font. It is put back before the test ends,
    // because the counting handler refers to locals that the form outlives.
    const std::function<void()> mirror = font.OnChange;
    int changes = 0;
    font.OnChange = [&] {
        ++changes;
        mirror();
    };
    font.Set({"Liberation Serif", 16, {fsBold, fsItalic}, 0x9D0000, BALTIC_CHARSET});
    font.OnChange = mirror;
    EXPECT_EQ(changes, 1) << "each change is mirrored into the widget";
    EXPECT_EQ(font.Charset(), BALTIC_CHARSET);
    const TControlView view = TestDriver::View(Form->Label1);
    EXPECT_EQ(view.FontFamily, "Liberation Serif");
    EXPECT_EQ(view.FontPixelHeight, 16);
    EXPECT_EQ(view.FontStyle, (TFontStyles{fsBold, fsItalic}));
    EXPECT_TRUE(TestDriver::NearColour(view.FontColor, 0x9D0000u)) << std::hex << view.FontColor;
}

} // namespace

namespace {

struct TFaceCase {
    const char* Name;
    const char* Face;
    int Height;
};

const TFaceCase FaceCases[] = {
    {"MS Sans Serif falls back to Liberation Sans", "MS Sans Serif", 11},
    {"Arial falls back to Liberation Sans", "Arial", 12},
    {"negative height means the same pixel height", "Arial", -16},
};

#ifndef _WIN32 // Windows has both faces
TEST(Fonts, MissingFacesBecomeLiberationSansAtThePixelHeight) {
    // The form comes before the skip check, which asks Qt's font database and so needs the toolkit
    // running.
    auto form = MakeTestForm();
    TAMSUVI_SKIP_IF_MISSING(missing_tool::SansFallbackFont());
    for (const TFaceCase& c : FaceCases) {
        SCOPED_TRACE(c.Name);
        form->Label1->Font->Name(c.Face);
        form->Label1->Font->Height(c.Height);
        const TControlView view = TestDriver::View(form->Label1);
        EXPECT_EQ(view.FontFamily, "Liberation Sans");
        // The sign is dropped: -16 must show as 16 pixels, just as 11 shows as 11.
        EXPECT_EQ(view.FontPixelHeight, std::abs(c.Height));
    }
}
#endif

TEST(Fonts, AutoSizedLabelTakesTheSizeOfItsText) {
    auto form = MakeTestForm();
    form->Label1->Caption("Litsentsi tüüp:");
    const int wide = form->Label1->Width();
    form->Label1->Caption("nimi:");
    EXPECT_LT(form->Label1->Width(), wide);
    EXPECT_GT(form->Label1->Width(), 0);
    // With automatic sizing off, the bounds set next must outlast the change of caption.
    form->Label1->AutoSize(false);
    form->Label1->SetBounds(8, 130, 245, 59);
    form->Label1->Caption("Isikukood korrektne.");
    EXPECT_EQ(TestDriver::View(form->Label1).Width, 245);
    EXPECT_EQ(TestDriver::View(form->Label1).Height, 59);
}

// Looked at before its size is read: the widget has the text's size once the form's windows
// are made, and at once where they are made already.
TEST(Fonts, AutoSizedLabelsWidgetTakesTheSizeOfItsText) {
    for (const bool madeFirst : {false, true}) {
        SCOPED_TRACE(madeFirst ? "form made before the text" : "form made after the text");
        auto form = MakeTestForm();
        // Handle is called only for its effect of making the windows; its result is not used.
        if (madeFirst)
            form->Handle();
        form->Label1->Caption("Litsentsi tüüp:");
        const TControlView view = TestDriver::View(form->Label1);
        EXPECT_EQ(view.Width, form->Label1->Width());
        EXPECT_EQ(view.Height, form->Label1->Height());
        // Keeps the two comparisons above from passing on sizes that agree but are empty.
        EXPECT_GT(view.Width, 40);
    }
}

} // namespace

namespace {

struct TAccessibleCase {
    const char* Name;
    TControl* (*Pick)(TTestForm&);
    const char* Role;
    const char* Text;
};

const TAccessibleCase AccessibleCases[] = {
    {"speed button drawn by the layer is a button",
     [](TTestForm& f) -> TControl* { return f.SpeedButton1; }, "button", "Speed"},
    {"push button", [](TTestForm& f) -> TControl* { return f.Button1; }, "button", "OK"},
    {"label", [](TTestForm& f) -> TControl* { return f.Label1; }, "label", "Label"},
    {"group box", [](TTestForm& f) -> TControl* { return f.GroupBox1; }, "group", "Group"},
};

TEST(Accessibility, ControlsTellTheirRoleCaptionAndVisibility) {
    auto form = MakeTestForm();
    // The form has to be on screen before its controls can report themselves visible.
    form->Show();
    for (const TAccessibleCase& c : AccessibleCases) {
        SCOPED_TRACE(c.Name);
        TControl* control = c.Pick(*form);
        TControlView view = TestDriver::View(control);
        EXPECT_EQ(view.AccessibleRole, c.Role);
        EXPECT_EQ(view.AccessibleName, c.Text);
        EXPECT_TRUE(view.AccessibleVisible);
        control->Visible(false);
        EXPECT_FALSE(TestDriver::View(control).AccessibleVisible);
        // The cases share one form, so each control is shown again before the next case.
        control->Visible(true);
    }
}

} // namespace
