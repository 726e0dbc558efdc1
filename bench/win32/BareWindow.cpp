// The yardstick for tamsuvi.exe's start-up under Wine: a bare Win32 window with one static
// control, importing the same DLLs as tamsuvi.exe and starting common controls as it does. It
// reports its first paint and quits there, as tamsuvi's bench build does (FirstPaintProbe.h).

#include "FirstPaintProbe.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

namespace {

bool Painted = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (!Painted)
            ReportFirstPaint();
        Painted = true;
        return result;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Read at start, so that the linker imports the DLLs tamsuvi.exe imports, each loaded as there.
const void* volatile Imports[] = {
    reinterpret_cast<const void*>(&AlphaBlend), reinterpret_cast<const void*>(&ShellExecuteW),
    reinterpret_cast<const void*>(&GetStockObject), reinterpret_cast<const void*>(&CoInitializeEx)};

} // namespace

int main() {
    for (const void* volatile& import : Imports)
        if (import == nullptr)
            return 1;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"BareWindow";
    RegisterClassW(&type);
    HWND window =
        CreateWindowExW(0, type.lpszClassName, L"Bare window",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                        CW_USEDEFAULT, 304, 344, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"Isikukood:", WS_CHILD | WS_VISIBLE, 16, 16, 61, 16, window,
                    nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
