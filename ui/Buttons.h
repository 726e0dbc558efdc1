#pragma once
// The speed button: a push button that draws itself and never takes the focus.

#include "Controls.h"

#include <memory>

// Draws a raised face, the glyph left of the caption, both centred together; pressed while the
// left mouse button is held on it. Click() from code runs OnClick without drawing it pressed.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);

    // The picture; with NumGlyphs 2 it holds two equal images side by side, of which the
    // button shows the first. Load it with Glyph->LoadFromResourceName("kontrolli").
    const std::unique_ptr<TBitmap> Glyph;
    int NumGlyphs() const { return FNumGlyphs; }
    void NumGlyphs(int ANumGlyphs);

    // True while drawn pressed (the left mouse button held on it).
    bool Down() const { return Pressed(); }
    bool ShowsAccessKeys() const override { return true; }

protected:
    void PressChanged() override;

private:
    int FNumGlyphs = 1;
};
