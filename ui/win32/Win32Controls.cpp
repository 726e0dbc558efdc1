// The controls on Win32: a real EDIT control and a real push button, subclassed so that the
// layer's key routing sees each key before them; labels, speed buttons and group boxes are
// windows of our own that draw themselves.

#include "Buttons.h"
#include "Geometry.h"
#include "HintTiming.h"
#include "KeyRouting.h"
#include "StdCtrls.h"
#include "Win32Native.h"

namespace ui::win32 {

TShiftState ShiftNow() {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0)
        shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0)
        shift.Include(ssAlt);
    return shift;
}

namespace {

LRESULT CallOriginal(TControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (control.Native().Original != nullptr)
        return CallWindowProcW(control.Native().Original, window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// The character the keyboard layout gives for the key with Shift (and Caps Lock) as they are,
// without Ctrl and Alt, which the layer's routing applies itself.
char32_t TypedChar(UINT key, LPARAM lParam) {
    // A packet key (an on-screen keyboard, an input method) carries its character itself.
    if (key == VK_PACKET)
        return static_cast<char32_t>(HIWORD(lParam));
    BYTE state[256];
    if (!GetKeyboardState(state))
        return 0;
    for (int modifier : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU})
        state[modifier] = 0;
    wchar_t buffer[4]{};
    const UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFFu;
    const int made = ToUnicode(key, scan, state, buffer, 4, 0);
    return made == 1 ? static_cast<char32_t>(buffer[0]) : 0;
}

void GiveChar(TControl& control, HWND window, char character, LPARAM lParam) {
    const std::wstring wide = Wide(ui::Utf8FromAnsi(character));
    if (!wide.empty())
        CallOriginal(control, window, WM_CHAR, wide[0], lParam);
}

// The procedure put in front of the system's own for edit fields and push buttons.
LRESULT CALLBACK RoutedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = dynamic_cast<TWinControl*>(ControlOf(window));
    if (control == nullptr || control->Destroying())
        return DefWindowProcW(window, message, wParam, lParam);
    if (RouteKey(*control, window, message, wParam, lParam))
        return 0;
    if (CommonMouse(*control, window, message, wParam, lParam))
        return message == WM_SETCURSOR ? TRUE : 0;
    if (IsClientObjectRequest(message, lParam) && dynamic_cast<TEdit*>(control) != nullptr)
        return AccessibleObjectOf(window, wParam);
    switch (message) {
    case WM_LBUTTONDOWN: {
        control->Native().FocusByMouse = true;
        const LRESULT result = CallOriginal(*control, window, message, wParam, lParam);
        control->Native().FocusByMouse = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = CallOriginal(*control, window, message, wParam, lParam);
        control->DoFocusIn(control->Native().FocusByMouse);
        return result;
    }
    case WM_ENTERIDLE:
        // The field's own context menu is open (Shift+F10, the menu key).
        if (wParam == MSGF_MENU && Application->Hooks.MenuOpened)
            Application->Hooks.MenuOpened();
        break;
    default:
        break;
    }
    return CallOriginal(*control, window, message, wParam, lParam);
}

HCURSOR CursorOf(TCursor cursor) {
    switch (cursor) {
    case crHandPoint:
        return LoadCursorW(nullptr, IDC_HAND);
    case crIBeam:
        return LoadCursorW(nullptr, IDC_IBEAM);
    case crArrow:
        return LoadCursorW(nullptr, IDC_ARROW);
    default:
        return nullptr;
    }
}

// Draws the text: a label's as it is shown, without the underline of an access key (as the
// platform shows it until the keyboard cues are asked for); a speed button's and a group box's
// marked, which DrawText reads as the marks of an access key.
void PaintText(HDC dc, TControl& control, const std::string& caption, RECT& area, UINT format) {
    const std::wstring text = Wide(caption);
    HGDIOBJ oldFont = SelectObject(dc, control.Native().Font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorRef(control.Font->Color()));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    SelectObject(dc, oldFont);
}

UINT LabelFormat(bool wordWrap) {
    return DT_LEFT | DT_NOPREFIX | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
}

// A device context for measuring text, made once: the screen's would be asked for and given
// back at every measure.
HDC MeasuringContext() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// The width of the ink of one line of text drawn from the left edge with the font selected
// into the device context, at least the measure. Under Wine the drawn text can reach a column
// past the measure (the home page address's last "e" does), which a label of the measured
// width would cut off.
int InkWidth(HDC reference, const std::wstring& text, int measured, int lineHeight) {
    const int width = measured + lineHeight;
    const BITMAPINFO info = TopDown32(width, lineHeight);
    void* bits = nullptr;
    HBITMAP surface = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (surface == nullptr)
        return measured;
    HDC dc = CreateCompatibleDC(reference);
    HGDIOBJ oldSurface = SelectObject(dc, surface);
    HGDIOBJ oldFont = SelectObject(dc, GetCurrentObject(reference, OBJ_FONT));
    RECT area{0, 0, width, lineHeight};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int ink = 0;
    for (int y = 0; y < lineHeight; ++y)
        for (int x = width - 1; x >= std::max(ink, measured); --x)
            if ((pixels[y * width + x] & 0xFFFFFFu) != 0xFFFFFFu) {
                ink = x + 1;
                break;
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldSurface);
    DeleteObject(surface);
    DeleteDC(dc);
    return std::max(ink, measured);
}

void PaintLabel(HWND window, TControl& control) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, Brush(control.Color()));
    auto* label = dynamic_cast<TLabel*>(&control);
    PaintText(dc, control, control.CaptionShown().Text, area,
              label != nullptr ? LabelFormat(label->WordWrap()) : DT_LEFT);
    EndPaint(window, &paint);
}

void PaintSpeedButton(HWND window, TSpeedButton& button) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, Brush(clBtnFace));
    const bool down = button.Down();
    DrawEdge(dc, &area, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const ui::TSize glyph =
        ui::SpeedButtonGlyph({button.Glyph->Width(), button.Glyph->Height()}, button.NumGlyphs());
    HGDIOBJ oldFont = SelectObject(dc, button.Native().Font);
    const ui::TShownCaption shown = button.CaptionShown();
    const std::wstring text = Wide(shown.Text);
    SIZE textSize{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &textSize);
    SelectObject(dc, oldFont);
    // The face is laid out at the layout's density and shown at the window's.
    const int dpi = DpiOf(window);
    const ui::TSpeedButtonFace face =
        ui::SpeedButtonFace({Unscaled(area.right, dpi), Unscaled(area.bottom, dpi)},
                            {glyph.Width, glyph.Height}, UnscaledUp(textSize.cx, dpi), down);
    if (glyph.Width > 0)
        DrawPicture(dc, *button.Glyph, glyph.Width, Scaled(face.Glyph.X, dpi),
                    Scaled(face.Glyph.Y, dpi), false, dpi);
    RECT textArea{Scaled(face.Text.Left, dpi), Scaled(face.Text.Top, dpi),
                  Scaled(face.Text.Left + face.Text.Width, dpi),
                  Scaled(face.Text.Top + face.Text.Height, dpi)};
    PaintText(dc, button, shown.Marked(), textArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    EndPaint(window, &paint);
}

void PaintGroupBox(HWND window, TControl& group) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, Brush(group.Color()));
    HGDIOBJ oldFont = SelectObject(dc, group.Native().Font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, oldFont);
    // Without a caption the frame still starts half a text line down, less one, as the
    // platform's group box draws it: a box a few pixels high shows as one etched line.
    RECT frame = area;
    frame.top = group.Caption().empty() ? std::min(metrics.tmHeight / 2 - 1, area.bottom - 3)
                                        : metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!group.Caption().empty()) {
        const ui::TShownCaption shown = group.CaptionShown();
        const std::wstring text = Wide(shown.Text);
        oldFont = SelectObject(dc, group.Native().Font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, oldFont);
        const int dpi = DpiOf(window);
        RECT caption{Scaled(8, dpi), 0, Scaled(8, dpi) + size.cx + Scaled(4, dpi),
                     metrics.tmHeight};
        FillRect(dc, &caption, Brush(group.Color()));
        caption.left += Scaled(2, dpi);
        PaintText(dc, group, shown.Marked(), caption, DT_LEFT | DT_SINGLELINE);
    }
    EndPaint(window, &paint);
}

// The left button pressed on a label or speed button and released, for the common code to
// tell a click. The pointer is held meanwhile, so that the release comes here wherever it is.
void PressAndRelease(TGraphicControl& control, HWND window, UINT message, LPARAM lParam) {
    if (message != WM_LBUTTONUP) {
        SetCapture(window);
        control.DoLeftButtonDown();
        return;
    }
    if (GetCapture() == window)
        ReleaseCapture();
    RECT area;
    GetClientRect(window, &area);
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    control.DoLeftButtonUp(PtInRect(&area, at) != FALSE);
}

LRESULT OwnControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       void (*paint)(HWND, TControl&)) {
    TControl* control = ControlOf(window);
    if (control == nullptr || control->Destroying())
        return DefWindowProcW(window, message, wParam, lParam);
    if (CommonMouse(*control, window, message, wParam, lParam))
        return message == WM_SETCURSOR ? TRUE : 0;
    if (IsClientObjectRequest(message, lParam))
        return AccessibleObjectOf(window, wParam);
    switch (message) {
    case PressMessage:
        if (auto* speed = dynamic_cast<TSpeedButton*>(control);
            speed != nullptr && speed->Enabled())
            speed->Click();
        return 0;
    case WM_PAINT:
        paint(window, *control);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        if (auto* graphic = dynamic_cast<TGraphicControl*>(control); graphic != nullptr)
            PressAndRelease(*graphic, window, message, lParam);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void PaintSpeedButtonControl(HWND window, TControl& control) {
    PaintSpeedButton(window, static_cast<TSpeedButton&>(control));
}

} // namespace

// The layer's routing for a key message; true when the message is used up.
bool RouteKey(TWinControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TControl::TNative& native = control.Native();
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const auto key = static_cast<std::uint16_t>(wParam);
        const bool repeated = (lParam & (LPARAM{1} << 30)) != 0;
        const ui::TKeyOutcome outcome =
            ui::RouteKeyDown(control, key, ShiftNow(), TypedChar(key, lParam), repeated);
        // The character message that follows belongs to this key when the routing says so: it
        // gives what the routing left of the character, or nothing.
        native.ExpectChar = outcome.OwnsChar;
        native.CharToGive = outcome.Char;
        if (outcome.KeyToControl)
            return false;
        // A shortcut's key-up must not reach the system either: F10's would open the menu.
        native.SwallowKeyUp = key;
        return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (native.SwallowKeyUp == 0 || native.SwallowKeyUp != wParam)
            return false;
        native.SwallowKeyUp = 0;
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (!native.ExpectChar)
            return false;
        native.ExpectChar = false;
        if (native.CharToGive)
            GiveChar(control, window, *native.CharToGive, lParam);
        native.CharToGive.reset();
        return true;
    default:
        return false;
    }
}

bool CommonMouse(TControl& control, HWND window, UINT message, WPARAM, LPARAM) {
    TControl::TNative& native = control.Native();
    switch (message) {
    case WM_MOUSEMOVE:
        // After its window was hidden the control was left without a leave message.
        if (!native.Hovered || !control.MouseInside()) {
            native.Hovered = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            control.DoMouseEnter();
        }
        return false;
    case WM_MOUSELEAVE:
        native.Hovered = false;
        control.DoMouseLeave();
        return true;
    case WM_SETCURSOR:
        if (HCURSOR cursor = CursorOf(control.Cursor()); cursor != nullptr) {
            SetCursor(cursor);
            return true;
        }
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ui::CancelHint();
        return false;
    default:
        return false;
    }
}

bool ChildNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND: {
        TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (TMenuItem* item = MenuItemOf(LOWORD(wParam)); item != nullptr)
                DispatchEvent([item] { item->Click(); });
            result = 0;
            return true;
        }
        if (control == nullptr || control->Destroying())
            return false;
        if (HIWORD(wParam) == BN_CLICKED && dynamic_cast<TButton*>(control) != nullptr)
            DispatchEvent([control] { control->Click(); });
        else if (HIWORD(wParam) == EN_CHANGE)
            if (auto* edit = dynamic_cast<TEdit*>(control); edit != nullptr)
                edit->DoChange();
        result = 0;
        return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (control == nullptr)
            return false;
        auto* dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ColorRef(control->Font->Color()));
        SetBkColor(dc, ColorRef(control->Color()));
        result = reinterpret_cast<LRESULT>(Brush(control->Color()));
        return true;
    }
    default:
        return false;
    }
}

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return OwnControlProc(window, message, wParam, lParam, PaintLabel);
}

LRESULT CALLBACK SpeedButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return OwnControlProc(window, message, wParam, lParam, PaintSpeedButtonControl);
}

LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT result = 0; ChildNotification(message, wParam, lParam, result))
        return result;
    return OwnControlProc(window, message, wParam, lParam, PaintGroupBox);
}

} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

namespace {

// Where the control's window belongs now: its parent's container, or the parking window.
HWND HomeOf(TControl& control) {
    TWinControl* parent = control.Parent();
    return parent != nullptr ? ContainerOf(*parent) : ParkingWindow();
}

// Made in its place at once when its parent has its window, as a waiting form's controls do.
HWND MakeChild(TControl& control, const wchar_t* windowClass, DWORD style, DWORD extended) {
    return CreateWindowExW(extended, windowClass, L"",
                           WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | style, 0, 0, 0, 0,
                           HomeOf(control), nullptr, Instance(), nullptr);
}

void Subclass(TControl& control) {
    HWND window = control.Native().Window;
    control.Native().Original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RoutedProc)));
}

void MirrorFont(TControl& control) {
    TControl::TNative& native = control.Native();
    HFONT font = SharedFont(*control.Font, DpiOf(native.Window));
    if (font == native.Font)
        return;
    native.Font = font;
    SendMessageW(native.Window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    InvalidateRect(native.Window, nullptr, TRUE);
}

} // namespace

void MakeControl(TControl& control) {
    HWND window = nullptr;
    if (dynamic_cast<TEdit*>(&control) != nullptr)
        window = MakeChild(control, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    else if (dynamic_cast<TButton*>(&control) != nullptr)
        window = MakeChild(control, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
    else if (dynamic_cast<TGroupBox*>(&control) != nullptr)
        window = MakeChild(control, GroupBoxClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    else if (dynamic_cast<TSpeedButton*>(&control) != nullptr)
        window = MakeChild(control, SpeedButtonClass, 0, 0);
    else
        window = MakeChild(control, LabelClass, 0, 0);
    control.Native().Window = window;
    Bind(window, control);
    if (dynamic_cast<TEdit*>(&control) != nullptr || dynamic_cast<TButton*>(&control) != nullptr)
        Subclass(control);
}

void MirrorAll(TControl& control) {
    for (TChange change : {TChange::Font, TChange::Caption, TChange::Bounds, TChange::Visible,
                           TChange::Enabled, TChange::Name, TChange::WordWrap,
                           TChange::FocusControl, TChange::MaxLength, TChange::Look})
        Mirror(control, change);
    if (control.Parent() != nullptr)
        Mirror(control, TChange::Parent);
}

void DestroyWidget(TControl& control) {
    TControl::TNative& native = control.Native();
    if (native.Window != nullptr && IsWindow(native.Window)) {
        RemovePropW(native.Window, L"TamsuviControl");
        if (native.Original != nullptr)
            SetWindowLongPtrW(native.Window, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(native.Original));
        DestroyWindow(native.Window);
    }
    native.Window = nullptr;
    native.MenuBar = nullptr; // a form's, freed with its window
    native.Font = nullptr;    // shared, kept for the next control that asks for it
}

void Mirror(TControl& control, TChange change) {
    HWND window = control.Native().Window;
    if (control.Destroying())
        return;
    if (window == nullptr)
        return;
    switch (change) {
    case TChange::Bounds: {
        // Edge by edge, so that controls that meet at 96 pixels per inch meet at every density.
        const int dpi = DpiOf(window);
        control.Native().Dpi = dpi;
        const int left = Scaled(control.Left(), dpi), top = Scaled(control.Top(), dpi);
        SetWindowPos(
            window, nullptr, left, top, Scaled(control.Left() + control.Width(), dpi) - left,
            Scaled(control.Top() + control.Height(), dpi) - top, SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case TChange::Visible:
        // Made shown: each showing is a round trip to the window system under Wine.
        if (((GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0) != control.Visible())
            ShowWindow(window, control.Visible() ? SW_SHOWNA : SW_HIDE);
        break;
    case TChange::Enabled:
        EnableWindow(window, control.Enabled() ? TRUE : FALSE);
        InvalidateRect(window, nullptr, TRUE);
        break;
    case TChange::Caption:
        // Marked as the system's controls hold their text: a push button draws it so.
        if (dynamic_cast<TEdit*>(&control) == nullptr)
            SetWindowTextW(window, Wide(control.CaptionShown().Marked()).c_str());
        InvalidateRect(window, nullptr, TRUE);
        TellCaptionChanged(control, window);
        break;
    case TChange::Font:
        MirrorFont(control);
        break;
    case TChange::Color:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case TChange::Parent: {
        // A control made in its place (a waiting form's) is there already.
        if (const HWND home = HomeOf(control); GetParent(window) != home)
            SetParent(window, home);
        // Created later, drawn above: the last control given a parent is on top.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Its new window may stand on a screen of another density than the parking window.
        if (DpiOf(window) != control.Native().Dpi)
            Rescale(control);
        break;
    }
    case TChange::WordWrap:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case TChange::MaxLength:
        if (auto* edit = dynamic_cast<TEdit*>(&control); edit != nullptr)
            SendMessageW(window, EM_SETLIMITTEXT, static_cast<WPARAM>(edit->MaxLength()), 0);
        break;
    case TChange::Look:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case TChange::Cursor:
    case TChange::Hint:
    case TChange::Name:
    case TChange::FocusControl:
    case TChange::Frame: // forms only (MirrorForm)
        break;
    }
}

void SetFocus(TWinControl& control) {
    if (HWND window = control.Native().Window; window != nullptr)
        ::SetFocus(window);
}

bool HasFocus(const TWinControl& control) {
    return control.Native().Window != nullptr && GetFocus() == control.Native().Window;
}

bool IsSeen(const TControl& control) {
    return control.Native().Window != nullptr && IsWindowVisible(control.Native().Window);
}

sys::HWND Handle(TWinControl& control) {
    return LayerWindow(control.Native().Window);
}

bool HandleAllocated(const TWinControl& control) {
    return control.Native().Window != nullptr;
}

std::string EditText(const TEdit& edit) {
    HWND window = edit.Native().Window;
    if (window == nullptr)
        return {};
    return WindowText(window);
}

void SetEditText(TEdit& edit, const std::string& text) {
    HWND window = edit.Native().Window;
    if (window == nullptr)
        return;
    const std::wstring wide = Wide(text);
    SetWindowTextW(window, wide.c_str());
    // The caret after the new text, where typing and pasting go on.
    SendMessageW(window, EM_SETSEL, wide.size(), static_cast<LPARAM>(wide.size()));
}

void SelectEdit(TEdit& edit, int start, int length) {
    HWND window = edit.Native().Window;
    if (length < 0)
        SendMessageW(window, EM_SETSEL, 0, -1);
    else
        SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(start),
                     static_cast<LPARAM>(start + length));
}

int EditSelStart(const TEdit& edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit.Native().Window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

int EditSelLength(const TEdit& edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit.Native().Window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

ui::TTextExtent MeasureLabelText(const TFont& font, const std::string& text, int wrapWidth) {
    // Measured in the font as the screen shows it, which at a higher density may take a little
    // more than its share, and given in the layout's pixels, rounded up.
    const int dpi = DpiOf(nullptr);
    const auto layout = [dpi](LONG length) { return UnscaledUp(static_cast<int>(length), dpi); };
    HDC dc = MeasuringContext();
    HGDIOBJ oldFont = SelectObject(dc, SharedFont(font, dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring wide = Wide(text);
    RECT area{0, 0, wrapWidth > 0 ? Scaled(wrapWidth, dpi) : 32767, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
              LabelFormat(wrapWidth > 0) | DT_CALCRECT);
    const int width = static_cast<int>(area.right);
    const int ink = wrapWidth > 0 ? 0 : InkWidth(dc, wide, width, metrics.tmHeight);
    SelectObject(dc, oldFont);
    return {layout(width), layout(area.bottom), ink > 0 ? layout(ink) : 0};
}

} // namespace ui::backend

void ui::win32::Rescale(TControl& control) {
    using ui::backend::TChange;
    for (TChange change : {TChange::Font, TChange::Bounds, TChange::Look})
        ui::backend::Mirror(control, change);
}

TControl::TNative* ui::backend::NewControlNative() {
    return new TControl::TNative;
}

void TControl::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
