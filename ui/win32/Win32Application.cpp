// The Win32 application: starting the window system, the message loop, the boxes, the command
// line, system colours.

#include "Win32Native.h"

#include <commctrl.h>

namespace {

bool StartedFlag = false;
bool QuitRequested = false;
HICON ProgramIcon = nullptr;

// Blanks and control characters (C0, DEL and C1) separate the arguments.
bool Separates(wchar_t character) {
    return character <= L' ' || (character >= 0x7F && character <= 0x9F);
}

// The program's own reading of its raw command line, the program's name first: double quotes
// group text, blanks included, and are not part of it; a pair of them alone is an empty
// argument. The system's CommandLineToArgvW would keep control characters inside a word and
// read doubled quotes and backslashes its own way.
std::vector<std::string> SplitCommandLine(const wchar_t* line) {
    std::vector<std::string> arguments;
    std::wstring word;
    bool inWord = false;
    bool quoted = false;
    for (; *line != L'\0'; ++line) {
        const wchar_t character = *line;
        if (character == L'"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && Separates(character)) {
            if (inWord)
                arguments.push_back(ui::win32::Utf8(word));
            word.clear();
            inWord = false;
        } else {
            word += character;
            inWord = true;
        }
    }
    if (inWord)
        arguments.push_back(ui::win32::Utf8(word));
    return arguments;
}

void Deliver(MSG& message) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

namespace ui::backend {

using namespace ui::win32;

void Start() {
    if (StartedFlag)
        return;
    StartedFlag = true;
    // Common controls version 6 (the manifest asks for it) draws the buttons and the edit
    // field in the current look.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterClasses();
}

TColor SystemColor(TColor color) {
    return FromColorRef(GetSysColor(static_cast<int>(color & 0xFFu)));
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    // A box of the application, not of a window: task-modal, so every window of the program
    // takes no input while it is up; the focus returns where it was afterwards.
    HWND focus = GetFocus();
    MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
    if (focus != nullptr && IsWindow(focus))
        SetFocus(focus);
}

void RunEventLoop() {
    MSG message;
    while (!QuitRequested && GetMessageW(&message, nullptr, 0, 0) > 0)
        Deliver(message);
    QuitRequested = false;
}

void QuitEventLoop() {
    QuitRequested = true;
    PostQuitMessage(0);
}

void SetApplicationTitle(const std::string&) {
    // The title names the program in the error box; each form's caption names its window.
}

void SetApplicationIcon(const TBitmap& icon) {
    HBITMAP colour = MakeBitmap(icon);
    if (colour == nullptr)
        return;
    HBITMAP mask = CreateBitmap(icon.Width(), icon.Height(), 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON made = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    if (made == nullptr)
        return;
    if (ProgramIcon != nullptr)
        DestroyIcon(ProgramIcon);
    ProgramIcon = made;
}

std::vector<std::string> ProcessCommandLine() {
    return SplitCommandLine(GetCommandLineW());
}

} // namespace ui::backend

namespace ui::win32 {

void ProcessEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the loop that waits for it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Deliver(message);
    }
}

HICON ApplicationIcon() {
    return ProgramIcon;
}

} // namespace ui::win32
