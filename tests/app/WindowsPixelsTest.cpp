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

struct TFound {
    std::wstring Text;
    HWND Window = nullptr;
};

BOOL CALLBACK FindByText(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<TFound*>(data);
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    if (found.Text == text)
        found.Window = window;
    return found.Window == nullptr;
}

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

// The rightmost column in which the text, drawn as the label draws it, leaves ink.
int LastInkColumn(const std::wstring& text) {
    constexpr int Width = 400, Height = 30;
    LOGFONTW arial{};
    arial.lfHeight = -12;
    arial.lfCharSet = DEFAULT_CHARSET;
    wcscpy(arial.lfFaceName, L"Arial");
    HFONT font = CreateFontIndirectW(&arial);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, Width, Height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT area{0, 0, Width, Height};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
    int last = -1;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255))
                last = x;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return last;
}

// The home page address, in the about window's Arial 12 px, is as wide as its ink: its last
// column is not cut off.
TEST(AboutWindowPixels, TheHomePageAddressShowsItsLastColumn) {
    ProgramWindows windows;
    windows.ShowMain();
    WhileAboutIsUp([](HWND about) {
        TFound found{Wide(frmAbout->Label15->Caption())};
        EnumChildWindows(about, FindByText, reinterpret_cast<LPARAM>(&found));
        ASSERT_NE(found.Window, nullptr);
        RECT area{};
        GetClientRect(found.Window, &area);
        const int last = LastInkColumn(found.Text);
        EXPECT_GT(area.right, last) << "the label is " << area.right << " wide";
        HDC dc = GetDC(found.Window);
        bool ink = false;
        for (int y = 0; y < area.bottom; ++y)
            ink = ink || GetPixel(dc, last, y) != GetPixel(dc, last, 0);
        ReleaseDC(found.Window, dc);
        EXPECT_TRUE(ink) << "no ink in column " << last;
    });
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

// The "Välju" picture's top left pixel is opaque brown; its top right one is transparent.
constexpr COLORREF PictureCorner = RGB(0x40, 0x2A, 0x14);

// The menu draws an item's picture by asking the form (WM_DRAWITEM), on the item's background
// as it stands in each state: the picture keeps its colours and lets the background show
// through its transparent parts, plain and highlighted alike.
TEST(MenuPicturePixels, KeepTheirColoursAndTransparencyInEveryState) {
    ProgramWindows windows;
    windows.ShowMain();
    HWND form = MainForm->Handle();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoW(GetSubMenu(GetMenu(form), 0), 0, TRUE, &info));
    struct TState {
        const char* Name;
        UINT Flags;
        int Background;
    };
    for (const TState& state :
         {TState{"plain", 0, COLOR_MENU}, TState{"highlighted", ODS_SELECTED, COLOR_HIGHLIGHT}}) {
        SCOPED_TRACE(state.Name);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP surface = CreateCompatibleBitmap(screen, 16, 16);
        HGDIOBJ old = SelectObject(dc, surface);
        RECT area{0, 0, 16, 16};
        FillRect(dc, &area, GetSysColorBrush(state.Background));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = info.wID;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state.Flags;
        draw.hDC = dc;
        draw.rcItem = area;
        EXPECT_TRUE(SendMessageW(form, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)));
        EXPECT_EQ(GetPixel(dc, 0, 0), PictureCorner);
        EXPECT_EQ(GetPixel(dc, 15, 0), GetSysColor(state.Background));
        SelectObject(dc, old);
        DeleteObject(surface);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
}

// The result labels overlap the verdict's tall label: each stands above the controls made
// before it, so "Sünniaeg:" is not hidden under the verdict's background.
TEST(ResultLabels, StandAboveTheVerdictMadeBeforeThem) {
    ProgramWindows windows({ValidMale});
    windows.ShowMain();
    HWND group = MainForm->GroupBox2->Handle();
    TFound verdictLabel{Wide(std::string(Verdicts::Valid))}, birthLabel{Wide("Sünniaeg:")};
    EnumChildWindows(group, FindByText, reinterpret_cast<LPARAM>(&verdictLabel));
    EnumChildWindows(group, FindByText, reinterpret_cast<LPARAM>(&birthLabel));
    HWND verdict = verdictLabel.Window, birth = birthLabel.Window;
    ASSERT_NE(verdict, nullptr);
    ASSERT_NE(birth, nullptr);
    ASSERT_EQ(GetParent(birth), GetParent(verdict));
    bool above = false;
    for (HWND below = GetWindow(birth, GW_HWNDNEXT); below != nullptr;
         below = GetWindow(below, GW_HWNDNEXT))
        above = above || below == verdict;
    EXPECT_TRUE(above);
}

} // namespace
