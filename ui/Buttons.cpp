#include "Buttons.h"

#include "Backend.h"

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), Glyph(std::make_unique<TBitmap>()) {
    Glyph->OnChange = [this] { ui::backend::Mirror(*this, ui::backend::TChange::Kind); };
    ui::backend::CreateWidget(*this);
}

void TSpeedButton::NumGlyphs(int ANumGlyphs) {
    FNumGlyphs = ANumGlyphs < 1 ? 1 : ANumGlyphs;
    ui::backend::Mirror(*this, ui::backend::TChange::Kind);
}

void TSpeedButton::Flat(bool AFlat) {
    FFlat = AFlat;
    ui::backend::Mirror(*this, ui::backend::TChange::Kind);
}
