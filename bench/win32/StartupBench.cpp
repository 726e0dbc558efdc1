// tamsuvi.exe as the start-up bench (bench/wine-startup.sh) runs it: the program's own start,
// with the bench's probe on the main window, which reports the first paint and ends the
// program there.

#include "Forms.h"
#include "Program.h"
// The system's declarations and the backend's window handles.
#include "Win32Native.h"

#include "FirstPaintProbe.h"

#include <commctrl.h>

namespace {

// Runs after the main form's own procedure: its first paint is done then, as a user sees it.
LRESULT CALLBACK Probe(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                       DWORD_PTR) {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        RemoveWindowSubclass(window, Probe, id);
        ReportFirstPaint();
    }
    return result;
}

} // namespace

int main() {
    StartProgram();
    // The main form's window, which Run would make when it shows the form, made here first.
    SetWindowSubclass(ui::win32::SystemWindow(Application->MainForm()->Handle()), Probe, 1, 0);
    Application->Run();
    return 0;
}
