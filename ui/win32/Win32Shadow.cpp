// The form shadow on Win32: two thin windows of the form along the right and bottom edges of
// its frame, which follow it as it moves, hides, minimises or maximises. They are owned by the
// form, layered, and take neither activation nor the mouse, so the system keeps them with it.
//
// Under Wine they are right only where Wine stacks and frames the windows itself (its X11
// driver with "Managed" off). As Wine runs by default the desktop's window manager frames the
// windows: a Windows program then learns neither the real frame nor where the desktop's other
// windows stand, and a strip, an unmanaged X window, would lie over all of them. There the
// form has no shadow.

#include "Geometry.h"
#include "Win32Native.h"

#include <algorithm>
#include <string>
#include <string_view>

struct TLMDFormShadow::TNative {
    HWND Right = nullptr;
    HWND Bottom = nullptr;
};

namespace ui::win32 {
namespace {

std::vector<TLMDFormShadow*>& Shadows() {
    static std::vector<TLMDFormShadow*> shadows;
    return shadows;
}

constexpr const wchar_t* ShadowProperty = L"TamsuviShadow";

// A Wine setting as Wine's X11 driver reads it: the program's own (AppDefaults) first, then
// the user's; empty when neither is set.
std::wstring WineSetting(const wchar_t* section, const wchar_t* name) {
    wchar_t path[MAX_PATH]{};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path, length);
    program = program.substr(program.find_last_of(L"\\/") + 1);
    const std::wstring keys[] = {L"Software\\Wine\\AppDefaults\\" + program + L"\\" + section,
                                 std::wstring(L"Software\\Wine\\") + section};
    for (const std::wstring& key : keys) {
        wchar_t value[64]{};
        DWORD size = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value,
                         &size) == ERROR_SUCCESS)
            return value;
    }
    return {};
}

bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Whether the strips can stand where a shadow belongs: always on Windows; under Wine only with
// "Managed" set to no (Wine takes y, t or 1 for yes, and yes when unset).
bool StripsFitDesktop() {
    static const bool fit = [] {
        if (!UnderWine())
            return true;
        const std::wstring managed = WineSetting(L"X11 Driver", L"Managed");
        return !managed.empty() &&
               std::wstring_view(L"yYtT1").find(managed[0]) == std::wstring_view::npos;
    }();
    return fit;
}

// The frame as the screen shows it. On Windows 10 and later the window's rectangle takes in
// borders that the desktop composition leaves out of sight; its own measure is the real frame.
RECT VisibleFrame(HWND form) {
    RECT frame{};
    GetWindowRect(form, &frame);
    if (UnderWine())
        return frame;
    using TGetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    static const auto getAttribute = [] {
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        return dwm != nullptr ? reinterpret_cast<TGetAttribute>(reinterpret_cast<void*>(
                                    GetProcAddress(dwm, "DwmGetWindowAttribute")))
                              : nullptr;
    }();
    constexpr DWORD ExtendedFrameBounds = 9; // DWMWA_EXTENDED_FRAME_BOUNDS
    RECT visible{};
    if (getAttribute != nullptr &&
        SUCCEEDED(getAttribute(form, ExtendedFrameBounds, &visible, sizeof(visible))) &&
        visible.right > visible.left)
        return visible;
    return frame;
}

HWND MakeStrip(TLMDFormShadow& shadow, HWND form) {
    // Owned by the form, so it stays with it; it takes neither activation nor the mouse.
    HWND strip =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED,
                        ShadowClass, L"", WS_POPUP, 0, 0, 0, 0, form, nullptr, Instance(), nullptr);
    // Opaque: layered for the system's own drawing of windows that stand apart from the form.
    SetLayeredWindowAttributes(strip, 0, 255, LWA_ALPHA);
    SetPropW(strip, ShadowProperty, &shadow);
    return strip;
}

// The place in the stacking order after which the strips go: the nearest window above the form
// that is not one of them, or the top when there is none.
HWND WindowAbove(HWND form, const TLMDFormShadow::TNative& native) {
    HWND above = GetWindow(form, GW_HWNDPREV);
    while (above != nullptr && (above == native.Right || above == native.Bottom))
        above = GetWindow(above, GW_HWNDPREV);
    return above != nullptr ? above : HWND_TOP;
}

} // namespace

void FollowForm(TForm& form) {
    for (TLMDFormShadow* shadow : Shadows())
        if (shadow->Form() == &form)
            ui::backend::MirrorShadow(*shadow);
}

LRESULT CALLBACK ShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* shadow = static_cast<TLMDFormShadow*>(GetPropW(window, ShadowProperty));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        if (shadow != nullptr)
            FillRect(dc, &area, Brush(shadow->Shadow->Color()));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

void CreateShadow(TLMDFormShadow& shadow) {
    Shadows().push_back(&shadow);
    MirrorShadow(shadow);
}

void MirrorShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    if (shadow.Form() == nullptr || shadow.Form()->Native().Window == nullptr)
        return;
    // Not before the form is first drawn: the window comes first, its shadow after it.
    if (!StripsFitDesktop() || !shadow.Form()->Native().Painted)
        return;
    HWND form = shadow.Form()->Native().Window;
    if (native.Right == nullptr) {
        // The strips belong to the form's window, made with it.
        native.Right = MakeStrip(shadow, form);
        native.Bottom = MakeStrip(shadow, form);
    }
    const int depth = Scaled(shadow.Shadow->Depth(), DpiOf(form));
    const bool shown = ShadowShows(shadow.Enabled(), depth, IsWindowVisible(form) != FALSE,
                                   shadow.Form()->WindowState());
    if (!shown) {
        ShowWindow(native.Right, SW_HIDE);
        ShowWindow(native.Bottom, SW_HIDE);
        return;
    }
    const RECT frame = VisibleFrame(form);
    const TShadowStrips strips = ShadowStrips(
        {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}, depth);
    // In the stacking order the strips stand right above their form and below every window
    // above it, another program's or the about window.
    const HWND above = WindowAbove(form, native);
    const auto place = [above](HWND strip, const TBounds& at) {
        SetWindowPos(strip, above, at.Left, at.Top, at.Width, at.Height,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    };
    place(native.Right, strips.Right);
    place(native.Bottom, strips.Bottom);
    InvalidateRect(native.Right, nullptr, FALSE);
    InvalidateRect(native.Bottom, nullptr, FALSE);
}

void DestroyShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    auto& shadows = Shadows();
    shadows.erase(std::remove(shadows.begin(), shadows.end(), &shadow), shadows.end());
    for (HWND strip : {native.Right, native.Bottom})
        if (strip != nullptr && IsWindow(strip))
            DestroyWindow(strip);
    native.Right = native.Bottom = nullptr;
}

} // namespace ui::backend

TLMDFormShadow::TNative* ui::backend::NewShadowNative() {
    return new TLMDFormShadow::TNative;
}

void TLMDFormShadow::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
