#include "Graphics.h"

#include "Backend.h"
#include "SysApi.h"

#include <cstdlib>

TColor ColorToRGB(TColor color) {
    if ((color & 0xFF000000u) == 0xFF000000u)
        return ui::backend::SystemColor(color);
    return color & 0x00FFFFFFu;
}

TFont::TFont() : FCharset(ui::sys::DEFAULT_CHARSET) {}

void TFont::Assign(const TFont& source) {
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FStyle = source.FStyle;
    FCharset = source.FCharset;
    Changed();
}

void TFont::Name(const std::string& AName) {
    FName = AName;
    Changed();
}

void TFont::Height(int AHeight) {
    FHeight = std::abs(AHeight);
    Changed();
}

void TFont::Color(TColor AColor) {
    FColor = AColor;
    Changed();
}

void TFont::Style(TFontStyles AStyle) {
    FStyle = AStyle;
    Changed();
}

void TFont::Charset(TFontCharset ACharset) {
    FCharset = ACharset;
    Changed();
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

TBitmap::TBitmap() : FImage(ui::backend::NewImage()) {}

bool TBitmap::LoadFromResourceName(const std::string& ResourceName) {
    if (!ui::backend::ReadResourceImage(*FImage, ResourceName))
        return false;
    if (OnChange)
        OnChange();
    return true;
}
