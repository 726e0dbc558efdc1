// Text, colours, fonts and pictures for the Win32 backend, and the binding between the layer's
// controls and their windows.

#include "Win32Native.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace ui::win32 {

// Converts in two passes: the first call, given no buffer, returns the length, and the second
// fills a string of that size. The byte count is passed explicitly, so no terminator is counted
// and embedded nulls survive. Empty text returns early because the system call treats a length of
// 0 as an error.
std::wstring Wide(const std::string& text) {
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    // The last two arguments must stay null, as CP_UTF8 accepts no default character. The size can
    // exceed the number of wide units: a single é takes 2 bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

std::string WindowText(HWND window) {
    // The extra unit leaves room for the terminator that GetWindowTextW writes. The reported
    // length may be larger than the real text, so the string is cut to the count actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return Utf8(text);
}

// At 32 bits a pixel the rows need no padding, so row y starts at y * width in the pixel array;
// MakeBitmap relies on this when it writes through the bits pointer.
BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A COLORREF has the layer's byte order: red in the low byte.
COLORREF ColorRef(TColor color) {
    return static_cast<COLORREF>(ColorToRGB(color));
}

TColor FromColorRef(COLORREF color) {
    return static_cast<TColor>(color) & 0x00FFFFFFu;
}

int DpiOf(HWND window) {
    // Windows 10 1607 and later, and Wine; before them the screen's one density.
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (forWindow != nullptr && window != nullptr)
        if (const UINT dpi = forWindow(window); dpi != 0)
            return static_cast<int>(dpi);
    static const int screen = [] {
        HDC dc = GetDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(nullptr, dc);
        return dpi > 0 ? dpi : LayoutDpi;
    }();
    return screen;
}

namespace {

// The outline face of the same design that Windows ships beside the bitmap "MS Sans Serif".
constexpr wchar_t OutlineSansSerif[] = L"Microsoft Sans Serif";

void SetFaceName(LOGFONTW& face, const std::wstring& name) {
    std::fill(std::begin(face.lfFaceName), std::end(face.lfFaceName), L'\0');
    const std::wstring shortened = name.substr(0, LF_FACESIZE - 1);
    shortened.copy(face.lfFaceName, shortened.size());
}

// Whether the font chosen for the request is a bitmap face without a size of that character
// height: the system then draws a smaller size, and draws it bold by smearing it one pixel
// sideways, which at a higher density hardly shows.
bool LacksTheSize(HFONT font, const LOGFONTW& face) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const bool outline = (metrics.tmPitchAndFamily & TMPF_VECTOR) != 0;
    return measured && !outline && metrics.tmHeight - metrics.tmInternalLeading < -face.lfHeight;
}

} // namespace

HFONT MakeFont(const TFont& font, int dpi) {
    LOGFONTW face{};
    // A negative height asks for the character height, as the layer's font means it.
    face.lfHeight = -Scaled(font.Height(), dpi);
    face.lfWeight = font.Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    face.lfItalic = font.Style().Contains(fsItalic) ? TRUE : FALSE;
    face.lfUnderline = font.Style().Contains(fsUnderline) ? TRUE : FALSE;
    face.lfStrikeOut = font.Style().Contains(fsStrikeOut) ? TRUE : FALSE;
    face.lfCharSet = font.Charset();
    face.lfQuality = DEFAULT_QUALITY;
    const std::wstring name = Wide(font.Name());
    SetFaceName(face, name);
    HFONT made = CreateFontIndirectW(&face);
    // "MS Sans Serif" is a bitmap face with the sizes of 96 pixels per inch: at another
    // density its outline twin takes over where the bitmap has no size of the height asked.
    if (made != nullptr && name == L"MS Sans Serif" && LacksTheSize(made, face)) {
        DeleteObject(made);
        SetFaceName(face, OutlineSansSerif);
        made = CreateFontIndirectW(&face);
    }
    return made;
}

HFONT SharedFont(const TFont& font, int dpi) {
    // Each face, height and style the program uses is made once: a form sets a control's font
    // a property at a time, and its controls share a few fonts between them.
    using TKey = std::tuple<std::string, int, int, std::uint8_t, int>;
    static std::map<TKey, HFONT> fonts;
    int style = 0;
    for (const TFontStyle element : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        style = style * 2 + (font.Style().Contains(element) ? 1 : 0);
    const TKey key{font.Name(), font.Height(), style, font.Charset(), dpi};
    auto [place, added] = fonts.try_emplace(key, nullptr);
    if (added)
        place->second = MakeFont(font, dpi);
    return place->second;
}

HBRUSH Brush(TColor color) {
    // Brushes are few (one per colour in use) and live as long as the program.
    static std::map<COLORREF, HBRUSH> brushes;
    // The key is the converted colour, so TColor values that convert to the same COLORREF share
    // one brush. Callers must not delete it.
    const COLORREF rgb = ColorRef(color);
    auto [place, added] = brushes.try_emplace(rgb, nullptr);
    if (added)
        place->second = CreateSolidBrush(rgb);
    return place->second;
}

namespace {

// The image's first width columns, with premultiplied alpha.
std::vector<std::uint32_t> Premultiplied(const TBitmap::TImage& image, int width) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width * image.Height));
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = image.Pixels[static_cast<std::size_t>(y * image.Width + x)];
            const std::uint32_t alpha = argb >> 24;
            auto channel = [&](int shift) { return ((argb >> shift) & 0xFFu) * alpha / 255u; };
            out[static_cast<std::size_t>(y * width + x)] =
                (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    return out;
}

// The picture resampled to another size: each new pixel the average of the old ones it covers,
// in part or whole (premultiplied, so that the transparent ones add no colour). Smooth at 1.5
// times, the size most screens scale by, where repeating pixels would make every other one
// wider.
std::vector<std::uint32_t> Resampled(const std::vector<std::uint32_t>& pixels, int width,
                                     int height, int newWidth, int newHeight) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(newWidth * newHeight));
    const double sx = static_cast<double>(width) / newWidth;
    const double sy = static_cast<double>(height) / newHeight;
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            double sum[4]{}, area = 0;
            for (int oy = static_cast<int>(y * sy); oy < height && oy < (y + 1) * sy; ++oy) {
                const double h =
                    std::min<double>(oy + 1, (y + 1) * sy) - std::max<double>(oy, y * sy);
                for (int ox = static_cast<int>(x * sx); ox < width && ox < (x + 1) * sx; ++ox) {
                    const double w =
                        std::min<double>(ox + 1, (x + 1) * sx) - std::max<double>(ox, x * sx);
                    const std::uint32_t p = pixels[static_cast<std::size_t>(oy * width + ox)];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w * h * ((p >> (8 * c)) & 0xFFu);
                    area += w * h;
                }
            }
            std::uint32_t p = 0;
            for (int c = 0; c < 4; ++c)
                p |= static_cast<std::uint32_t>(sum[c] / area + 0.5) << (8 * c);
            out[static_cast<std::size_t>(y * newWidth + x)] = p;
        }
    }
    return out;
}

HBITMAP BitmapOf(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
        std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

} // namespace

HBITMAP MakeBitmap(const TBitmap& picture) {
    const TBitmap::TImage* image = picture.Image();
    if (image == nullptr || image->Width == 0)
        return nullptr;
    return BitmapOf(Premultiplied(*image, image->Width), image->Width, image->Height);
}

void DrawPicture(HDC dc, const TBitmap& picture, int width, int x, int y, bool grey, int dpi) {
    const TBitmap::TImage* image = picture.Image();
    if (image == nullptr || image->Width == 0)
        return;
    const int newWidth = Scaled(width, dpi), newHeight = Scaled(image->Height, dpi);
    std::vector<std::uint32_t> pixels = Premultiplied(*image, width);
    if (dpi != LayoutDpi)
        pixels = Resampled(pixels, width, image->Height, newWidth, newHeight);
    HBITMAP bitmap = BitmapOf(pixels, newWidth, newHeight);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(grey ? 128 : 255), AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, newWidth, newHeight, source, 0, 0, newWidth, newHeight, blend);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

namespace {
constexpr const wchar_t* ControlProperty = L"TamsuviControl";
}

// The window keeps a bare pointer and owns nothing: the control must stay alive as long as
// ControlOf may be asked about this window.
void Bind(HWND window, TControl& control) {
    SetPropW(window, ControlProperty, &control);
}

TControl* ControlOf(HWND window) {
    return window == nullptr ? nullptr : static_cast<TControl*>(GetPropW(window, ControlProperty));
}

// Null covers both a window that was never bound and one whose control is not a form.
TForm* FormOfWindow(HWND window) {
    const TControl* control = ControlOf(window);
    return control != nullptr ? control->AsForm() : nullptr;
}

HWND WindowOf(const TControl& control) {
    return control.Native().Window;
}

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

const wchar_t* const FormClass = L"TamsuviForm";
const wchar_t* const LabelClass = L"TamsuviLabel";
const wchar_t* const SpeedButtonClass = L"TamsuviSpeedButton";
const wchar_t* const GroupBoxClass = L"TamsuviGroupBox";
const wchar_t* const HintClass = L"TamsuviHint";
const wchar_t* const ShadowClass = L"TamsuviShadow";

// Must run before the first window of these classes is created, the parking window included. The
// class names are the link between this table and the CreateWindowExW calls.
void RegisterClasses() {
    struct TClass {
        const wchar_t* Name;
        WNDPROC Proc;
        UINT Style;
    };
    // CS_HREDRAW and CS_VREDRAW repaint the whole window when its size changes. CS_SAVEBITS lets
    // the system restore what a hint covered. The shadow needs no style, as MirrorShadow
    // invalidates the strips itself after placing them.
    const TClass classes[] = {
        {FormClass, FormProc, CS_DBLCLKS},
        {LabelClass, LabelProc, CS_HREDRAW | CS_VREDRAW},
        {SpeedButtonClass, SpeedButtonProc, CS_HREDRAW | CS_VREDRAW},
        {GroupBoxClass, GroupBoxProc, CS_HREDRAW | CS_VREDRAW},
        {HintClass, HintProc, CS_SAVEBITS},
        {ShadowClass, ShadowProc, 0},
    };
    for (const TClass& c : classes) {
        // No background brush is set, so the system erases nothing by itself and the window
        // procedures must paint their whole area.
        WNDCLASSEXW window{};
        window.cbSize = sizeof(window);
        window.style = c.Style;
        window.lpfnWndProc = c.Proc;
        window.hInstance = Instance();
        window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window.lpszClassName = c.Name;
        RegisterClassExW(&window);
    }
}

HWND ParkingWindow() {
    // Created on the first call and kept, without WS_VISIBLE and with no size, so controls parked
    // in it do not show. If GroupBoxClass were not registered by then, the null handle would be
    // kept for good.
    static HWND parking = CreateWindowExW(0, GroupBoxClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                          nullptr, Instance(), nullptr);
    return parking;
}

HWND ContainerOf(TWinControl& control) {
    // A form without its window yet keeps its controls parked until it gets one.
    return control.Native().Window != nullptr ? control.Native().Window : ParkingWindow();
}

} // namespace ui::win32

bool ui::backend::ReadResourceImage(TBitmap::TImage& image, const std::string& resourceName) {
    // The pictures are 32-bit bitmap resources with straight alpha, named after their files
    // (Pictures.rc). As a DIB section the bitmap keeps their bytes as they are, alpha included,
    // where one made for the screen would not.
    HANDLE loaded = LoadImageW(ui::win32::Instance(), ui::win32::Wide(resourceName).c_str(),
                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (loaded == nullptr)
        return false;
    auto* bitmap = static_cast<HBITMAP>(loaded);
    DIBSECTION section{};
    const bool read = GetObjectW(bitmap, sizeof(section), &section) == sizeof(section) &&
                      section.dsBm.bmBitsPixel == 32 && section.dsBm.bmBits != nullptr;
    if (read) {
        const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
        // Bottom-up rows unless the header says otherwise; each row is 4 bytes a pixel, BGRA,
        // which are 0xAARRGGBB as 32-bit values on this little-endian machine.
        const bool bottomUp = section.dsBmih.biHeight > 0;
        const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        image.Width = width;
        image.Height = height;
        image.Pixels.assign(static_cast<std::size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y)
            std::memcpy(&image.Pixels[static_cast<std::size_t>(y) * width],
                        bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) *
                                   section.dsBm.bmWidthBytes,
                        static_cast<std::size_t>(width) * 4);
    }
    DeleteObject(bitmap);
    return read;
}

bool TBitmap::Empty() const {
    // FImage is used unchecked here and in the methods below, so a TBitmap must always hold an
    // image, if only one of zero size.
    return FImage->Width == 0 || FImage->Height == 0;
}

int TBitmap::Width() const {
    return FImage->Width;
}

int TBitmap::Height() const {
    return FImage->Height;
}

TColor TBitmap::Pixel(int X, int Y) const {
    // Without this test an X past the right edge would read a pixel of the next row.
    if (X < 0 || Y < 0 || X >= FImage->Width || Y >= FImage->Height)
        return clNone;
    const std::uint32_t argb = FImage->Pixels[static_cast<std::size_t>(Y * FImage->Width + X)];
    // Swaps red and blue into the TColor order and drops alpha: 0xFF112233 becomes 0x332211.
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

TBitmap::TImage* ui::backend::NewImage() {
    return new TBitmap::TImage;
}

// Pairs with the plain new in NewImage; change the two together.
void TBitmap::TImageDeleter::operator()(TImage* image) const {
    delete image;
}
