// The about window's and the menu's pixels as the Windows build draws them, read from the real
// windows.

#include "AppTestSupport.h"

// The system's declarations and the backend's window handles.
#include "Win32Native.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace {

// The control's real window, made now if it has none yet.
HWND WindowOf(TWinControl* control) {
    return ui::win32::SystemWindow(control->Handle());
}

// Shows the about window modally from the main window and runs the action while it is up.
void WhileAboutIsUp(const std::function<void(HWND)>& action) {
    TestDriver::WhenModal([&](TForm* form) {
        TestDriver::Wait(std::chrono::milliseconds(100));
        action(WindowOf(form));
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
        HWND divider = WindowOf(frmAbout->GroupBox1);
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

// The menu draws an entry by asking the form (WM_MEASUREITEM, WM_DRAWITEM), on the entry's
// background as it stands in each state: the picture keeps its colours and lets the background
// show through its transparent parts, plain and highlighted alike.
TEST(MenuPicturePixels, KeepTheirColoursAndTransparencyInEveryState) {
    ProgramWindows windows;
    windows.ShowMain();
    HWND form = WindowOf(MainForm);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(GetSubMenu(GetMenu(form), 0), 0, TRUE, &info));
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = info.wID;
    ASSERT_TRUE(SendMessageW(form, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
    const int width = static_cast<int>(measure.itemWidth);
    const int height = static_cast<int>(measure.itemHeight);
    ASSERT_GE(height, 16);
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
        HBITMAP surface = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ old = SelectObject(dc, surface);
        RECT area{0, 0, width, height};
        FillRect(dc, &area, GetSysColorBrush(state.Background));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = info.wID;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state.Flags;
        draw.hDC = dc;
        draw.rcItem = area;
        EXPECT_TRUE(SendMessageW(form, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)));
        // The picture's top left corner, the first pixel of its colour from the top.
        std::optional<POINT> corner;
        for (int y = 0; y < height && !corner; ++y)
            for (int x = 0; x < width && !corner; ++x)
                if (GetPixel(dc, x, y) == PictureCorner)
                    corner = POINT{x, y};
        ASSERT_TRUE(corner.has_value()) << "the picture's colours";
        EXPECT_EQ(corner->y, (height - 16) / 2) << "the whole picture, centred in the entry";
        EXPECT_EQ(GetPixel(dc, corner->x + 15, corner->y), GetSysColor(state.Background));
        SelectObject(dc, old);
        DeleteObject(surface);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
}

// The drop-down entries are the form's to draw, so the system asks the form for an entry's
// access key (WM_MENUCHAR): "v" runs "&Välju", a key without an entry is the system's.
TEST(MenuEntries, TheFormAnswersForTheirAccessKeys) {
    ProgramWindows windows;
    windows.ShowMain();
    HWND form = WindowOf(MainForm);
    const auto ask = [form](wchar_t key, WORD kind) {
        return SendMessageW(form, WM_MENUCHAR, MAKEWPARAM(key, kind),
                            reinterpret_cast<LPARAM>(GetSubMenu(GetMenu(form), 0)));
    };
    EXPECT_EQ(ask(L'v', MF_POPUP), MAKELRESULT(0, MNC_EXECUTE));
    EXPECT_EQ(ask(L'V', MF_POPUP), MAKELRESULT(0, MNC_EXECUTE));
    EXPECT_EQ(HIWORD(ask(L'x', MF_POPUP)), MNC_IGNORE);
    EXPECT_EQ(HIWORD(ask(L'v', MF_SYSMENU)), MNC_IGNORE);
}

// A real user's keys and pointer, through the system's input queue.
void Press(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
}

void PointerTo(POINT at) {
    SetCursorPos(at.x, at.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

// The screen's pixels in a rectangle, as the user sees them.
struct TShot {
    RECT Area{};
    std::vector<COLORREF> Pixels;
    COLORREF At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y * (Area.right - Area.left) + x)];
    }
};

TShot ShotOf(const RECT& area) {
    TShot shot;
    shot.Area = area;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, surface);
    BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shot.Pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return shot;
}

// Whether a shot of a menu item shows the "Välju" picture as it is: its opaque top left
// corner in its own colour and, 15 pixels to the right, its transparent top right corner
// showing the item's background (the colour at the item's left edge).
bool ShowsPicture(const TShot& shot) {
    const int width = shot.Area.right - shot.Area.left;
    const int height = shot.Area.bottom - shot.Area.top;
    if (width <= 16 || height <= 0)
        return false;
    const COLORREF background = shot.At(0, height / 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x + 15 < width; ++x)
            if (shot.At(x, y) == PictureCorner && shot.At(x + 15, y) == background)
                return true;
    return false;
}

POINT Middle(const RECT& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Takes shots of the item until one shows the picture or a second has passed; the last one.
TShot SettledShot(HWND form, HMENU menu, int index) {
    TShot shot;
    for (int i = 0; i < 100; ++i) {
        RECT item{};
        if (GetMenuItemRect(form, menu, static_cast<UINT>(index), &item)) {
            shot = ShotOf(item);
            if (ShowsPicture(shot))
                break;
        }
        Sleep(10);
    }
    return shot;
}

struct TMenuShots {
    bool Opened = false;
    TShot Highlighted;
    TShot Plain;
};

// As a user does it, from a second thread while the program's own runs the menu: Alt+F opens
// the first menu with its first item highlighted; the pointer over the next menu's title and
// back opens it again with no item highlighted; Escape twice closes it.
TMenuShots ShotsOfTheOpenedFileMenu(HWND form) {
    HMENU bar = GetMenu(form);
    RECT client{};
    GetClientRect(form, &client);
    POINT away{client.right - 10, client.bottom - 10};
    ClientToScreen(form, &away);
    PointerTo(away);
    TMenuShots shots;
    std::atomic<bool> done = false;
    std::thread user([&] {
        Press(VK_MENU, true);
        Press('F', true);
        Press('F', false);
        Press(VK_MENU, false);
        for (int i = 0; i < 300 && !shots.Opened; ++i) {
            HWND popup = FindWindowW(L"#32768", nullptr);
            shots.Opened = popup != nullptr && IsWindowVisible(popup);
            Sleep(10);
        }
        if (shots.Opened) {
            shots.Highlighted = SettledShot(form, GetSubMenu(bar, 0), 0);
            RECT title{};
            GetMenuItemRect(form, bar, 1, &title);
            PointerTo(Middle(title));
            Sleep(200);
            GetMenuItemRect(form, bar, 0, &title);
            PointerTo(Middle(title));
            Sleep(200);
            shots.Plain = SettledShot(form, GetSubMenu(bar, 0), 0);
        }
        for (int i = 0; i < 2; ++i) {
            Press(VK_ESCAPE, true);
            Press(VK_ESCAPE, false);
        }
        done = true;
    });
    // The open menu ends the driver's wait for input at once: it is left open here.
    const std::function<void()> watching = Application->Hooks.MenuOpened;
    Application->Hooks.MenuOpened = nullptr;
    TestDriver::WaitUntil([&] { return done.load(); }, std::chrono::milliseconds(10000));
    user.join();
    Application->Hooks.MenuOpened = watching;
    TestDriver::ProcessEvents();
    return shots;
}

// The menu opened by its access key and read from the screen while it is open: the picture
// keeps its colours and lets the item's background show through, highlighted and plain.
TEST(MenuPicturePixels, AnOpenedMenuShowsThePictureAsItIsHighlightedAndPlain) {
    ProgramWindows windows;
    windows.ShowMain();
    ASSERT_TRUE(TestDriver::ActivateForm(MainForm));
    const TMenuShots shots = ShotsOfTheOpenedFileMenu(WindowOf(MainForm));
    ASSERT_TRUE(shots.Opened);
    const int middle = (shots.Plain.Area.bottom - shots.Plain.Area.top) / 2;
    ASSERT_FALSE(shots.Plain.Pixels.empty());
    ASSERT_FALSE(shots.Highlighted.Pixels.empty());
    // The two states are told apart by the item's background.
    EXPECT_NE(shots.Highlighted.At(0, middle), shots.Plain.At(0, middle));
    EXPECT_TRUE(ShowsPicture(shots.Highlighted));
    EXPECT_TRUE(ShowsPicture(shots.Plain));
}

// The result labels overlap the verdict's tall label: each stands above the controls made
// before it, so "Sünniaeg:" is not hidden under the verdict's background.
TEST(ResultLabels, StandAboveTheVerdictMadeBeforeThem) {
    ProgramWindows windows({ValidMale});
    windows.ShowMain();
    HWND group = WindowOf(MainForm->GroupBox2);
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
