/*
 * Turns plain integers into sizes, positions and frame traits, and keeps no state between calls.
 * Text is the one thing it cannot work out itself, so extents come in as arguments or, for labels,
 * through the measuring callback. The hint functions build on each other: ShapedHint takes its
 * bubble from HintBubble and then derives the window, nose and text box from it, so a change of
 * padding reaches them all.
 */
#include "Geometry.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int GlyphSpacing = 4;
constexpr int HintPaddingX = 6;
constexpr int HintPaddingY = 4;
constexpr int HintNoseHeight = 10;
constexpr int HintShadowDepth = 3;
constexpr int HintCornerRadius = 5;

} // namespace

TSize SpeedButtonGlyph(TSize picture, int numGlyphs) {
    if (picture.Width <= 0 || picture.Height <= 0)
        return {};
    // A count of 0 or less is taken as one image, which also avoids dividing by zero. More images
    // than pixels, such as 4 in a width of 3, gives width 0 and so the empty size.
    const int width = picture.Width / std::max(numGlyphs, 1);
    if (width == 0)
        return {};
    return {width, picture.Height};
}

TSpeedButtonFace SpeedButtonFace(TSize button, TSize glyph, int textWidth, bool down) {
    const int glyphWidth = std::max(glyph.Width, 0);
    const int spacing = glyphWidth > 0 && textWidth > 0 ? GlyphSpacing : 0;
    const int shift = down ? 1 : 0;
    // Integer halving truncates toward zero, as the platform's does.
    const int left = (button.Width - (glyphWidth + spacing + textWidth)) / 2 + shift;
    // With a 100x25 button, a 16x16 glyph and a 40 pixel text, the glyph lands at (20, 4) and the
    // text box starts at 40 and is 60 wide; pressed, these become (21, 5), 41 and 59.
    const int textLeft = left + glyphWidth + spacing;
    return {{left, (button.Height - glyph.Height) / 2 + shift},
            {textLeft, shift, std::max(button.Width - textLeft, 0), button.Height}};
}

TSize LabelAutoSize(const std::string& caption, bool wordWrap, int width,
                    const TTextMeasure& measure) {
    const std::string text = caption.empty() ? std::string(" ") : caption;
    if (wordWrap) {
        // A width of 0 would tell the callback to measure a single line, so the wrap width stays
        // at least 1.
        const int wrapWidth = std::max(width, 1);
        return {wrapWidth, measure(text, wrapWidth).Height};
    }
    const TTextExtent extent = measure(text, 0);
    // A label only as wide as the advance would cut off the ink that reaches past it.
    return {std::max(extent.Width, extent.InkRight), extent.Height};
}

TSize HintBubble(TSize text) {
    return {text.Width + 2 * HintPaddingX, text.Height + 2 * HintPaddingY};
}

TShapedHintLayout ShapedHint(TSize text, TPoint pointer) {
    const TSize bubble = HintBubble(text);
    TShapedHintLayout layout;
    // For a 100x13 text and the pointer at (200, 300), the bubble is 112x21 and the window's top
    // 269, which puts the nose tip, 31 lower, at 300. Near the desktop's top the clamp to 0 leaves
    // the tip below the pointer.
    layout.Window = {pointer.X, std::max(pointer.Y - bubble.Height - HintNoseHeight, 0),
                     bubble.Width + HintShadowDepth,
                     bubble.Height + HintNoseHeight + HintShadowDepth};
    layout.Bubble = bubble;
    layout.CornerRadius = HintCornerRadius;
    // The nose's base lies on the bubble's last pixel row, so the two outlines meet without a gap.
    layout.Nose = {TPoint{6, bubble.Height - 1}, TPoint{16, bubble.Height - 1},
                   TPoint{0, bubble.Height + HintNoseHeight}};
    layout.ShadowDepth = HintShadowDepth;
    layout.Text = {HintPaddingX, HintPaddingY, bubble.Width - 2 * HintPaddingX,
                   bubble.Height - 2 * HintPaddingY};
    return layout;
}

TShadowStrips ShadowStrips(TBounds frame, int depth) {
    // Both strips cover the depth-sized square at the lower right corner.
    return {{frame.Left + frame.Width, frame.Top + depth, depth, frame.Height},
            {frame.Left + depth, frame.Top + frame.Height, frame.Width, depth}};
}

bool ShadowShows(bool enabled, int depth, bool formSeen, TWindowState formState) {
    return enabled && depth > 0 && formSeen && formState == wsNormal;
}

TFrameStyle FrameStyleOf(TBorderStyle style, TBorderIcons icons) {
    TFrameStyle frame;
    // bsSingle sets neither this nor Resizable.
    frame.Dialog = style == bsDialog;
    frame.Resizable = style == bsSizeable;
    frame.SystemMenu = icons.Contains(biSystemMenu);
    // A dialog frame has neither a minimise nor a maximise box, whatever the icons say.
    frame.MinimiseBox = !frame.Dialog && icons.Contains(biMinimize);
    frame.MaximiseBox = !frame.Dialog && icons.Contains(biMaximize);
    return frame;
}

} // namespace ui
