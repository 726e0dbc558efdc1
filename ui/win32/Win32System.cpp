// The system's own message box and shell open, called with the arguments the program gives
// the layer's MessageBoxA and ShellExecuteA.

#include "Win32Native.h"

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

} // namespace
} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

int ShowMessageBox(sys::HWND owner, const std::string& text, const std::string& caption,
                   unsigned type) {
    if (Utf8CodePage())
        return ::MessageBoxA(SystemWindow(owner), text.c_str(), caption.c_str(), type);
    return ::MessageBoxW(SystemWindow(owner), Wide(text).c_str(), Wide(caption).c_str(), type);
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
