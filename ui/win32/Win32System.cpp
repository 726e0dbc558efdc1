// The system's own message box and shell open, called with the arguments the program gives
// the layer's MessageBoxA and ShellExecuteA.

#include "Win32Native.h"

#include <utility>

namespace ui::win32 {
namespace {

// The program's texts are UTF-8. The manifest makes UTF-8 the process's code page (Windows 10
// 1903 and later, and Wine), so the system's "A" functions read them as they stand; on an
// older system the texts go to the "W" functions instead, converted.
bool Utf8CodePage() {
    return GetACP() == CP_UTF8;
}

const wchar_t* OrNull(const std::wstring& text, const char* original) {
    return original != nullptr ? text.c_str() : nullptr;
}

// The system's box for the look: its set of buttons, its icon and its default button.
UINT TypeOf(const ui::TMessageBoxLook& look) {
    UINT type = look.Buttons.size() == 2 ? MB_YESNO : MB_OK;
    type |= look.Icon;
    for (std::size_t place = 0; place < look.Buttons.size(); ++place)
        if (look.Buttons[place].Id == look.DefaultButton)
            type |= static_cast<UINT>(place) * MB_DEFBUTTON2;
    return type;
}

// Escape and the close box reach the system's box as its cancel command, which Wine's box takes
// for an answer even with Yes and No: the box shown now answers it as its look says instead.
struct TShownBox {
    const ui::TMessageBoxLook* Look = nullptr;
    HWND Window = nullptr;
    WNDPROC Original = nullptr;
};

TShownBox& Shown() {
    static TShownBox shown;
    return shown;
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const TShownBox& shown = Shown();
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && box == shown.Window) {
        if (!shown.Look->EscapeAnswer)
            return 0;
        wParam = MAKEWPARAM(*shown.Look->EscapeAnswer, BN_CLICKED);
    }
    return CallWindowProcW(shown.Original, box, message, wParam, lParam);
}

// The box's window is known when it is first activated.
LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
    TShownBox& shown = Shown();
    if (code == HCBT_ACTIVATE && shown.Window == nullptr) {
        shown.Window = reinterpret_cast<HWND>(wParam);
        shown.Original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(shown.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc)));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int SystemBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    if (Utf8CodePage())
        return ::MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    return ::MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type);
}

} // namespace
} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

int ShowMessageBox(sys::HWND owner, const std::string& text, const std::string& caption,
                   const ui::TMessageBoxLook& look) {
    const TShownBox outer = std::exchange(Shown(), TShownBox{&look});
    HHOOK hook = SetWindowsHookExW(WH_CBT, WatchActivation, nullptr, GetCurrentThreadId());
    const int answer = SystemBox(SystemWindow(owner), text, caption, TypeOf(look));
    if (hook != nullptr)
        UnhookWindowsHookEx(hook);
    Shown() = outer;
    return answer;
}

void OpenWithDesktop(sys::HWND owner, const char* verb, const std::string& file,
                     const char* parameters, const char* directory, int showCommand) {
    // The result is not examined: a link that cannot be opened fails silently.
    if (Utf8CodePage()) {
        ::ShellExecuteA(SystemWindow(owner), verb, file.c_str(), parameters, directory,
                        showCommand);
        return;
    }
    auto wide = [](const char* text) { return text != nullptr ? Wide(text) : std::wstring(); };
    const std::wstring v = wide(verb), f = Wide(file), p = wide(parameters), d = wide(directory);
    ::ShellExecuteW(SystemWindow(owner), OrNull(v, verb), f.c_str(), OrNull(p, parameters),
                    OrNull(d, directory), showCommand);
}

} // namespace ui::backend
