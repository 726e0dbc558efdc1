/*
 * Keeps a shadow's settings and passes changes to the backend: each setter stores its value and
 * calls OnChange, which the component binds to MirrorShadow. The native part exists for every
 * component, but CreateShadow runs only when the owner is a form.
 */
#include "FormShadow.h"

#include "Backend.h"
#include "Forms.h"

// A negative depth is stored as 0.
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

TLMDFormShadow::TLMDFormShadow(TComponent* AOwner)
    : TComponent(AOwner), Shadow(std::make_unique<TLMDShadow>()),
      FNative(ui::backend::NewShadowNative()), FForm(dynamic_cast<TForm*>(AOwner)) {
    Shadow->OnChange = [this] { ui::backend::MirrorShadow(*this); };
    if (FForm != nullptr)
        ui::backend::CreateShadow(*this);
}

TLMDFormShadow::~TLMDFormShadow() {
    ui::backend::DestroyShadow(*this);
}

void TLMDFormShadow::Enabled(bool AEnabled) {
    FEnabled = AEnabled;
    ui::backend::MirrorShadow(*this);
}
