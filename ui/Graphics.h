#pragma once
// Colours in the Windows encoding, fonts and pictures.

#include "Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A colour as a 32-bit value: low byte red, then green, then blue. A high byte of FF marks a
// system colour whose index is in the low byte; it is mapped to the desktop's palette.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clInfoText = 0xFF000017;
constexpr TColor clInfoBk = 0xFF000018;

// The colour with a system colour replaced by its red, green and blue from the desktop's
// palette; the encoding stays the same (red in the low byte).
TColor ColorToRGB(TColor color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// DEFAULT_CHARSET, BALTIC_CHARSET (SysApi.h).
using TFontCharset = std::uint8_t;

// A whole font, for setting it in one change (TFont::Set): every part is given, as a layout
// gives it.
struct TFontLook {
    std::string Name;
    int Height;
    TFontStyles Style;
    TColor Color;
    TFontCharset Charset;
};

// A font: face, character height in pixels, colour, style and character set. The text is
// Unicode throughout, so the character set is kept but changes no drawing. A face that the
// machine lacks is drawn in a close sans-serif face at the same pixel height ("MS Sans Serif"
// and "Arial" both become Liberation Sans where they are missing).
class TFont {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    // The whole font in one change: its control mirrors it once, and loads no face for a
    // passing mix of old and new properties. The change handler stays.
    void Set(const TFontLook& look);
    // Copies face, height, colour, style and character set, as Set does.
    void Assign(const TFont& source) { Set(source.FLook); }

    const std::string& Name() const { return FLook.Name; }
    void Name(const std::string& AName);
    // The character height in pixels at 96 pixels per inch (11 px is 8 points). The Windows
    // sign convention is accepted: -11 and 11 both mean a character height of 11 pixels.
    int Height() const { return FLook.Height; }
    void Height(int AHeight);
    TColor Color() const { return FLook.Color; }
    void Color(TColor AColor);
    TFontStyles Style() const { return FLook.Style; }
    void Style(TFontStyles AStyle);
    TFontCharset Charset() const { return FLook.Charset; }
    void Charset(TFontCharset ACharset);

    // Runs after every change; the control that owns the font uses it to redraw.
    std::function<void()> OnChange;

private:
    void Changed();

    TFontLook FLook;
};

// A picture loaded from the program's resources. LoadFromResourceName("kontrolli") reads the
// PNG file embedded as ":/resources/kontrolli.png" in the program's Qt resources, and on
// Windows the bitmap resource "kontrolli" (resources/windows/kontrolli.bmp).
class TBitmap {
public:
    struct TImage; // the backend's pixels
    // Each backend defines it where its TImage is whole.
    struct TImageDeleter {
        void operator()(TImage* image) const;
    };
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // False, leaving the picture as it was, when the program has no such resource.
    bool LoadFromResourceName(const std::string& ResourceName);
    bool Empty() const;
    int Width() const;
    int Height() const;
    // The colour of one pixel (Windows byte order), clNone outside the picture.
    TColor Pixel(int X, int Y) const;

    const TImage* Image() const { return FImage.get(); }
    std::function<void()> OnChange;

private:
    std::unique_ptr<TImage, TImageDeleter> FImage;
};
