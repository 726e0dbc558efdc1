// Reads the forms of the programs on the Windows desktop from outside, as another program does:
// for each visible window of the layer's form class, its title and client size, then each of
// its visible child windows with its class, text and place in the form's client area. It sees
// the screen's real pixels (per-monitor DPI-aware), whatever the forms' DPI. With "minimise" or
// "restore" and a title, it sends the form of that title the command that the minimise box or
// the task bar sends instead.
//   form "Tamsuvi" 298 296
//   control Button "Kontrolli" 16 100 120 25
// and the colour of the system's button shadow, which a form's shadow has.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    char narrow[512]{};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof(narrow), nullptr, nullptr);
    return narrow;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM form) {
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t name[64]{}, text[256]{};
    GetClassNameW(control, name, 64);
    GetWindowTextW(control, text, 256);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(form), reinterpret_cast<POINT*>(&place), 2);
    std::printf("control %s \"%s\" %ld %ld %ld %ld\n", Utf8(name).c_str(), Utf8(text).c_str(),
                place.left, place.top, place.right - place.left, place.bottom - place.top);
    return TRUE;
}

BOOL CALLBACK PrintForm(HWND form, LPARAM) {
    wchar_t name[64]{}, title[256]{};
    GetClassNameW(form, name, 64);
    if (!IsWindowVisible(form) || std::wstring(name) != L"TamsuviForm")
        return TRUE;
    GetWindowTextW(form, title, 256);
    RECT client{};
    GetClientRect(form, &client);
    std::printf("form \"%s\" %ld %ld\n", Utf8(title).c_str(), client.right, client.bottom);
    EnumChildWindows(form, PrintControl, reinterpret_cast<LPARAM>(form));
    return TRUE;
}

void SeeRealPixels() {
    using TSetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<TSetContext>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set == nullptr || set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) == FALSE)
        SetProcessDPIAware();
}

} // namespace

int main(int count, char** arguments) {
    SeeRealPixels();
    if (count == 3) {
        HWND form = FindWindowA("TamsuviForm", arguments[2]);
        const bool minimise = std::string(arguments[1]) == "minimise";
        return form != nullptr &&
                       PostMessageW(form, WM_SYSCOMMAND, minimise ? SC_MINIMIZE : SC_RESTORE, 0)
                   ? 0
                   : 1;
    }
    // The colour of a form's shadow, as RRGGBB.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    std::printf("shadow %02x%02x%02x\n", GetRValue(shadow), GetGValue(shadow), GetBValue(shadow));
    EnumWindows(PrintForm, 0);
    return 0;
}
