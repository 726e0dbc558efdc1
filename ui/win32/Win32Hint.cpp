// Hints on Win32: one popup window of our own, the shaped bubble of TLMDShapeHint (a rounded
// rectangle with a nose pointing down at the hinted place, a black border and a shadow), shown
// and hidden when the common code says (HintTiming.h).

#include "Geometry.h"
#include "HintTiming.h"
#include "ShapeHint.h"
#include "Win32Native.h"

namespace ui::win32 {
namespace {

// Showing a hint first fills one shared state: text, font and colours, then the layout, which
// needs the measured text and the cursor's position. The window is then placed, cut to the joined
// outline of bubble and shadow, and shown. Painting reads the same state and builds the same
// regions again. Hiding keeps the window and font for the next hint, while the timer runs apart
// from both and only calls the common code when due.
struct THintState {
    HWND Window = nullptr;
    UINT_PTR Timer = 0;
    std::wstring Text;
    ui::TShapedHintLayout Layout;
    TColor Background = clInfoBk;
    TColor TextColor = clInfoText;
    HFONT Font = nullptr;
};

THintState& State() {
    static THintState state;
    return state;
}

// Bubble and nose joined, shifted by dx and dy: zero gives the bubble, the shadow depth its
// shadow. The caller owns the region and must delete it or hand it on.
HRGN BubbleRegion(int dx, int dy) {
    const ui::TShapedHintLayout& layout = State().Layout;
    const int corner = 2 * layout.CornerRadius; // the corner ellipse's width and height
    // The region leaves out its right and bottom edges, hence the added one: a bubble 100 wide at
    // dx 0 passes 101.
    HRGN bubble = CreateRoundRectRgn(dx, dy, dx + layout.Bubble.Width + 1,
                                     dy + layout.Bubble.Height + 1, corner, corner);
    POINT nose[3];
    for (std::size_t i = 0; i < layout.Nose.size(); ++i)
        nose[i] = {dx + layout.Nose[i].X, dy + layout.Nose[i].Y};
    HRGN tip = CreatePolygonRgn(nose, 3, WINDING);
    CombineRgn(bubble, bubble, tip, RGN_OR);
    DeleteObject(tip);
    return bubble;
}

void Paint(HWND window) {
    THintState& s = State();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const ui::TBounds& place = s.Layout.Text;
    RECT text{place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
    // Back to front: the bubble covers most of the shadow, and the border goes on last so that no
    // fill overwrites it.
    HRGN shadow = BubbleRegion(s.Layout.ShadowDepth, s.Layout.ShadowDepth);
    FillRgn(dc, shadow, Brush(clBtnShadow));
    DeleteObject(shadow);
    HRGN bubble = BubbleRegion(0, 0);
    FillRgn(dc, bubble, Brush(s.Background));
    FrameRgn(dc, bubble, Brush(clBlack), 1, 1);
    DeleteObject(bubble);
    HGDIOBJ old = SelectObject(dc, s.Font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorRef(s.TextColor));
    DrawTextW(dc, s.Text.c_str(), static_cast<int>(s.Text.size()), &text,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(window, &paint);
}

ui::TSize Measure(const std::wstring& text, HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // Only the width limits the text; DT_CALCRECT draws nothing and sets the height, narrowing the
    // width for a short line. The other flags must match those in Paint, or the lines would break
    // differently there.
    RECT area{0, 0, ui::HintWrapWidth, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {static_cast<int>(area.right), static_cast<int>(area.bottom)};
}

void CALLBACK HintTimerDue(HWND, UINT, UINT_PTR, DWORD) {
    ui::HintTimerDue();
}

} // namespace

LRESULT CALLBACK HintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    // Mouse input falls through to the program's window below.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Null until the first hint is shown; hiding leaves it set.
HWND HintWindow() {
    return State().Window;
}

HFONT HintFont() {
    return State().Font;
}

} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

void ShowHintWindow(TControl& control, const TLMDShapeHint& shape) {
    THintState& s = State();
    if (s.Window == nullptr)
        s.Window =
            CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, HintClass, L"",
                            WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    s.Text = Wide(control.Hint());
    if (s.Font != nullptr)
        DeleteObject(s.Font);
    // In the hinted control's density; the bubble around the text keeps its pixel margins.
    s.Font = MakeFont(*shape.Font, DpiOf(WindowOf(control)));
    s.TextColor = shape.Font->Color();
    s.Background = shape.Color();
    POINT tip{};
    GetCursorPos(&tip);
    s.Layout =
        ui::ShapedHint(Measure(s.Text, s.Font), {static_cast<int>(tip.x), static_cast<int>(tip.y)});
    const ui::TBounds& place = s.Layout.Window;
    SetWindowPos(s.Window, HWND_TOPMOST, place.Left, place.Top, place.Width, place.Height,
                 SWP_NOACTIVATE);
    // Window regions count from the window's own corner, so the offsets are those Paint uses.
    HRGN outline = BubbleRegion(0, 0);
    HRGN shadow = BubbleRegion(s.Layout.ShadowDepth, s.Layout.ShadowDepth);
    CombineRgn(outline, outline, shadow, RGN_OR);
    DeleteObject(shadow);
    SetWindowRgn(s.Window, outline, TRUE); // the window owns the region now
    ShowWindow(s.Window, SW_SHOWNOACTIVATE);
    InvalidateRect(s.Window, nullptr, TRUE);
}

void HideHintWindow() {
    if (State().Window != nullptr)
        ShowWindow(State().Window, SW_HIDE);
}

void StartHintTimer(std::chrono::milliseconds delay) {
    // A thread's timer, so that it runs in every message loop, a modal one's too.
    THintState& s = State();
    // With no timer yet the id is 0 and the system picks one; passing that id again replaces the
    // running timer instead of adding a second. It fires repeatedly until stopped.
    s.Timer = SetTimer(nullptr, s.Timer, static_cast<UINT>(delay.count()), HintTimerDue);
}

void StopHintTimer() {
    THintState& s = State();
    if (s.Timer != 0)
        KillTimer(nullptr, s.Timer);
    // Cleared so that a second stop does nothing and the next start gets a new id.
    s.Timer = 0;
}

} // namespace ui::backend
