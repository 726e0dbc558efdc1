/*
 * Resolves colours and keeps the state behind fonts and pictures, leaving palette lookups and
 * pixels to the backend. Font setters store first and then notify through Changed, even when the
 * value is the same, so a handler reads the new look.
 */
#include "Graphics.h"

#include "Backend.h"
#include "SysApi.h"

#include <cstdlib>

TColor ColorToRGB(TColor color) {
    // Only a high byte of FF goes to the palette; clNone, with 1F there, comes out as 0xFFFFFF.
    if ((color & 0xFF000000u) == 0xFF000000u)
        return ui::backend::SystemColor(color);
    return color & 0x00FFFFFFu;
}

TFont::TFont() : FLook{"MS Sans Serif", 11, {}, clWindowText, ui::sys::DEFAULT_CHARSET} {}

void TFont::Set(const TFontLook& look) {
    FLook = look;
    FLook.Height = std::abs(look.Height);
    Changed();
}

void TFont::Name(const std::string& AName) {
    FLook.Name = AName;
    Changed();
}

void TFont::Height(int AHeight) {
    FLook.Height = std::abs(AHeight);
    Changed();
}

void TFont::Color(TColor AColor) {
    FLook.Color = AColor;
    Changed();
}

void TFont::Style(TFontStyles AStyle) {
    FLook.Style = AStyle;
    Changed();
}

void TFont::Charset(TFontCharset ACharset) {
    FLook.Charset = ACharset;
    Changed();
}

void TFont::Changed() {
    // Calling an empty std::function would throw.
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
