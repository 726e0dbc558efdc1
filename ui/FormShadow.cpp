#include "FormShadow.h"

#include "Backend.h"

void TLMDShadow::Depth(int ADepth) {
    FDepth = ADepth < 0 ? 0 : ADepth;
    Changed();
}

void TLMDShadow::Color(TColor AColor) {
    FColor = AColor;
    Changed();
}

void TLMDShadow::Style(TLMDShadowStyle AStyle) {
    FStyle = AStyle;
    Changed();
}

void TLMDShadow::Changed() {
    if (OnChange)
        OnChange();
}

void TLMDFormShadow::Enabled(bool AEnabled) {
    FEnabled = AEnabled;
    ui::backend::MirrorShadow(*this);
}
