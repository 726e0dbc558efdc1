// The about window: its layout, the hover styling of the two link labels, the links handed to
// the shell, where it is placed, and the keys that close it.

#include "AppTestSupport.h"
#include "SysApi.h"

#include "BuildValues.h"

#include <functional>

using namespace ui::sys;

namespace {

// Both links end in an open parameter; the tests append the application title to get the full link
// they expect.
const std::string MailLink = std::string("mailto:") + BuildValues::MakerEmail + "?subject=";
const std::string HomeLink = std::string(BuildValues::MakerHomePage) + "/?visitor=";

// Shows the about window modally from the menu, runs action while it is up, and closes it
// unless the action did; returns the modal result.
TModalResult WhileAboutIsUp(const std::function<void(TForm*)>& action) {
    // Registered before ShowModal, which does not return until the window has closed. The action
    // is captured by reference and outlives that call.
    TestDriver::WhenModal([&](TForm* form) {
        action(form);
        // An ASSERT that fails inside the action returns from the action alone, so control still
        // arrives here and the window is closed instead of holding up the test run. An action that
        // has already closed the window keeps its own modal result.
        if (TestDriver::IsShown(form))
            form->Close();
    });
    return frmAbout->ShowModal();
}

// What one control must look like while the window is up. FontHeight is in pixels, and a row that
// is not Bold expects no font style whatever.
struct LabelRow {
    const char* Name;
    int Left, Top;
    std::string Caption;
    const char* Face;
    int FontHeight;
    bool Bold;
    TCursor Cursor;
};

// clang-format off
const LabelRow AboutLayout[] = {
    {"Label1",   16,  16, "Programm:",             "Arial",         12, true,  crDefault},
    {"Label2",  112,  16, "Tamsuvi",               "Arial",         12, false, crDefault},
    {"Label3",   16,  48, "Versioon:",             "Arial",         12, true,  crDefault},
    {"Label4",  112,  48, "Versioon 1.0",          "Arial",         12, false, crDefault},
    {"Label5",   16,  80, "Autor:",                "Arial",         12, true,  crDefault},
    {"Label6",  160,  80, BuildValues::AuthorName, "Arial",         12, false, crDefault},
    {"Label7",  160,  96, BuildValues::MakerEmail, "Arial",         12, false, crHandPoint},
    {"Label8",  160, 128, BuildValues::AuthorPhone, "Arial",        12, false, crDefault},
    {"Label9",   16, 160, "Copyright:",            "Arial",         12, true,  crDefault},
    {"Label10", 112, 160, BuildValues::Copyright,  "Arial",         12, false, crDefault},
    {"Label11",  16, 192, "Litsentsi tüüp:",       "Arial",         12, true,  crDefault},
    {"Label12", 112, 192, BuildValues::LicenceType, "Arial",        12, false, crDefault},
    {"Label15", 160, 112, BuildValues::MakerHomePage, "Arial",      12, false, crHandPoint},
    {"Label16", 112,  96, "e-mail:",               "Arial",         12, false, crHandPoint},
    {"Label17", 112, 112, "www:",                  "Arial",         12, false, crHandPoint},
    {"Label18", 112, 128, "telefon:",              "Arial",         12, false, crDefault},
    {"Label19", 112,  80, "nimi:",                 "Arial",         12, false, crDefault},
    {"Button1", 138, 294, "OK",                    "MS Sans Serif", 11, true,  crHandPoint},
};
// clang-format on

// The build's texts, such as a maker's name "Mets & Põld", show letter for letter.
TEST(AboutLayout, BuildTextsKeepTheirAmpersands) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm* form) {
        // These are the labels whose captions come from BuildValues in the table above; a new
        // label with a build text belongs here too.
        for (const char* name : {"Label6", "Label7", "Label8", "Label10", "Label12", "Label15"}) {
            SCOPED_TRACE(name);
            TControl* label = FindControl(form, name);
            ASSERT_NE(label, nullptr);
            // Holds a single and a doubled ampersand, because treating them as accelerator marks
            // would swallow the first and fold the second into one.
            label->Caption("Mets & Põld && Co");
            EXPECT_EQ(TestDriver::View(label).Caption, "Mets & Põld && Co");
        }
    });
}

TEST(AboutLayout, ControlsStandWhereTheLayoutPutsThem) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm* form) {
        for (const LabelRow& row : AboutLayout) {
            SCOPED_TRACE(row.Name);
            TControl* control = FindControl(form, row.Name);
            // Ends the action at a missing control, since the reads below would go through a null
            // pointer.
            ASSERT_NE(control, nullptr);
            const TControlView view = TestDriver::View(control);
            EXPECT_TRUE(view.Visible);
            EXPECT_EQ(view.Left, row.Left);
            EXPECT_EQ(view.Top, row.Top);
            EXPECT_EQ(view.Caption, row.Caption);
            EXPECT_EQ(control->Font->Name(), row.Face);
            EXPECT_EQ(view.FontPixelHeight, row.FontHeight);
            // Compares the whole style set, so a stray underline or italic fails as well as a
            // missing bold.
            EXPECT_EQ(view.FontStyle, row.Bold ? TFontStyles{fsBold} : TFontStyles{});
            // The window text colour is a system colour, so ColorToRGB resolves it to an actual
            // colour before the comparison.
            EXPECT_TRUE(TestDriver::NearColour(view.FontColor, ColorToRGB(clWindowText)));
            EXPECT_EQ(view.Cursor, row.Cursor);
        }
        // The legal notice keeps its boxes and wraps inside them.
        for (TLabel* notice : {frmAbout->Label13, frmAbout->Label14}) {
            const TControlView view = TestDriver::View(notice);
            EXPECT_FALSE(view.Caption.empty());
            EXPECT_EQ(view.Height, 26);
            EXPECT_TRUE(notice->WordWrap());
        }
        EXPECT_EQ(TestDriver::View(frmAbout->Label13).Width, 337);
        EXPECT_EQ(TestDriver::View(frmAbout->Label14).Width, 335);
        const TControlView divider = TestDriver::View(frmAbout->GroupBox1);
        EXPECT_EQ(divider.Left, 8);
        EXPECT_EQ(divider.Top, 217);
        EXPECT_EQ(divider.Width, 353);
        EXPECT_EQ(divider.Height, 8);
        EXPECT_EQ(divider.Caption, "");
    });
    // Read once the modal showing is over, from the form's own settings and not from a view of it.
    EXPECT_EQ(frmAbout->Caption(), "Programmist");
    EXPECT_EQ(frmAbout->ClientWidth(), 370);
    EXPECT_EQ(frmAbout->ClientHeight(), 325);
    EXPECT_EQ(frmAbout->BorderStyle(), bsDialog);
    EXPECT_EQ(frmAbout->BorderIcons(), TBorderIcons{biSystemMenu});
}

struct HoverRow {
    const char* Name;
    bool Styled; // only the two link labels change their font
};

// Label16 and Label17 open the same links as the two styled labels and share their hand cursor,
// yet must stay plain under the pointer.
const HoverRow HoverRows[] = {
    {"Label7", true},
    {"Label15", true},
    {"Label16", false},
    {"Label17", false},
};

TEST(AboutHover, StylesOnlyTheTwoLinkLabels) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm* form) {
        for (const HoverRow& row : HoverRows) {
            SCOPED_TRACE(row.Name);
            TControl* label = FindControl(form, row.Name);
            TestDriver::MouseEnter(label);
            // Lets the events that follow from the pointer's move run before the label is read.
            TestDriver::ProcessEvents();
            const TControlView hovered = TestDriver::View(label);
            EXPECT_TRUE(TestDriver::NearColour(hovered.FontColor,
                                               row.Styled ? 0x9D0000u : ColorToRGB(clWindowText)));
            EXPECT_EQ(hovered.FontStyle, row.Styled ? TFontStyles{fsUnderline} : TFontStyles{});
            // Every row is tried in the same showing, so the pointer leaves each label before the
            // next is entered, and the label must be back to colour and style as at the start.
            TestDriver::MouseLeave(label);
            TestDriver::ProcessEvents();
            EXPECT_TRUE(TestDriver::NearColour(TestDriver::View(label).FontColor,
                                               ColorToRGB(clWindowText)));
            EXPECT_EQ(TestDriver::View(label).FontStyle, TFontStyles{});
        }
    });
}

// The window is hidden under the resting pointer, which then moves away: no leave event
// reaches a hidden window, and the link must not stay lit for the next showing.
TEST(AboutHover, ALinkLeftLitWhenTheWindowClosedIsPlainAtTheNextShowing) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm*) {
        TestDriver::MouseEnter(frmAbout->Label7);
        TestDriver::ProcessEvents();
        // Makes sure the link really is lit before the window closes; otherwise the final checks
        // would pass without testing anything.
        ASSERT_TRUE(
            TestDriver::NearColour(TestDriver::View(frmAbout->Label7).FontColor, 0x9D0000u));
        // Closes the window from inside the action with the pointer still on the link, so
        // WhileAboutIsUp finds it hidden and does not close it again.
        TestDriver::PressKey(frmAbout->Button1, VK_RETURN);
    });
    TestDriver::MouseLeave(frmAbout->Label7);
    TControlView again;
    // The second showing just takes a view of the label. The copy is checked after closing, so no
    // hover from this showing can affect it.
    WhileAboutIsUp([&](TForm*) { again = TestDriver::View(frmAbout->Label7); });
    EXPECT_TRUE(TestDriver::NearColour(again.FontColor, ColorToRGB(clWindowText)));
    EXPECT_EQ(again.FontStyle, TFontStyles{});
}

TEST(AboutHover, AClickedLinkStaysStyledUntilThePointerLeaves) {
    ProgramWindows windows;
    windows.ShowMain();
    // Set up before the click so that the call is recorded, and kept until after the window
    // closes, so the count at the end would also show a second call.
    TShellObserver shell;
    WhileAboutIsUp([](TForm*) {
        TestDriver::MouseEnter(frmAbout->Label15);
        // No leave is sent after the click: the styling must last through the opening of the link.
        TestDriver::Click(frmAbout->Label15);
        TestDriver::ProcessEvents();
        EXPECT_TRUE(
            TestDriver::NearColour(TestDriver::View(frmAbout->Label15).FontColor, 0x9D0000u));
        EXPECT_EQ(TestDriver::View(frmAbout->Label15).FontStyle, TFontStyles{fsUnderline});
    });
    EXPECT_EQ(shell.Calls().size(), 1u);
}

// A label, the link it opens without the title at its end, and the show command that goes with it.
struct LinkRow {
    const char* Name;
    std::string Link;
    int ShowCommand;
};

const LinkRow LinkRows[] = {
    {"Label7", MailLink, SW_SHOWNORMAL},
    {"Label16", MailLink, SW_SHOWNORMAL},
    {"Label15", HomeLink, SW_SHOWMAXIMIZED},
    {"Label17", HomeLink, SW_SHOWMAXIMIZED},
};

void ExpectShellCall(const TShellCall& call, const std::string& link, int showCommand) {
    EXPECT_EQ(call.Owner, frmAbout->Handle());
    // Needed beside the comparison above, which would also hold if both handles were null.
    EXPECT_NE(call.Owner, nullptr);
    EXPECT_EQ(call.Verb, "open");
    EXPECT_EQ(call.File, link);
    // Parameters and Directory must be absent altogether; an empty string would not equal nullopt.
    EXPECT_EQ(call.Parameters, std::nullopt);
    EXPECT_EQ(call.Directory, std::nullopt);
    EXPECT_EQ(call.ShowCommand, showCommand);
}

TEST(AboutLinks, ClickingALabelOpensItsLinkWithTheTitle) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm* form) {
        for (const LinkRow& row : LinkRows) {
            SCOPED_TRACE(row.Name);
            // A new observer for each row, so the count of one below covers this row's click and
            // not the earlier ones.
            TShellObserver shell;
            TestDriver::Click(FindControl(form, row.Name));
            TestDriver::ProcessEvents();
            // Stops before the first call is read from a list that may be empty.
            ASSERT_EQ(shell.Calls().size(), 1u);
            ExpectShellCall(shell.Calls()[0], row.Link + "Tamsuvi", row.ShowCommand);
        }
    });
}

TEST(AboutLinks, TheTitleGoesInUnencoded) {
    ProgramWindows windows;
    // Set after ProgramWindows, whose constructor gives the plain title; its destructor puts that
    // title back for the next test. The blank, "õ", "&", "?" and "=" are characters that URL
    // encoding would change.
    Application->Title("Tamsuvi õun & ä?x=1");
    TShellObserver shell;
    // The handlers are called directly with no sender, so neither window has to be shown.
    frmAbout->Label7Click(nullptr);
    frmAbout->Label15Click(nullptr);
    ASSERT_EQ(shell.Calls().size(), 2u);
    ExpectShellCall(shell.Calls()[0], MailLink + "Tamsuvi õun & ä?x=1", SW_SHOWNORMAL);
    ExpectShellCall(shell.Calls()[1], HomeLink + "Tamsuvi õun & ä?x=1", SW_SHOWMAXIMIZED);
}

TEST(AboutLinks, ANeverShownWindowOpensTheHomePageAndStaysHidden) {
    ProgramWindows windows;
    TShellObserver shell;
    frmAbout->Label15Click(nullptr);
    TestDriver::ProcessEvents();
    ASSERT_EQ(shell.Calls().size(), 1u);
    // The owner is checked as well, so the window must have a handle although it has not been
    // shown.
    ExpectShellCall(shell.Calls()[0], HomeLink + "Tamsuvi", SW_SHOWMAXIMIZED);
    EXPECT_FALSE(TestDriver::IsShown(frmAbout));
    // Following the link must not count as a showing, or the first real one would no longer be
    // centred.
    EXPECT_FALSE(frmAbout->PlacedOnce());
}

struct PlacementRow {
    const char* Name;
    int MainLeft, MainTop;
    bool Clamped; // the centred position would be negative on both axes
};

// The about window is wider and taller than the main window, so a main window near the
// corner puts the centred position above and left of the desktop.
const PlacementRow PlacementRows[] = {
    {"over a main window in the middle", 400, 300, false},
    {"clamped at the top left corner", 10, 1, true},
};

TEST(AboutPlacement, FirstShowingIsCentredOverTheMainWindow) {
    for (const PlacementRow& row : PlacementRows) {
        SCOPED_TRACE(row.Name);
        // Fresh windows for each row, because centring belongs to the first showing; a later one
        // opens where the window was left.
        ProgramWindows windows;
        windows.ShowMain();
        MainForm->SetBounds(row.MainLeft, row.MainTop, MainForm->Width(), MainForm->Height());
        TestDriver::ProcessEvents();
        const TestDriver::TRect main = TestDriver::FrameOf(MainForm);
        TestDriver::TRect about;
        WhileAboutIsUp([&](TForm* form) { about = TestDriver::FrameOf(form); });
        // If the main window were 300 wide at left 10 and the about window 376 wide, this would be
        // 10 + (300 - 376) / 2 = -28, and the expected left edge 0.
        const int centredLeft = main.Left + (main.Width - about.Width) / 2;
        const int centredTop = main.Top + (main.Height - about.Height) / 2;
        EXPECT_EQ(about.Left, std::max(0, centredLeft));
        EXPECT_EQ(about.Top, std::max(0, centredTop));
        // Checks the row itself: with other window sizes a row could stop reaching the case it is
        // named for, and the clamping would go untested.
        EXPECT_EQ(centredLeft < 0 && centredTop < 0, row.Clamped);
    }
}

TEST(AboutPlacement, LaterShowingsOpenWhereItWasLeft) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm* form) { form->SetBounds(123, 87, form->Width(), form->Height()); });
    // Moves the main window too, so centring over it again would give a position other than 123,
    // 87.
    MainForm->SetBounds(500, 400, MainForm->Width(), MainForm->Height());
    TestDriver::TRect again;
    WhileAboutIsUp([&](TForm* form) { again = TestDriver::FrameOf(form); });
    EXPECT_EQ(again.Left, 123);
    EXPECT_EQ(again.Top, 87);
}

// A key sent to the OK button, and whether that key by itself must end the showing.
struct KeyRow {
    const char* Name;
    std::uint16_t Key;
    bool Closes;
};

const KeyRow KeyRows[] = {
    {"Enter", VK_RETURN, true},
    {"Space", VK_SPACE, true},
    {"Escape", VK_ESCAPE, false},
};

TEST(AboutKeys, EnterAndSpaceCloseItAndEscapeDoesNot) {
    for (const KeyRow& row : KeyRows) {
        SCOPED_TRACE(row.Name);
        ProgramWindows windows;
        windows.ShowMain();
        bool focusedOnOk = false;
        bool endedByKey = false;
        const TModalResult result = WhileAboutIsUp([&](TForm* form) {
            // Waits for the focus to arrive, which may take some events after the window appears.
            // The outcome is kept and checked after the window has closed.
            focusedOnOk =
                TestDriver::WaitUntil([] { return TestDriver::View(frmAbout->Button1).Focused; });
            TestDriver::PressKey(frmAbout->Button1, row.Key);
            TestDriver::ProcessEvents();
            // Read before WhileAboutIsUp closes a window that is still up. The final result cannot
            // tell the cases apart, being mrCancel for every row, Escape included.
            endedByKey = form->ModalResult() != mrNone;
        });
        EXPECT_TRUE(focusedOnOk);
        EXPECT_EQ(endedByKey, row.Closes);
        EXPECT_EQ(result, mrCancel);
        EXPECT_FALSE(TestDriver::IsShown(frmAbout));
    }
}

// Coming back to the main window gives the field the focus again as it was: a code being
// typed is not selected whole, so the next digit does not replace it.
TEST(AboutKeys, ClosingItLeavesTheFieldsSelectionAsItWas) {
    ProgramWindows windows;
    windows.ShowMain();
    TestDriver::TypeText(MainForm->Edit1, "376");
    ASSERT_EQ(TestDriver::View(MainForm->Edit1).SelLength, 0);
    // Used directly instead of WhileAboutIsUp, which would call ShowModal itself; here the way in
    // is F12 pressed in the field. The action must be registered before that key is sent.
    TestDriver::WhenModal([](TForm*) {
        TestDriver::WaitUntil([] { return TestDriver::View(frmAbout->Button1).Focused; });
        TestDriver::PressKey(frmAbout->Button1, VK_SPACE);
    });
    TestDriver::PressKey(MainForm->Edit1, VK_F12);
    // The focus may return some events after the window closes, and a selection made on its return
    // would be missed by reading sooner.
    ASSERT_TRUE(TestDriver::WaitUntil([] { return TestDriver::View(MainForm->Edit1).Focused; }));
    const TControlView field = TestDriver::View(MainForm->Edit1);
    EXPECT_EQ(field.SelLength, 0);
    // The caret stands behind the three digits typed, so the "0" below makes "3760"; with the
    // whole text selected it would leave "0".
    EXPECT_EQ(field.SelStart, 3);
    TestDriver::TypeText(MainForm->Edit1, "0");
    EXPECT_EQ(TestDriver::View(MainForm->Edit1).Caption, "3760");
}

TEST(AboutHint, OkShowsTagasiInTheShapedHintWindow) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](TForm*) {
        const THintView hint = TestDriver::HoverForHint(frmAbout->Button1);
        EXPECT_TRUE(hint.Visible);
        EXPECT_EQ(hint.Text, "Tagasi");
        // Ends the hover while the window is still up, before WhileAboutIsUp closes it.
        TestDriver::MouseLeave(frmAbout->Button1);
    });
}

} // namespace
