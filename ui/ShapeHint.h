#pragma once
// Our stand-in for TLMDShapeHint: while one exists and is enabled, every hint of the
// application is shown in its shaped window (HintTiming.h); without one none is shown.

#include "Classes.h"
#include "Graphics.h"

#include <memory>

// The shaped window: a rounded rectangle on the info background (clInfoBk) with a black
// border, a shadow, and a nose whose tip points at the hinted place; the window stands above
// that place and to its right. The text is drawn in Font ("MS Sans Serif" 11 px clInfoText).
class TLMDShapeHint : public TComponent {
public:
    explicit TLMDShapeHint(TComponent* AOwner);
    ~TLMDShapeHint() override;

    bool Enabled() const { return FEnabled; }
    void Enabled(bool AEnabled) { FEnabled = AEnabled; }
    TColor Color() const { return FColor; }
    void Color(TColor AColor) { FColor = AColor; }
    const std::unique_ptr<TFont> Font;

    // The shape hint that shows the application's hints now, or null.
    static TLMDShapeHint* Current();

private:
    bool FEnabled = true;
    TColor FColor = clInfoBk;
};
