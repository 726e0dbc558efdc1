// The main window as laid out, its menu and shortcuts, its hints and its shadow.

#include "AppTestSupport.h"
#include "MissingTool.h"
#include "SysApi.h"

using namespace ui::sys;

namespace {

// One expected row of the layout, compared with what TestDriver::View reports for the control of
// that name. Width alone decides whether the size is checked, so a row with Width 0 leaves its
// Height unchecked too.
struct ControlRow {
    const char* Name;
    int Left, Top;
    int Width, Height; // 0: the control takes the size of its text
    const char* Caption;
    int FontHeight;
    bool Bold;
    TColor FontColor;
};

// clang-format off
const ControlRow MainLayout[] = {
    {"SpeedButton1", 13, 101, 129, 25, "Kontrolli", 11, true, clWindowText},
    {"SpeedButton2", 157, 101, 129, 25, "Puhasta väli", 11, true, clWindowText},
    {"GroupBox1", 12, 15, 273, 70, "Andmed", 11, true, clWindowText},
    {"Label6", 16, 31, 0, 0, "Isikukood:", 13, false, clWindowText},
    {"Edit1", 96, 24, 161, 28, "", 16, false, clWindowText},
    {"GroupBox2", 12, 141, 273, 148, "Tulemus", 11, true, clWindowText},
    {"lblOK", 16, 30, 245, 59, "", 13, true, clNavy},
    {"Label3", 16, 110, 0, 0, "Sugu:", 13, false, clWindowText},
    {"lblSugu", 112, 110, 0, 0, "", 13, true, clWindowText},
    {"Label2", 16, 78, 0, 0, "Sünniaeg:", 13, false, clWindowText},
    {"lblAeg", 112, 78, 0, 0, "", 13, true, clWindowText},
};
// clang-format on

TEST(MainWindowLayout, ControlsStandWhereTheLayoutPutsThem) {
    // The window is shown before any control is read, since visibility and ink exist only on a
    // window that is up. Nothing is typed, so this is the state before any check has run.
    ProgramWindows windows;
    windows.ShowMain();
    for (const ControlRow& row : MainLayout) {
        SCOPED_TRACE(row.Name);
        TControl* control = FindControl(MainForm, row.Name);
        // The lookup goes by name, so a renamed control ends the test here, before View is handed
        // a null pointer.
        ASSERT_NE(control, nullptr);
        const TControlView view = TestDriver::View(control);
        EXPECT_EQ(view.Left, row.Left);
        EXPECT_EQ(view.Top, row.Top);
        if (row.Width != 0) {
            EXPECT_EQ(view.Width, row.Width);
            EXPECT_EQ(view.Height, row.Height);
        }
        EXPECT_EQ(view.Caption, row.Caption);
        EXPECT_EQ(control->Font->Name(), "MS Sans Serif");
        EXPECT_EQ(view.FontPixelHeight, row.FontHeight);
        // The whole style set is compared, not just the bold flag: a label that is bold and also
        // underlined fails, and so does a plain row with any style at all.
        EXPECT_EQ(view.FontStyle, row.Bold ? TFontStyles{fsBold} : TFontStyles{});
        // An empty or hidden label or field shows no ink; the result's colours are read once
        // it is written.
        if (*row.Caption != '\0' && view.Visible) {
            // ColorToRGB turns a system colour such as clWindowText into the RGB value in force on
            // this desktop. The comparison allows a tolerance because the colour is read from
            // drawn text.
            EXPECT_TRUE(TestDriver::NearColour(view.FontColor, ColorToRGB(row.FontColor)))
                << std::hex << view.FontColor;
        }
    }
    EXPECT_EQ(MainForm->Caption(), "Tamsuvi");
    EXPECT_EQ(MainForm->ClientWidth(), 298);
    EXPECT_EQ(MainForm->ClientHeight(), 299);
    EXPECT_EQ(MainForm->BorderStyle(), bsSingle);
    // The set must match exactly, so a maximize button added to the window's frame fails here.
    EXPECT_EQ(MainForm->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(MainForm->Edit1->MaxLength(), 11);
    EXPECT_EQ(MainForm->GroupBox1->Font->Charset(), BALTIC_CHARSET);
    EXPECT_EQ(MainForm->Edit1->Font->Charset(), BALTIC_CHARSET);
    // These two captions stay hidden until there is a result to show. The loop above therefore
    // skips their colour, although their rows have a text.
    EXPECT_FALSE(TestDriver::View(MainForm->Label2).Visible);
    EXPECT_FALSE(TestDriver::View(MainForm->Label3).Visible);
}

// The result's texts in the colours the layout gives them, read from their ink.
TEST(MainWindowLayout, AVerdictIsDrawnInTheLayoutsColours) {
    ProgramWindows windows;
    windows.ShowMain();
    // The code is typed and checked first because the result labels are empty until then and would
    // leave no ink to read. The typed code also gives the field its own ink.
    TestDriver::TypeText(MainForm->Edit1, ValidMale);
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    const std::pair<TControl*, TColor> inks[] = {{MainForm->lblOK, clNavy},
                                                 {MainForm->lblAeg, clWindowText},
                                                 {MainForm->lblSugu, clWindowText},
                                                 {MainForm->Edit1, clWindowText}};
    for (const auto& [control, colour] : inks) {
        SCOPED_TRACE(control->Name());
        const TColor ink = TestDriver::View(control).FontColor;
        EXPECT_TRUE(TestDriver::NearColour(ink, ColorToRGB(colour))) << std::hex << ink;
    }
}

// The rows of the control's pixels that hold something other than its background.
std::vector<int> RowsWithInk(TControl* control) {
    const TestDriver::TPixels pixels = TestDriver::PixelsOf(control);
    const TColor background = pixels.MostUsed();
    std::vector<int> rows;
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            if (!TestDriver::NearColour(pixels.At(x, y), background, 48)) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// A verdict longer than the box's width goes on in a second line inside it, not cut off.
TEST(MainWindowLayout, ALongVerdictWrapsInsideItsBox) {
    ProgramWindows windows;
    windows.ShowMain();
    TestDriver::TypeText(MainForm->Edit1, "37605320299");
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    ASSERT_EQ(MainForm->lblOK->Caption(), Verdicts::Day31);
    const std::vector<int> rows = RowsWithInk(MainForm->lblOK);
    ASSERT_FALSE(rows.empty());
    // Two lines of 13-pixel text: ink both in the first line's rows and well below them.
    EXPECT_LT(rows.front(), 16);
    EXPECT_GT(rows.back(), rows.front() + 16);
}

// What a control looks like once drawn. A Background of 0 skips the colour check, and as 0 is also
// the value of black, a black background can't be expected through this table.
struct LookRow {
    const char* Name;
    TColor Background; // as drawn
    TCursor Cursor;    // the pointer over it
};

// The field is a standard edit field: the window colour and the I-beam; the labels and groups
// stand on the window's face colour.
const LookRow MainLooks[] = {
    {"Edit1", clWindow, crIBeam},        {"Label6", clBtnFace, crDefault},
    {"GroupBox1", clBtnFace, crDefault}, {"GroupBox2", clBtnFace, crDefault},
    {"Label2", clBtnFace, crDefault},    {"SpeedButton1", 0, crHandPoint},
};

TEST(MainWindowLayout, TheFieldHasTheWindowColourAndTheIBeam) {
    ProgramWindows windows;
    windows.ShowMain();
    // Label2 starts hidden, so a valid code is checked before the table is read. The text is set
    // and the click handler called directly; no key or mouse event is needed here.
    MainForm->Edit1->Text(ValidMale);
    MainForm->SpeedButton1Click(nullptr);
    for (const LookRow& row : MainLooks) {
        SCOPED_TRACE(row.Name);
        TControl* control = FindControl(MainForm, row.Name);
        if (row.Background != 0) {
            // The background is taken as the colour of the most pixels, which holds as long as a
            // control's text and border cover less of it than its ground.
            EXPECT_EQ(TestDriver::PixelsOf(control).MostUsed(), ColorToRGB(row.Background));
        }
        EXPECT_EQ(TestDriver::View(control).Cursor, row.Cursor);
    }
}

TEST(MainWindowLayout, FirstShowingCentresItOnTheDesktop) {
    ProgramWindows windows;
    windows.ShowMain();
    const TestDriver::TRect desktop = TestDriver::Desktop();
    const TestDriver::TRect frame = TestDriver::FrameOf(MainForm);
    // The expected place is half of the space left over: a frame 304 wide on a desktop 1024 wide
    // starting at 0 stands at (1024 - 304) / 2 = 360. On a desktop only 200 wide the sum gives
    // -52, and max holds the window at 0 so that its top left corner stays in view.
    EXPECT_EQ(frame.Left, std::max(0, desktop.Left + (desktop.Width - frame.Width) / 2));
    EXPECT_EQ(frame.Top, std::max(0, desktop.Top + (desktop.Height - frame.Height) / 2));
}

// A glyph holds its images side by side in one bitmap, so the width is twice that of one image: 36
// is two of 18, and 32 is two of 16. A new picture must keep this ratio or NumGlyphs would cut it
// in the wrong place.
TEST(MainWindowLayout, ButtonsCarryTwoImagePictures) {
    ProgramWindows windows;
    struct Picture {
        TSpeedButton* Button;
        int Width, Height;
    };
    for (const Picture& picture :
         {Picture{MainForm->SpeedButton1, 36, 18}, Picture{MainForm->SpeedButton2, 32, 16}}) {
        SCOPED_TRACE(picture.Button->Name());
        EXPECT_EQ(picture.Button->NumGlyphs(), 2);
        EXPECT_EQ(picture.Button->Glyph->Width(), picture.Width);
        EXPECT_EQ(picture.Button->Glyph->Height(), picture.Height);
    }
}

// Where on the button the first image of its picture stands whole, its coloured pixels in
// their own colours: the rows from the top, or -1. Black is left out of the comparison, since
// the picture's transparent pixels read as black too.
int RowOfFirstImage(TSpeedButton* button) {
    const TestDriver::TPixels shown = TestDriver::PixelsOf(button);
    const TBitmap& picture = *button->Glyph;
    const int width = picture.Width() / button->NumGlyphs(), height = picture.Height();
    for (int top = 0; top + height <= shown.Height; ++top)
        for (int left = 0; left + width <= shown.Width; ++left) {
            bool same = true;
            for (int y = 0; y < height && same; ++y)
                for (int x = 0; x < width && same; ++x)
                    same = picture.Pixel(x, y) == clBlack ||
                           shown.At(left + x, top + y) == picture.Pixel(x, y);
            if (same)
                return top;
        }
    return -1;
}

// The buttons show the first image of their two, centred in the button's height.
TEST(MainWindowLayout, ButtonsShowTheFirstImageOfTheirPictures) {
    ProgramWindows windows;
    windows.ShowMain();
    for (TSpeedButton* button : {MainForm->SpeedButton1, MainForm->SpeedButton2}) {
        SCOPED_TRACE(button->Name());
        const int glyphHeight = button->Glyph->Height();
        EXPECT_EQ(RowOfFirstImage(button), (button->Height() - glyphHeight) / 2);
    }
}

TEST(MainWindowMenu, HasTheItemsShortcutsAndPictures) {
    ProgramWindows windows;
    const TMenuItem* bar = MainForm->MainMenu1->Items.get();
    ASSERT_EQ(bar->Count(), 2);
    // The items are compared as pointers, so the bar must hold the form's own objects in this
    // order, not merely items with the same captions.
    EXPECT_EQ(bar->Items()[0], MainForm->File1);
    EXPECT_EQ(bar->Items()[1], MainForm->Abi1);
    EXPECT_EQ(MainForm->File1->Caption(), "&File");
    EXPECT_EQ(MainForm->Abi1->Caption(), "Abi");
    EXPECT_EQ(MainForm->Vlju1->Caption(), "&Välju");
    EXPECT_EQ(MainForm->Programmist1->Caption(), "Programmist");
    // The values are virtual key codes with no modifier bits: 0x79 is F10 and 0x7B is F12. A
    // shortcut with Ctrl, Shift or Alt would have further bits set and fail.
    EXPECT_EQ(MainForm->Vlju1->ShortCut(), 0x79);
    EXPECT_EQ(MainForm->Programmist1->ShortCut(), 0x7B);
    for (const TMenuItem* item : {MainForm->Vlju1, MainForm->Programmist1}) {
        SCOPED_TRACE(item->Caption());
        EXPECT_EQ(item->Bitmap->Width(), 16);
        EXPECT_EQ(item->Bitmap->Height(), 16);
    }
    EXPECT_EQ(MainForm->Menu(), MainForm->MainMenu1);
}

// Only the plain F12 opens the about window. A modified one must open nothing; the one
// answer made below is then taken by the plain F12 at the end, so none is left behind.
TEST(MainWindowMenu, F12OpensTheAboutWindowAndModifiedF12DoesNot) {
    ProgramWindows windows;
    windows.ShowMain();
    int shown = 0;
    TForm* seen = nullptr;
    // The action holds references to the two locals above, so it has to be used up before the test
    // returns. It closes the form itself, as the modal loop would otherwise keep running.
    TestDriver::WhenModal([&](TForm* form) {
        ++shown;
        seen = form;
        form->Close();
    });
    for (const TShiftState shift : {TShiftState{ssCtrl}, TShiftState{ssShift}, TShiftState{ssAlt}})
        TestDriver::PressKey(MainForm->Edit1, VK_F12, shift);
    // Events still in the queue are handled before the count is read, so that a window opened late
    // by one of the modified keys is counted too.
    TestDriver::ProcessEvents();
    EXPECT_EQ(shown, 0);

    TestDriver::PressKey(MainForm->Edit1, VK_F12);
    ASSERT_TRUE(TestDriver::WaitUntil([&] { return shown == 1; }));
    EXPECT_EQ(seen, frmAbout);
    EXPECT_FALSE(TestDriver::IsShown(frmAbout));
    // Closing the about window must hand activity back to the main window and leave the program
    // running, which the next line confirms.
    EXPECT_TRUE(TestDriver::WaitUntil([] { return MainForm->Active(); }));
    EXPECT_FALSE(Application->Terminated());
}

struct HintRow {
    const char* Name;
    const char* Hint; // nullptr: none shown
};

// The row without a hint stands last because its branch in the loop goes on without calling
// MouseLeave.
const HintRow MainHints[] = {
    {"SpeedButton1", "Kontrolli"},
    {"SpeedButton2", "Puhasta väli"},
    {"Edit1", "Isikukood"},
    {"GroupBox1", nullptr},
};

// The ink's colour is read from the pixels of the face that the hints' font becomes.
TEST(MainWindowHints, ShowInTheShapedHintWindow) {
    ProgramWindows windows;
    windows.ShowMain();
    TAMSUVI_SKIP_IF_MISSING(missing_tool::SansFallbackFont());
    for (const HintRow& row : MainHints) {
        SCOPED_TRACE(row.Name);
        TControl* control = FindControl(MainForm, row.Name);
        const THintView hint =
            TestDriver::HoverForHint(control, std::chrono::milliseconds(row.Hint ? 3000 : 1500));
        if (row.Hint == nullptr) {
            EXPECT_FALSE(hint.Visible) << hint.Text;
            continue;
        }
        ASSERT_TRUE(hint.Visible);
        EXPECT_EQ(hint.Text, row.Hint);
        EXPECT_EQ(hint.Background, ColorToRGB(clInfoBk));
        EXPECT_TRUE(TestDriver::NearColour(hint.FontColor, ColorToRGB(clInfoText)))
            << hint.FontColor;
        // Above the pointer and to its right, the nose's tip at the pointer.
        EXPECT_NEAR(hint.Left, hint.PointerX, 1);
        EXPECT_NEAR(hint.Top + hint.Height - 3, hint.PointerY, 1);
        EXPECT_EQ(hint.FontPixelHeight, 11);
        TestDriver::MouseLeave(control);
    }
}

// The shadow is read as two strips, one along the right edge and one along the bottom, so its
// depth is the width of the first and the height of the second.
TEST(MainWindowShadow, IsTwoPixelsDeepInTheButtonShadowColour) {
    ProgramWindows windows;
    windows.ShowMain();
    const TestDriver::TShadowView shadow = TestDriver::ShadowOf(MainForm);
    EXPECT_TRUE(shadow.Visible);
    EXPECT_EQ(shadow.Right.Width, 2);
    EXPECT_EQ(shadow.Bottom.Height, 2);
    EXPECT_EQ(shadow.Color, ColorToRGB(clBtnShadow));
}

} // namespace
