#include "FormShadow.h"

#include "Backend.h"
#include "Forms.h"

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

TForm* TLMDFormShadow::Form() const {
    return dynamic_cast<TForm*>(Owner());
}

void TLMDFormShadow::Enabled(bool AEnabled) {
    FEnabled = AEnabled;
    ui::backend::MirrorShadow(*this);
}
