// Hints on Win32: one popup window of our own. While a TLMDShapeHint is enabled it is the
// shaped bubble (a rounded rectangle with a nose pointing down at the hinted place, a black
// border and a shadow), else a plain rectangle as the system's tooltips.

#include "ShapeHint.h"
#include "Win32Native.h"

namespace ui::win32 {
namespace {

constexpr int PaddingX = 6;
constexpr int PaddingY = 4;
constexpr int NoseHeight = 10;
constexpr int ShadowDepth = 3;
constexpr int Radius = 10; // the corner ellipse's width and height
constexpr UINT_PTR HideTimer = 2;
constexpr UINT HidePause = 2500; // how long a hint stays up, the platform's default

struct THintState {
    HWND Window = nullptr;
    TControl* Control = nullptr;
    bool Shaped = false;
    std::wstring Text;
    SIZE Bubble{};
    TColor Background = clInfoBk;
    TColor TextColor = clInfoText;
    HFONT Font = nullptr;
};

THintState& State() {
    static THintState state;
    return state;
}

HRGN BubbleRegion(int dx, int dy) {
    const THintState& s = State();
    HRGN bubble =
        CreateRoundRectRgn(dx, dy, dx + s.Bubble.cx + 1, dy + s.Bubble.cy + 1, Radius, Radius);
    const POINT nose[] = {{dx + 6, dy + s.Bubble.cy - 1},
                          {dx + 16, dy + s.Bubble.cy - 1},
                          {dx, dy + s.Bubble.cy + NoseHeight}};
    HRGN tip = CreatePolygonRgn(nose, 3, WINDING);
    CombineRgn(bubble, bubble, tip, RGN_OR);
    DeleteObject(tip);
    return bubble;
}

void Paint(HWND window) {
    THintState& s = State();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    RECT text{PaddingX, PaddingY, s.Bubble.cx - PaddingX, s.Bubble.cy - PaddingY};
    if (s.Shaped) {
        HRGN shadow = BubbleRegion(ShadowDepth, ShadowDepth);
        FillRgn(dc, shadow, Brush(clBtnShadow));
        DeleteObject(shadow);
        HRGN bubble = BubbleRegion(0, 0);
        FillRgn(dc, bubble, Brush(s.Background));
        FrameRgn(dc, bubble, Brush(clBlack), 1, 1);
        DeleteObject(bubble);
    } else {
        FillRect(dc, &area, Brush(s.Background));
        FrameRect(dc, &area, Brush(clBlack));
    }
    HGDIOBJ old = SelectObject(dc, s.Font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorRef(s.TextColor));
    DrawTextW(dc, s.Text.c_str(), static_cast<int>(s.Text.size()), &text,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(window, &paint);
}

SIZE Measure(const std::wstring& text, HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT area{0, 0, 400, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {area.right + 2 * PaddingX, area.bottom + 2 * PaddingY};
}

} // namespace

LRESULT CALLBACK HintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        HideHint();
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void ShowHintFor(TControl* control) {
    HideHint();
    if (control == nullptr || control->Hint().empty())
        return;
    THintState& s = State();
    if (s.Window == nullptr)
        s.Window =
            CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, HintClass, L"",
                            WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    const TLMDShapeHint* shape = TLMDShapeHint::Current();
    s.Control = control;
    s.Shaped = shape != nullptr;
    s.Text = Wide(control->Hint());
    if (s.Font != nullptr)
        DeleteObject(s.Font);
    TFont standard;
    standard.Color(clInfoText);
    const TFont& font = shape != nullptr ? *shape->Font : standard;
    s.Font = MakeFont(font);
    s.TextColor = font.Color();
    s.Background = shape != nullptr ? shape->Color() : clInfoBk;
    s.Bubble = Measure(s.Text, s.Font);
    POINT tip{};
    GetCursorPos(&tip);
    if (s.Shaped) {
        // The nose's tip is the window's lower left corner (above the shadow): the bubble
        // stands above the hinted place and to its right.
        const int width = s.Bubble.cx + ShadowDepth;
        const int height = s.Bubble.cy + NoseHeight + ShadowDepth;
        const int top = std::max(static_cast<int>(tip.y - s.Bubble.cy) - NoseHeight, 0);
        SetWindowPos(s.Window, HWND_TOPMOST, tip.x, top, width, height, SWP_NOACTIVATE);
        HRGN outline = BubbleRegion(0, 0);
        HRGN shadow = BubbleRegion(ShadowDepth, ShadowDepth);
        CombineRgn(outline, outline, shadow, RGN_OR);
        DeleteObject(shadow);
        SetWindowRgn(s.Window, outline, TRUE); // the window owns the region now
    } else {
        SetWindowRgn(s.Window, nullptr, TRUE);
        SetWindowPos(s.Window, HWND_TOPMOST, tip.x, tip.y + 20, s.Bubble.cx, s.Bubble.cy,
                     SWP_NOACTIVATE);
    }
    ShowWindow(s.Window, SW_SHOWNOACTIVATE);
    InvalidateRect(s.Window, nullptr, TRUE);
    SetTimer(s.Window, HideTimer, HidePause, nullptr);
}

void HideHint() {
    THintState& s = State();
    if (s.Window != nullptr) {
        KillTimer(s.Window, HideTimer);
        ShowWindow(s.Window, SW_HIDE);
    }
    s.Control = nullptr;
}

HWND HintWindow() {
    return State().Window;
}

bool HintShaped() {
    return State().Shaped;
}

TControl* HintedControl() {
    return State().Window != nullptr && IsWindowVisible(State().Window) ? State().Control : nullptr;
}

} // namespace ui::win32
