#pragma once
// The places and sizes that every backend draws and places by, worked out once from plain
// numbers: a backend measures what only its toolkit can (a text, the form's frame), asks here
// where things go, and paints or places what it is told.

#include "Forms.h"

#include <array>
#include <functional>
#include <string>

namespace ui {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TBounds&) const = default;
};

// Speed buttons: the glyph left of the caption, 4 pixels apart when both are there, the two
// centred together; pressed, both one pixel lower right.
// The size of the part of a picture of numGlyphs equal images side by side that a button
// shows, the first image from the picture's left edge; none (0x0) of an empty picture.
TSize SpeedButtonGlyph(TSize picture, int numGlyphs);

struct TSpeedButtonFace {
    TPoint Glyph; // the glyph's top-left corner
    TBounds Text; // the caption, drawn from the left and centred vertically in it
    bool operator==(const TSpeedButtonFace&) const = default;
};
TSpeedButtonFace SpeedButtonFace(TSize button, TSize glyph, int textWidth, bool down);

// Labels: the extent of a text as the backend measures it in the label's font.
struct TTextExtent {
    int Width = 0;    // the advance: where the text ends for the next one to start
    int Height = 0;   // of one line, or of all the lines wrapped
    int InkRight = 0; // how far the drawn text reaches (an overhang past Width); 0: not past it
};
// Measures the text in one line (wrapWidth 0) or wrapped within wrapWidth pixels.
using TTextMeasure = std::function<TTextExtent(const std::string& text, int wrapWidth)>;
// The size that an autosized label takes: as wide as its text and its overhang, or, with
// WordWrap, its own width (at least 1) and as high as the text wrapped in it. An empty caption
// is measured as one blank, as the platform does, so that the label keeps a line's height.
TSize LabelAutoSize(const std::string& caption, bool wordWrap, int width,
                    const TTextMeasure& measure);

// The shaped hint: a rounded bubble with a nose at its lower left whose tip is the pointer, so
// the bubble stands above the pointer and to its right; the same outline again in the shadow
// colour, offset right and down.
constexpr int HintWrapWidth = 400; // the hint's text wraps within this
// The bubble around a hint text of this extent (measured wrapped within HintWrapWidth).
TSize HintBubble(TSize text);

struct TShapedHintLayout {
    TBounds Window; // on the desktop: the bubble, the nose and the shadow
    TSize Bubble;   // from the window's top-left corner
    int CornerRadius = 0;
    // The nose's corners, the tip last, on the pixel grid: the tip is the window's bottom-left
    // corner above the shadow.
    std::array<TPoint, 3> Nose{};
    int ShadowDepth = 0;
    TBounds Text; // where the text is drawn, wrapped
    bool operator==(const TShapedHintLayout&) const = default;
};
TShapedHintLayout ShapedHint(TSize text, TPoint pointer);

// The form shadow: a strip down the right edge of the frame and one along its bottom edge,
// offset by the depth.
struct TShadowStrips {
    TBounds Right;
    TBounds Bottom;
    bool operator==(const TShadowStrips&) const = default;
};
TShadowStrips ShadowStrips(TBounds frame, int depth);
// Shown while enabled with a depth above 0, beside a form that is seen and neither minimised
// nor maximised.
bool ShadowShows(bool enabled, int depth, bool formSeen, TWindowState formState);

// The frame that BorderStyle and BorderIcons ask for.
struct TFrameStyle {
    bool Dialog = false;     // the dialog frame
    bool Resizable = false;  // a sizing border; else the size is fixed
    bool SystemMenu = false; // the system menu and the close box
    bool MinimiseBox = false;
    bool MaximiseBox = false;
    bool operator==(const TFrameStyle&) const = default;
};
TFrameStyle FrameStyleOf(TBorderStyle style, TBorderIcons icons);

} // namespace ui
