// The places and sizes that both backends draw and place by, without a window: the values are
// those that the Qt and the Win32 windows show (the window tests read them from real widgets).

#include "Geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {

// GoogleTest finds these functions by the namespace of their argument, so they must stand in ui
// beside the types. Without them a failed comparison would show raw bytes instead of coordinates.
void PrintTo(const TPoint& p, std::ostream* out) {
    *out << "(" << p.X << ", " << p.Y << ")";
}
void PrintTo(const TSize& s, std::ostream* out) {
    *out << s.Width << "x" << s.Height;
}
void PrintTo(const TBounds& b, std::ostream* out) {
    *out << "{" << b.Left << ", " << b.Top << ", " << b.Width << "x" << b.Height << "}";
}
void PrintTo(const TSpeedButtonFace& f, std::ostream* out) {
    *out << "glyph ";
    PrintTo(f.Glyph, out);
    *out << " text ";
    PrintTo(f.Text, out);
}
void PrintTo(const TShadowStrips& s, std::ostream* out) {
    *out << "right ";
    PrintTo(s.Right, out);
    *out << " bottom ";
    PrintTo(s.Bottom, out);
}
// The kind of window and its resizing are always named. The system menu and the boxes appear only
// when present.
void PrintTo(const TFrameStyle& f, std::ostream* out) {
    *out << (f.Dialog ? "dialog" : "window") << (f.Resizable ? " resizable" : " fixed")
         << (f.SystemMenu ? " system-menu" : "") << (f.MinimiseBox ? " minimise" : "")
         << (f.MaximiseBox ? " maximise" : "");
}

} // namespace ui

namespace {

using ui::TBounds;
using ui::TPoint;
using ui::TSize;

// Picture is the whole strip of images side by side, and Expected is the size of the one shown.
struct TGlyphCase {
    const char* Name;
    TSize Picture;
    int NumGlyphs;
    TSize Expected;
};

// The width is divided by the count: 36 over 2 gives 18. A count of 0 is taken as 1, which also
// avoids dividing by zero. One pixel over two images gives a width of 0, and then the whole size
// is empty, not just the width.
const TGlyphCase GlyphCases[] = {
    {"two images: the first", {36, 18}, 2, {18, 18}},
    {"one image: all of it", {36, 18}, 1, {36, 18}},
    {"no count is one image", {32, 16}, 0, {32, 16}},
    {"an empty picture shows none", {0, 0}, 2, {}},
    {"narrower than its images shows none", {1, 16}, 2, {}},
};

TEST(SpeedButtonGeometry, ShowsTheFirstImage) {
    for (const TGlyphCase& c : GlyphCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ui::SpeedButtonGlyph(c.Picture, c.NumGlyphs), c.Expected);
    }
}

// Expected holds the glyph's top left corner, then the caption's bounds, which run from the
// caption's left edge to the button's right edge.
struct TFaceCase {
    const char* Name;
    TSize Button;
    TSize Glyph;
    int TextWidth;
    bool Down;
    ui::TSpeedButtonFace Expected;
};

// In the first row, glyph, gap and caption take 18 + 4 + 55 = 77 of 129 pixels. Half of the
// remaining 52 puts the glyph at 26 and the caption at 26 + 18 + 4 = 48, with 81 left to the right
// edge. In the far too wide row, (10 - 33) / 2 gives -11, the caption starts at 11, and its width
// of -1 becomes 0.
const TFaceCase FaceCases[] = {
    // The main window's "Kontrolli": 129 x 25 with an 18-pixel glyph.
    {"glyph and caption 4 apart, centred together",
     {129, 25},
     {18, 18},
     55,
     false,
     {{26, 3}, {48, 0, 81, 25}}},
    {"pressed: one pixel lower right", {129, 25}, {18, 18}, 55, true, {{27, 4}, {49, 1, 80, 25}}},
    {"caption alone, centred", {100, 25}, {0, 0}, 40, false, {{30, 12}, {30, 0, 70, 25}}},
    {"glyph alone, centred without the spacing",
     {129, 25},
     {16, 16},
     0,
     false,
     {{56, 4}, {72, 0, 57, 25}}},
    {"too wide: halved toward zero", {20, 25}, {18, 18}, 11, false, {{-6, 3}, {16, 0, 4, 25}}},
    {"far too wide: the caption's place is never negative",
     {10, 25},
     {18, 18},
     11,
     false,
     {{-11, 3}, {11, 0, 0, 25}}},
    {"odd space left: the extra pixel on the right",
     {30, 25},
     {0, 0},
     9,
     false,
     {{10, 12}, {10, 0, 20, 25}}},
};

TEST(SpeedButtonGeometry, PlacesGlyphAndCaption) {
    for (const TFaceCase& c : FaceCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ui::SpeedButtonFace(c.Button, c.Glyph, c.TextWidth, c.Down), c.Expected);
    }
}

// Width is the label's width before sizing. It matters only when the caption wraps.
struct TLabelCase {
    const char* Name;
    std::string Caption;
    bool WordWrap;
    int Width;
    std::string Measured;   // what the backend is asked to measure
    int WrapWidth;          // and within which width
    ui::TTextExtent Extent; // what it measures
    TSize Expected;
};

// An unwrapped label is as wide as the larger of the measured advance and the right end of the
// ink: 80 and 81 give 81, while 30 and 29 give 30. The wrap width asked for is then 0, meaning no
// wrapping, so a wrapped label without a width has to ask for 1 instead. An empty caption is
// measured as a blank, as it would otherwise have no height.
const std::vector<TLabelCase> LabelCases = {
    {"as wide and high as its text",
     "Isikukood:",
     false,
     61,
     "Isikukood:",
     0,
     {53, 13, 0},
     {53, 13}},
    {"wide enough for the ink past the advance",
     "www.example.ee",
     false,
     5,
     "www.example.ee",
     0,
     {80, 14, 81},
     {81, 14}},
    {"ink within the advance leaves the advance",
     "Sugu:",
     false,
     34,
     "Sugu:",
     0,
     {30, 13, 29},
     {30, 13}},
    {"empty: measured as one blank, keeps a line's height",
     "",
     false,
     5,
     " ",
     0,
     {3, 16, 3},
     {3, 16}},
    {"wrapped: its own width, the height of the lines",
     "Isikukood korrektne.",
     true,
     245,
     "Isikukood korrektne.",
     245,
     {245, 32, 0},
     {245, 32}},
    {"wrapped without a width: one pixel", "a b", true, 0, "a b", 1, {1, 39, 0}, {1, 39}},
};

TEST(LabelGeometry, AutoSizeFollowsTheMeasuredText) {
    for (const TLabelCase& c : LabelCases) {
        SCOPED_TRACE(c.Name);
        int calls = 0;
        // The callback takes the place of the backend's text measuring. It checks what it is asked
        // and returns the row's extent, so the result does not depend on an installed font.
        const TSize size = ui::LabelAutoSize(c.Caption, c.WordWrap, c.Width,
                                             [&](const std::string& text, int wrapWidth) {
                                                 ++calls;
                                                 EXPECT_EQ(text, c.Measured);
                                                 EXPECT_EQ(wrapWidth, c.WrapWidth);
                                                 return c.Extent;
                                             });
        // One measurement must do. This also fails if the callback was never called, in which case
        // the checks inside it would not have run.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(size, c.Expected);
    }
}

struct THintCase {
    const char* Name;
    TSize Text;
    TPoint Pointer;
    TBounds Window;
};

// For a 50 x 13 text, the window is 50 + 12 + 3 = 65 wide and 13 + 8 + 10 + 3 = 34 high. Its top
// is 200 - 34 + 3 = 169, which puts the nose's tip at the pointer. For a pointer at 5 the same sum
// gives -26, and the top is held at 0.
const THintCase HintCases[] = {
    {"above and right of the pointer", {50, 13}, {300, 200}, {300, 169, 65, 34}},
    {"at the desktop's top it stays on the desktop", {50, 13}, {10, 5}, {10, 0, 65, 34}},
    {"two lines of text", {120, 26}, {400, 300}, {400, 256, 135, 47}},
};

TEST(HintGeometry, BubbleNoseAndTextAroundTheMeasuredText) {
    for (const THintCase& c : HintCases) {
        SCOPED_TRACE(c.Name);
        const ui::TShapedHintLayout hint = ui::ShapedHint(c.Text, c.Pointer);
        EXPECT_EQ(hint.Window, c.Window);
        // The text padded 6 across and 4 down; the nose's tip 10 below the bubble, at the
        // window's bottom-left corner above the 3-pixel shadow.
        const TSize bubble{c.Text.Width + 12, c.Text.Height + 8};
        EXPECT_EQ(hint.Bubble, bubble);
        EXPECT_EQ(ui::HintBubble(c.Text), bubble);
        EXPECT_EQ(hint.Text, (TBounds{6, 4, c.Text.Width, c.Text.Height}));
        EXPECT_EQ(hint.ShadowDepth, 3);
        EXPECT_EQ(hint.CornerRadius, 5);
        // The nose's two upper corners lie on the bubble's last row, not below it, so that the two
        // shapes join without a gap.
        EXPECT_EQ(hint.Nose[0], (TPoint{6, bubble.Height - 1}));
        EXPECT_EQ(hint.Nose[1], (TPoint{16, bubble.Height - 1}));
        EXPECT_EQ(hint.Nose[2], (TPoint{0, hint.Window.Height - hint.ShadowDepth}));
    }
}

// Holds as long as the window is not held at the desktop's top. Here the top is 180 - 34 + 3 =
// 149, and the tip lies 31 below it, at 180. With the pointer at 5, as in the table above, the tip
// would end up below the pointer.
TEST(HintGeometry, TheNoseTipIsThePointer) {
    const TPoint pointer{250, 180};
    const ui::TShapedHintLayout hint = ui::ShapedHint({70, 13}, pointer);
    EXPECT_EQ(hint.Window.Left + hint.Nose[2].X, pointer.X);
    EXPECT_EQ(hint.Window.Top + hint.Nose[2].Y, pointer.Y);
}

// The right strip starts at 40 + 306 = 346 and the bottom one at 30 + 349 = 379, each moved by the
// depth along the frame's edge. Both keep the full length of their side, so they overlap in a
// square of the depth at the lower right corner. The second check does the same with a frame
// partly left of the desktop's origin.
TEST(ShadowGeometry, StripsAlongTheRightAndBottomOffsetByTheDepth) {
    // The main window's frame at (40, 30), 306 x 349, and its 2-pixel shadow.
    EXPECT_EQ(ui::ShadowStrips({40, 30, 306, 349}, 2),
              (ui::TShadowStrips{{346, 32, 2, 349}, {42, 379, 306, 2}}));
    EXPECT_EQ(ui::ShadowStrips({-10, 0, 200, 100}, 4),
              (ui::TShadowStrips{{190, 4, 4, 100}, {-6, 100, 200, 4}}));
}

struct TShowsCase {
    const char* Name;
    bool Enabled;
    int Depth;
    bool Seen;
    TWindowState State;
    bool Shows;
};

// Each row after the first changes one value of it, so each condition is shown to hide the shadow
// by itself.
const TShowsCase ShowsCases[] = {
    {"enabled on a form seen normally", true, 2, true, wsNormal, true},
    {"disabled", false, 2, true, wsNormal, false},
    {"no depth", true, 0, true, wsNormal, false},
    {"form hidden", true, 2, false, wsNormal, false},
    {"form minimised", true, 2, true, wsMinimized, false},
    {"form maximised", true, 2, true, wsMaximized, false},
};

TEST(ShadowGeometry, ShowsOnlyBesideAFormSeenNormally) {
    for (const TShowsCase& c : ShowsCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ui::ShadowShows(c.Enabled, c.Depth, c.Seen, c.State), c.Shows);
    }
}

// Expected is filled by position, so its five flags must keep the order in which TFrameStyle
// declares them.
struct TFrameCase {
    const char* Name;
    TBorderStyle Style;
    TBorderIcons Icons;
    ui::TFrameStyle Expected; // dialog, resizable, system menu, minimise, maximise
};

// Among these styles only bsSizeable gives a resizable frame. A dialog keeps its system menu but
// loses the minimise and maximise boxes even when asked for them. The boxes do not depend on the
// system menu: bsSingle with biMaximize alone still has its maximise box.
const TFrameCase FrameCases[] = {
    {"the main window: fixed, close and minimise",
     bsSingle,
     {biSystemMenu, biMinimize},
     {false, false, true, true, false}},
    {"the about window: a dialog with a close box",
     bsDialog,
     {biSystemMenu},
     {true, false, true, false, false}},
    {"a new form: sizeable with every box",
     bsSizeable,
     {biSystemMenu, biMinimize, biMaximize},
     {false, true, true, true, true}},
    {"a dialog never has minimise or maximise",
     bsDialog,
     {biSystemMenu, biMinimize, biMaximize},
     {true, false, true, false, false}},
    {"fixed with maximise asked keeps it",
     bsSingle,
     {biMaximize},
     {false, false, false, false, true}},
    {"no icons: no system menu, no boxes", bsSizeable, {}, {false, true, false, false, false}},
};

TEST(FrameGeometry, BorderStyleAndIconsGiveTheFrame) {
    for (const TFrameCase& c : FrameCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ui::FrameStyleOf(c.Style, c.Icons), c.Expected);
    }
}

} // namespace
