// The about window's pixels as the Windows build draws them, read from the real windows.

#include "AppTestSupport.h"

// The layer declares MessageBoxA and ShellExecuteA itself; the system's declarations are kept
// out of their way, as in the backend.
#define MessageBoxA SystemMessageBoxA
#define ShellExecuteA SystemShellExecuteA
#include <windows.h>
#undef MessageBoxA
#undef ShellExecuteA

#include <functional>

namespace {

// Shows the about window modally from the main window and runs the action while it is up.
void WhileAboutIsUp(const std::function<void(HWND)>& action) {
    TestDriver::WhenModal([&](TForm* form) {
        TestDriver::Wait(std::chrono::milliseconds(100));
        action(form->Handle());
        form->Close();
    });
    frmAbout->ShowModal();
}

TEST(AboutWindowPixels, TheDividerIsOneEtchedLine) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](HWND) {
        HWND divider = frmAbout->GroupBox1->Handle();
        RECT area{};
        GetClientRect(divider, &area);
        HDC dc = GetDC(divider);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // Down the middle: the rows that are not the face, each with its colour.
        std::vector<int> marked;
        for (int y = 0; y < area.bottom; ++y)
            if (GetPixel(dc, area.right / 2, y) != face)
                marked.push_back(y);
        const COLORREF top = marked.empty() ? face : GetPixel(dc, area.right / 2, marked.front());
        const COLORREF bottom = marked.empty() ? face : GetPixel(dc, area.right / 2, marked.back());
        ReleaseDC(divider, dc);
        ASSERT_FALSE(marked.empty());
        // One line: its rows touch one another, the shadow above the highlight.
        EXPECT_EQ(marked.back() - marked.front() + 1, static_cast<int>(marked.size()));
        EXPECT_LE(marked.size(), 3u);
        EXPECT_EQ(top, GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
    });
}

} // namespace
