/*
 * Has the backend draw the speed button again when its glyph, number of glyphs or pressed state
 * changes.
 */
#include "Buttons.h"

#include "Backend.h"
#include "Deferred.h"

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), Glyph(std::make_unique<TBitmap>()) {
    Glyph->OnChange = [this] { ui::backend::Mirror(*this, ui::backend::TChange::Look); };
    ui::ControlCreated(*this);
}

void TSpeedButton::NumGlyphs(int ANumGlyphs) {
    // Zero and negative counts become 1.
    FNumGlyphs = ANumGlyphs < 1 ? 1 : ANumGlyphs;
    ui::backend::Mirror(*this, ui::backend::TChange::Look);
}

void TSpeedButton::PressChanged() {
    ui::backend::Mirror(*this, ui::backend::TChange::Look);
}
