// Forms on Win32: top-level windows with the frame their border style asks for, the menu bar,
// placement, showing, the modal display and activation.

#include "Geometry.h"
#include "Menus.h"
#include "Win32Native.h"

#include <algorithm>

namespace ui::win32 {
namespace {

ui::TFrameStyle FrameOf(const TForm& form) {
    return ui::FrameStyleOf(form.BorderStyle(), form.BorderIcons());
}

DWORD StyleOf(const TForm& form) {
    const ui::TFrameStyle frame = FrameOf(form);
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (frame.Resizable)
        style |= WS_THICKFRAME;
    if (frame.SystemMenu)
        style |= WS_SYSMENU;
    if (frame.MinimiseBox)
        style |= WS_MINIMIZEBOX;
    if (frame.MaximiseBox)
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD ExStyleOf(const TForm& form) {
    DWORD style = WS_EX_CONTROLPARENT;
    if (FrameOf(form).Dialog)
        style |= WS_EX_DLGMODALFRAME;
    return style;
}

// The frame and menu bar around the client area, as the window has them now.
SIZE FrameExtra(const TForm& form) {
    HWND window = form.Native().Window;
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    if (outer.right - outer.left > 0)
        return {(outer.right - outer.left) - client.right,
                (outer.bottom - outer.top) - client.bottom};
    RECT area{0, 0, 0, 0};
    // Before the window exists: the system's measure, with a menu bar of one line.
    const bool menu = form.Menu() != nullptr && form.Menu()->Items->Count() > 0;
    AdjustWindowRectEx(&area, StyleOf(form), menu ? TRUE : FALSE, ExStyleOf(form));
    return {area.right - area.left, area.bottom - area.top};
}

// The client area's size on the screen: the layout's at the window's density.
SIZE ClientOnScreen(const TForm& form) {
    const int dpi = DpiOf(form.Native().Window);
    return {Scaled(form.ClientWidth(), dpi), Scaled(form.ClientHeight(), dpi)};
}

void ApplyClientSize(TForm& form) {
    HWND window = form.Native().Window;
    const SIZE client = ClientOnScreen(form);
    // Measured again after the change: the menu bar's height depends on the width it gets.
    // Each change is a round trip to the window system under Wine: none when it is right.
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE extra = FrameExtra(form);
        RECT outer{};
        GetWindowRect(window, &outer);
        if (outer.right - outer.left == client.cx + extra.cx &&
            outer.bottom - outer.top == client.cy + extra.cy)
            break;
        SetWindowPos(window, nullptr, 0, 0, client.cx + extra.cx, client.cy + extra.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CALLBACK RescaleChild(HWND window, LPARAM) {
    if (TControl* control = ControlOf(window); control != nullptr)
        Rescale(*control);
    return TRUE;
}

// The form moved to a screen of another density: everything in it is shown at that density,
// in the place the system proposes.
void FollowDensity(TForm& form, const RECT& proposed) {
    HWND window = form.Native().Window;
    EnumChildWindows(window, RescaleChild, 0);
    SetWindowPos(window, nullptr, proposed.left, proposed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BuildMenuBar(form);
    InvalidateRect(window, nullptr, TRUE);
}

void ApplyKind(TForm& form) {
    HWND window = form.Native().Window;
    const LONG_PTR visible = GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(StyleOf(form)) | visible);
    SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(form)));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ApplyClientSize(form);
}

// Every form carries the program's icon, a dialog too: without one Wine hands the desktop its
// own logo for the window, where Qt gives every window the program's icon.
void SetIcons(TForm& form) {
    HICON icon = ApplicationIcon();
    if (icon == nullptr)
        icon = LoadIconW(Instance(), L"MAINICON");
    if (icon == nullptr)
        return;
    SendMessageW(form.Native().Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(form.Native().Window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

struct TDisabling {
    HWND Modal;
    std::vector<HWND> Disabled;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM data) {
    auto& disabling = *reinterpret_cast<TDisabling*>(data);
    if (window != disabling.Modal && IsWindowVisible(window) && IsWindowEnabled(window) &&
        FormOfWindow(window) != nullptr) {
        EnableWindow(window, FALSE);
        disabling.Disabled.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> DisableOtherForms(HWND modal) {
    TDisabling disabling{modal, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabling));
    return disabling.Disabled;
}

// The show command the program was started with (a shortcut's "Run", start /min or /max):
// minimised as asked, with or without activation, or maximised, which the platform does even
// for a window without a maximise box. Anything else, a hidden start among them, shows the
// window normally at its place. SW_SHOWDEFAULT is not relied on: other windows of the
// program (the controls' parking window, the shadow's strips) are shown before the main form.
int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0)
        return SW_SHOW;
    switch (startup.wShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return startup.wShowWindow;
    case SW_FORCEMINIMIZE:
        return SW_SHOWMINNOACTIVE;
    case SW_SHOWMAXIMIZED:
        return SW_SHOWMAXIMIZED;
    default:
        return SW_SHOW;
    }
}

} // namespace

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TForm* form = FormOfWindow(window);
    if (form == nullptr || form->Destroying())
        return DefWindowProcW(window, message, wParam, lParam);
    if (LRESULT result = 0; ChildNotification(message, wParam, lParam, result))
        return result;
    if (RouteKey(*form, window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CLOSE:
        // Closing hides the form and never destroys it.
        form->Close();
        return 0;
    case WM_QUERYENDSESSION:
        // The log-off asks the main form as a close does; the answer to the system is yes.
        if (Application->MainForm() == form)
            form->DoCloseRequest();
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            form->DoActivate();
            if (GetFocus() == nullptr || GetAncestor(GetFocus(), GA_ROOT) != window)
                ::SetFocus(window);
        }
        return 0;
    case WM_SETFOCUS:
        if (TWinControl* active = form->ActiveControl(); active != nullptr && active->CanFocus())
            ::SetFocus(active->Native().Window);
        return 0;
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, Brush(form->Color()));
        return 1;
    }
    case WM_DPICHANGED:
        FollowDensity(*form, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_PAINT: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (!form->Native().Painted) {
            form->Native().Painted = true;
            PostMessageW(window, ShadowDueMessage, 0, 0);
        }
        return result;
    }
    case ShadowDueMessage:
        FollowForm(*form);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        FollowForm(*form);
        return result;
    }
    case WM_ENTERIDLE:
        // A menu of the menu bar is open and waits for input.
        if (wParam == MSGF_MENU && Application->Hooks.MenuOpened)
            Application->Hooks.MenuOpened();
        return 0;
    case WM_MENUCHAR:
        // The access key of a drop-down entry, which the form draws: the system knows none.
        if (const int entry = AccessKeyEntry(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
            entry >= 0 && HIWORD(wParam) == MF_POPUP)
            return MAKELRESULT(entry, MNC_EXECUTE);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_MEASUREITEM:
        if (MeasureMenuPicture(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), DpiOf(window)))
            return TRUE;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DRAWITEM:
        if (DrawMenuPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), DpiOf(window)))
            return TRUE;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

void MakeForm(TForm& form) {
    // The program's other forms belong to its main form, as a dialog to its application:
    // they stand above it and have no taskbar button of their own.
    const TForm* main = Application->MainForm();
    HWND owner = main != nullptr && main != &form ? WindowOf(*main) : nullptr;
    // Made in its size, so that the menu bar it gets next finds its width.
    const SIZE client = ClientOnScreen(form), extra = FrameExtra(form);
    HWND window = CreateWindowExW(ExStyleOf(form), FormClass, L"", StyleOf(form), form.Left(),
                                  form.Top(), client.cx + extra.cx, client.cy + extra.cy, owner,
                                  nullptr, Instance(), nullptr);
    form.Native().Window = window;
    Bind(window, form);
    SetIcons(form);
    MirrorForm(form, TChange::Caption);
}

void FormMade(TForm& form) {
    // The menu bar comes with the client size applied below it.
    BuildMenuBar(form);
    FollowForm(form);
}

void MirrorForm(TForm& form, TChange change) {
    HWND window = form.Native().Window;
    if (window == nullptr || form.Destroying())
        return; // applied when the window is made
    switch (change) {
    case TChange::Bounds:
        ApplyClientSize(form);
        break;
    case TChange::Caption:
        SetWindowTextW(window, Wide(form.Caption()).c_str());
        break;
    case TChange::Frame:
        ApplyKind(form);
        break;
    case TChange::Enabled:
        EnableWindow(window, form.Enabled() ? TRUE : FALSE);
        break;
    case TChange::Color:
        InvalidateRect(window, nullptr, TRUE);
        break;
    default:
        break;
    }
}

TFrame FormFrame(const TForm& form) {
    if (form.Native().Window == nullptr)
        return OuterFor(form);
    RECT outer{};
    GetWindowRect(form.Native().Window, &outer);
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

TFrame OuterFor(const TForm& form) {
    const SIZE extra = FrameExtra(form);
    const SIZE client = ClientOnScreen(form);
    int width = client.cx + extra.cx;
    int height = client.cy + extra.cy;
    // A window with a title bar is never smaller than the system allows.
    width = std::max(width, GetSystemMetrics(SM_CXMIN));
    height = std::max(height, GetSystemMetrics(SM_CYMIN));
    return {0, 0, width, height};
}

TFrame DesktopArea() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void MoveForm(TForm& form, int left, int top) {
    if (form.Native().Window == nullptr)
        return; // placed where the form stands when the window is made
    SetWindowPos(form.Native().Window, nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowForm(TForm& form, bool, TWindowState state) {
    TControl::TNative& native = form.Native();
    // A start-up request to show the program minimised or maximised applies to the main
    // form's first showing, when the form asks for no state of its own.
    const bool startUp = native.FirstShow && Application->MainForm() == &form;
    native.FirstShow = false;
    const int command = state == wsMinimized   ? SW_SHOWMINIMIZED
                        : state == wsMaximized ? SW_SHOWMAXIMIZED
                                               : SW_SHOW;
    ShowWindow(native.Window, startUp && state == wsNormal ? StartupShowCommand() : command);
    UpdateWindow(native.Window);
}

void HideForm(TForm& form) {
    if (form.Native().Window == nullptr)
        return;
    ShowWindow(form.Native().Window, SW_HIDE);
    FollowForm(form);
}

void RunModalLoop(TForm& form) {
    TControl::TNative& native = form.Native();
    native.ModalDone = false;
    const std::vector<HWND> disabled = DisableOtherForms(native.Window);
    MSG message;
    while (!native.ModalDone) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program ends: the loop that waits for the quit gets it again.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The others take input again before this form hides, so that activation returns to them.
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
}

void EndModalLoop(TForm& form) {
    form.Native().ModalDone = true;
    PostMessageW(form.Native().Window, WM_NULL, 0, 0);
}

bool IsActive(const TForm& form) {
    return form.Native().Window != nullptr && GetActiveWindow() == form.Native().Window;
}

TWindowState FormState(const TForm& form) {
    if (IsIconic(form.Native().Window))
        return wsMinimized;
    if (IsZoomed(form.Native().Window))
        return wsMaximized;
    return wsNormal;
}

void SetFormState(TForm& form, TWindowState state) {
    ShowWindow(form.Native().Window, state == wsMinimized   ? SW_MINIMIZE
                                     : state == wsMaximized ? SW_MAXIMIZE
                                                            : SW_RESTORE);
}

void ActivateWindow(TForm& form) {
    HWND window = form.Native().Window;
    // A minimised window is activated by its restoring, not before: a start minimised without
    // activation leaves the active window where it was.
    if (!IsWindowVisible(window) || IsIconic(window))
        return;
    SetForegroundWindow(window);
    SetActiveWindow(window);
}

TForm* ActiveForm() {
    return FormOfWindow(GetActiveWindow());
}

} // namespace ui::backend
