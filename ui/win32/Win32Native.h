#pragma once
// The Win32 backend's side of the layer's objects, shared by the backend's files only.
// HWND, MB_OK, VK_F10, ... here are the system's own, not the layer's (SysApi.h).

#include "Backend.h"
#include "FormShadow.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TControl::TNative {
    HWND Window = nullptr;
    WNDPROC Original = nullptr; // the system control's own procedure (edit fields, buttons)
    HFONT Font = nullptr;
    HMENU MenuBar = nullptr; // forms only
    bool ModalDone = false;  // forms only: ends a running modal loop
    bool Hovered = false;
    bool FocusByMouse = false;      // edit fields: the focus comes from a click
    bool ExpectChar = false;        // the next character message belongs to a routed key
    std::optional<char> CharToGive; // what that character message gives the control, if any
    std::uint16_t SwallowKeyUp = 0; // the key whose key-down a shortcut used up
    bool FirstShow = true;          // forms: the start-up show command applies once
    bool Painted = false;           // forms: drawn once; the shadow follows their first paint
    int Dpi = 0;                    // the density the window was last placed at
};

struct TMenuItem::TNative {
    UINT Id = 0;
};

struct TBitmap::TImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // 0xAARRGGBB, straight alpha, row by row from the top
};

namespace ui::win32 {

// The layer's window handle and the system's are the same value under two types; the backend
// converts between them here and nowhere else.
inline HWND SystemWindow(sys::HWND window) {
    return reinterpret_cast<HWND>(window);
}
inline sys::HWND LayerWindow(HWND window) {
    return reinterpret_cast<sys::HWND>(window);
}

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);
// A window's text (an edit field's, a caption), in UTF-8.
std::string WindowText(HWND window);
// The header of a 32-bit picture of that size with its rows from the top down, blue, green and
// red from the low byte up.
BITMAPINFO TopDown32(int width, int height);
COLORREF ColorRef(TColor color);
TColor FromColorRef(COLORREF color);

// The layout (places, sizes, font heights, pictures) is in pixels at 96 per inch; each window
// shows it at the density of its screen, which the program follows (per-monitor DPI-aware).
constexpr int LayoutDpi = 96;
// The window's density, pixels per inch.
int DpiOf(HWND window);
// A length of the layout at that density, and back.
inline int Scaled(int length, int dpi) {
    return MulDiv(length, dpi, LayoutDpi);
}
inline int Unscaled(int length, int dpi) {
    return MulDiv(length, LayoutDpi, dpi);
}
inline int UnscaledUp(int length, int dpi) {
    return (length * LayoutDpi + dpi - 1) / dpi;
}

HFONT MakeFont(const TFont& font, int dpi = LayoutDpi);
// The font for the controls: one per face, height, style, character set and density, kept for
// good.
HFONT SharedFont(const TFont& font, int dpi = LayoutDpi);
HBRUSH Brush(TColor color);
// The whole picture for GDI, 32 bits a pixel with premultiplied alpha.
HBITMAP MakeBitmap(const TBitmap& picture);
// Draws the picture's first width columns at (x, y), scaled to the density; grey draws it half
// opaque, as a disabled menu entry shows it.
void DrawPicture(HDC dc, const TBitmap& picture, int width, int x, int y, bool grey, int dpi);

// Shows the control at its window's density now: font, place and size, picture.
void Rescale(TControl& control);

void Bind(HWND window, TControl& control);
TControl* ControlOf(HWND window);
// The form whose top-level window this is, or null.
TForm* FormOfWindow(HWND window);
HWND WindowOf(const TControl& control);
HINSTANCE Instance();
// The program's icon (Application->Icon), for the forms' title bars; null before it is set.
HICON ApplicationIcon();
void RegisterClasses();
// The window that holds a control's children: a form's client area or a group box.
HWND ContainerOf(TWinControl& control);
// Parks a control's window until it gets a parent.
HWND ParkingWindow();
// Delivers the messages waiting now and returns; a quit message is left for the loop.
void ProcessEvents();

// Windows of our own classes.
extern const wchar_t* const FormClass;
extern const wchar_t* const LabelClass;
extern const wchar_t* const SpeedButtonClass;
extern const wchar_t* const GroupBoxClass;
extern const wchar_t* const HintClass;
extern const wchar_t* const ShadowClass;

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SpeedButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Notifications of child windows (commands, colours), handled alike by forms and groups.
bool ChildNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Mouse and cursor handling that every control shares: enter, leave, hints, the cursor.
bool CommonMouse(TControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
TShiftState ShiftNow();

// Accessibility (Win32Accessible.cpp): the accessible object a control's window answers
// WM_GETOBJECT with for its client area, and the events of a new caption.
bool IsClientObjectRequest(UINT message, LPARAM lParam);
LRESULT AccessibleObjectOf(HWND window, WPARAM wParam);
void TellCaptionChanged(TControl& control, HWND window);
// Posted to a speed button that assistive technology pressed: it clicks.
constexpr UINT PressMessage = WM_APP + 1;
// The layer's key routing for a key or character message of a control's window; true when the
// message is used up.
bool RouteKey(TWinControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Menus: the item behind a command identifier, and a form's menu bar built anew.
TMenuItem* MenuItemOf(UINT id);
void BuildMenuBar(TForm& form);
// The drop-down menus' entries and the menu bar's pictures, which the form draws for the
// menu: false for anything else.
bool MeasureMenuPicture(MEASUREITEMSTRUCT& measure, int dpi);
bool DrawMenuPicture(const DRAWITEMSTRUCT& draw, int dpi);
// The position of the enabled entry of a drop-down menu with that access key, or -1.
int AccessKeyEntry(HMENU menu, wchar_t key);

void FollowForm(TForm& form); // moves the form's shadow with it
// Posted to a form after its first paint: its shadow comes then, the window first.
constexpr UINT ShadowDueMessage = WM_APP + 1;
// The hint's window, when made, and the font of the hint shown now.
HWND HintWindow();
HFONT HintFont();

} // namespace ui::win32
