// The real tamsuvi.exe started as Windows starts a program: CreateProcessW with a raw command
// line and a start-up show request. What it shows is read back from its windows, as another
// program sees them, and keys reach it through the system's input queue.

#include "Checker.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string Utf8(const std::wstring& text) {
    // WideCharToMultiByte fails on a length of 0, so empty text is answered here. The first call
    // below only measures, the second fills; with an explicit length neither counts a terminator.
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

// The buffer starts zeroed, so a window that has gone by now gives an empty name, which matches no
// class searched for here.
std::wstring ClassOf(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

std::string TextOf(HWND window) {
    wchar_t text[256]{};
    DWORD_PTR length = 0;
    // The message is sent because GetWindowText does not fetch the text of a control in another
    // process. The timeout keeps a hung program from hanging the test; the text then stays empty.
    // At most 255 characters come back.
    SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000,
                        &length);
    return Utf8(text);
}

// Handles this test's own window messages.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// Polls about every 10 ms until the condition holds or the time is up. The condition is tested at
// least once, even with a timeout of 0, and may run many times, so its side effects must bear
// repeating.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The comma operator pumps before each test of the condition, so this test's own windows go on
    // painting while it waits.
    while (Pump(), !condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

RECT FrameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// The request and the result of one enumeration, passed to Collect through its LPARAM. Class
// points at the caller's string, which must live until the enumeration returns.
struct TSearch {
    DWORD Process; // 0 for any
    const std::wstring* Class;
    std::vector<HWND> Found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<TSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if ((search.Process == 0 || process == search.Process) && IsWindowVisible(window) &&
        ClassOf(window) == *search.Class)
        search.Found.push_back(window);
    // TRUE goes on to the next window, so Found gathers every match and not just the first.
    return TRUE;
}

// The program beside this test, started with the text after its name as its command line.
class TStarted {
public:
    explicit TStarted(const std::wstring& arguments, std::optional<WORD> show = std::nullopt) {
        wchar_t self[MAX_PATH]{};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring program = self;
        // Keeps the folder with its last backslash and changes the file name: C:\t\LaunchTest.exe
        // gives C:\t\tamsuvi.exe.
        program = program.substr(0, program.find_last_of(L'\\') + 1) + L"tamsuvi.exe";
        // The quotes keep a path with blanks in one piece. The arguments follow untouched, since
        // their raw form is what the command line tests are about.
        std::wstring line = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // Without the flag Windows ignores wShowWindow, so "no request" differs from a request for
        // SW_SHOWNORMAL.
        if (show) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = *show;
        }
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant.
        Started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &Process) != FALSE;
    }
    // A test that stopped early leaves the program running. It is ended here, and because
    // TerminateProcess returns before the process is gone, the wait comes after it, so that the
    // next test does not meet this one's windows.
    ~TStarted() {
        if (!Started)
            return;
        if (WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(Process.hProcess, 99);
        WaitForSingleObject(Process.hProcess, 5000);
        CloseHandle(Process.hThread);
        CloseHandle(Process.hProcess);
    }
    // A copy would close the same two handles a second time.
    TStarted(const TStarted&) = delete;
    TStarted& operator=(const TStarted&) = delete;

    // The program's visible top-level windows of a class.
    std::vector<HWND> Windows(const std::wstring& windowClass) const {
        TSearch search{Process.dwProcessId, &windowClass, {}};
        EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }

    // The main window: the form that no other window owns.
    HWND Main() const {
        // Null until the form is visible, which is why tests go through WaitForMain first.
        for (HWND window : Windows(L"TamsuviForm"))
            if (GetWindow(window, GW_OWNER) == nullptr)
                return window;
        return nullptr;
    }
    HWND WaitForMain() const {
        HWND found = nullptr;
        WaitFor([&] { return (found = Main()) != nullptr; });
        return found;
    }

    // The exit prompt's box, when it is up.
    HWND Question() const {
        // #32770 is the system's class for dialog boxes, so the title is compared too.
        for (HWND box : Windows(L"#32770"))
            if (TextOf(box) == "WEB")
                return box;
        return nullptr;
    }

    // With 0 ms this only asks whether the process has ended. It does not pump messages while it
    // waits, unlike WaitFor.
    bool Ended(std::chrono::milliseconds timeout = 5s) const {
        return WaitForSingleObject(Process.hProcess, static_cast<DWORD>(timeout.count())) ==
               WAIT_OBJECT_0;
    }
    // Meaningful only after Ended is true: for a running process the system reports STILL_ACTIVE,
    // 259.
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(Process.hProcess, &code);
        return code;
    }

    // To be asserted before any search for windows: without a process the id may be 0, which
    // Collect takes as any process.
    bool Started = false;
    PROCESS_INFORMATION Process{};
};

// EnumChildWindows also visits children of children, so controls inside panels or groups are
// found. The parent already limits the search, hence process 0.
std::vector<HWND> Descendants(HWND parent, const std::wstring& windowClass) {
    TSearch search{0, &windowClass, {}};
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::string FieldOf(HWND main) {
    const std::vector<HWND> fields = Descendants(main, L"Edit");
    // The placeholder tells a missing field from an empty one, which several rows expect.
    return fields.empty() ? "(no field)" : TextOf(fields.front());
}

bool ShowsLabel(HWND main, const std::string& text) {
    for (HWND label : Descendants(main, L"TamsuviLabel"))
        if (IsWindowVisible(label) && TextOf(label) == text)
            return true;
    return false;
}

// A key pressed and released on the keyboard, for whichever window has the focus.
void PressKey(WORD key) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Both events go in one call, so no other input can come between the press and the release.
    SendInput(2, input, sizeof(INPUT));
}

void Activate(HWND window) {
    SetForegroundWindow(window);
    // Windows may refuse or delay the change of foreground window, so this waits up to two
    // seconds. The outcome is not reported to the caller.
    WaitFor([window] { return GetForegroundWindow() == window; }, 2s);
}

// F10 on the main window; the exit prompt's question, if it comes, is answered No. True when
// the question was asked; the program has ended either way.
bool AskedOnExit(const TStarted& program) {
    Activate(program.Main());
    PressKey(VK_F10);
    bool asked = false;
    WaitFor([&] {
        if (HWND box = program.Question(); box != nullptr) {
            asked = true;
            // This imitates a click on No. It is posted, not sent, so the polling goes on while
            // the box closes; a box still up at the next poll gets the message again.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        }
        return program.Ended(0ms);
    });
    return asked;
}

struct TCommandLineCase {
    const char* Name;
    std::wstring Arguments;
    std::string Field;
    std::string Verdict; // a label that shows it, or empty for none looked for
    bool AsksOnExit;
};

// GoogleTest finds this by the argument's type and prints the row's name in messages, not the
// bytes of the struct.
void PrintTo(const TCommandLineCase& row, std::ostream* out) {
    *out << row.Name;
}

// These stand before the table because its rows copy them, and objects in one source file are
// initialised in order.
const std::string Valid(Verdicts::Valid);
const std::string TooShort(Verdicts::TooShort);

// Some literals are split because a hex escape takes all the hex digits after it: "\x0167" would
// be one character, not \x01 and "67". The rows whose first argument reads as web expect no
// question on exit; in the last row web comes second, so the question is expected.
const TCommandLineCase CommandLineCases[] = {
    {"a control character ends the argument",
     L"12345\x01"
     L"67",
     "12345", TooShort, true},
    {"a tab before the argument", L"\t37605030299", "37605030299", Valid, true},
    {"doubled quotes join their parts", L"\"w\"\"eb\"", "", "", false},
    {"quotes inside a word are dropped", L"\"3760503\"0299", "37605030299", Valid, true},
    {"a quoted blank stays", L"\" 12\"", " 12", "", true},
    {"a unit separator before a second word",
     L"web\x1f"
     L"37605030299",
     "", "", false},
    {"an empty quoted first argument", L"\"\" web", "", "", true},
};

class RawCommandLine : public testing::TestWithParam<TCommandLineCase> {};

TEST_P(RawCommandLine, IsSplitAsTheProgramReadsIt) {
    const TCommandLineCase& row = GetParam();
    TStarted program(row.Arguments);
    ASSERT_TRUE(program.Started);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    // The result is dropped on purpose: the comparison below then reports the text actually found.
    WaitFor([&] { return FieldOf(main) == row.Field; }, 2s);
    EXPECT_EQ(FieldOf(main), row.Field);
    if (!row.Verdict.empty()) {
        EXPECT_TRUE(ShowsLabel(main, row.Verdict)) << row.Verdict;
    }
    // This ends the program, so everything read from its windows comes before it.
    EXPECT_EQ(AskedOnExit(program), row.AsksOnExit);
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
}

// Test names may not hold blanks, so each word is joined with a capital: "a quoted blank stays"
// gives AQuotedBlankStays. Names in a table must be unique and use only letters, digits and
// blanks.
template <typename Row> std::string CaseName(const testing::TestParamInfo<Row>& row) {
    std::string out;
    bool upper = true;
    for (const char* c = row.param.Name; *c != '\0'; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Lines, RawCommandLine, testing::ValuesIn(CommandLineCases),
                         CaseName<TCommandLineCase>);

// The form shadow's strips as the program shows them.
std::vector<RECT> ShadowOf(const TStarted& program) {
    std::vector<RECT> strips;
    for (HWND strip : program.Windows(L"TamsuviShadow"))
        strips.push_back(FrameOf(strip));
    return strips;
}

// The main frame in the middle of the screen, within a pixel, with its two-pixel shadow along
// its right and bottom edges.
void ExpectCentredWithShadow(const TStarted& program) {
    const RECT frame = FrameOf(program.Main());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Compares the left margin with the right one. With an odd remainder they differ by one: a
    // frame 301 wide on a screen of 1024 leaves 361 and 362.
    EXPECT_NEAR(frame.left, screenWidth - frame.right, 1);
    EXPECT_NEAR(frame.top, screenHeight - frame.bottom, 1);
    WaitFor([&] { return ShadowOf(program).size() == 2; }, 2s);
    const std::vector<RECT> strips = ShadowOf(program);
    ASSERT_EQ(strips.size(), 2u);
    // For a frame from 100,100 to 400,300 the strips are 400,102 to 402,302 and 102,300 to
    // 402,302; they overlap in the corner.
    const RECT expected[] = {{frame.right, frame.top + 2, frame.right + 2, frame.bottom + 2},
                             {frame.left + 2, frame.bottom, frame.right + 2, frame.bottom + 2}};
    // The strips come in the order of the enumeration, so each expected one is looked for among
    // them all.
    for (const RECT& want : expected) {
        const bool found = std::any_of(strips.begin(), strips.end(), [&](const RECT& strip) {
            return EqualRect(&strip, &want) != FALSE;
        });
        EXPECT_TRUE(found) << "no strip at " << want.left << "," << want.top << " to " << want.right
                           << "," << want.bottom;
    }
}

enum class TShown { Normal, Minimised, Maximised };

struct TShowCase {
    const char* Name;
    std::optional<WORD> Request;
    TShown Shown;
    bool Activated;
};

void PrintTo(const TShowCase& row, std::ostream* out) {
    *out << row.Name;
}

const TShowCase ShowCases[] = {
    {"no request", std::nullopt, TShown::Normal, true},
    {"normal", SW_SHOWNORMAL, TShown::Normal, true},
    {"minimised without activation", SW_SHOWMINNOACTIVE, TShown::Minimised, false},
    {"minimised", SW_SHOWMINIMIZED, TShown::Minimised, true},
    {"maximised", SW_SHOWMAXIMIZED, TShown::Maximised, true},
};

class StartupShowRequest : public testing::TestWithParam<TShowCase> {};

TEST_P(StartupShowRequest, IsHonouredAndTheProgramStillAsksOnExit) {
    const TShowCase& row = GetParam();
    TStarted program(L"", row.Request);
    ASSERT_TRUE(program.Started);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    WaitFor([&] { return IsIconic(main) == (row.Shown == TShown::Minimised); }, 2s);
    EXPECT_EQ(IsIconic(main) != FALSE, row.Shown == TShown::Minimised);
    EXPECT_EQ(IsZoomed(main) != FALSE, row.Shown == TShown::Maximised);
    // Only the rows that must not take the foreground are checked for it; Activated being true
    // demands nothing here.
    if (!row.Activated) {
        EXPECT_NE(GetForegroundWindow(), main);
    }
    switch (row.Shown) {
    case TShown::Normal:
        ExpectCentredWithShadow(program);
        break;
    case TShown::Maximised: {
        EXPECT_TRUE(ShadowOf(program).empty());
        const RECT frame = FrameOf(main);
        // A maximised window may reach past the screen by its borders, so its width may be
        // greater.
        EXPECT_GE(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN));
        break;
    }
    case TShown::Minimised:
        EXPECT_TRUE(ShadowOf(program).empty());
        // As the taskbar button restores it.
        PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsIconic(main) && ShadowOf(program).size() == 2; }));
        ExpectCentredWithShadow(program);
        break;
    }
    EXPECT_TRUE(AskedOnExit(program));
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Requests, StartupShowRequest, testing::ValuesIn(ShowCases),
                         CaseName<TShowCase>);

COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    // Reads the screen itself, so the colour is that of whichever window is on top there.
    const COLORREF pixel = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

// A window of another program: plain red, shown above the others.
class TCover {
public:
    explicit TCover(const RECT& area) {
        WNDCLASSW type{};
        type.lpfnWndProc = DefWindowProcW;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hbrBackground = CreateSolidBrush(Red);
        type.lpszClassName = L"LaunchTestCover";
        RegisterClassW(&type);
        Window = CreateWindowExW(0, type.lpszClassName, L"", WS_POPUP, area.left, area.top,
                                 area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                                 type.hInstance, nullptr);
        ShowWindow(Window, SW_SHOW);
        // Paints at once: DefWindowProcW fills the window with the class's red brush, and WS_POPUP
        // leaves no border.
        UpdateWindow(Window);
    }
    ~TCover() { DestroyWindow(Window); }
    TCover(const TCover&) = delete;
    TCover& operator=(const TCover&) = delete;

    static constexpr COLORREF Red = RGB(255, 0, 0);
    HWND Window;
};

// A place on each of the shadow's strips, a little way in from the frame's corners.
std::vector<POINT> OnTheShadow(const RECT& frame) {
    return {{frame.right, frame.top + 20}, {frame.right - 20, frame.bottom + 1}};
}

TEST(FormShadow, StaysBelowTheWindowsOfOtherProgramsAsTheFormMoves) {
    TStarted program(L"web");
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ShadowOf(program).size() == 2; }));
    RECT frame = FrameOf(main);
    // Spans 60 pixels either side of the frame's right edge and 60 below it, so both places tested
    // later stay under it after the move.
    TCover cover({frame.right - 60, frame.top, frame.right + 60, frame.bottom + 60});
    // As a user drags the program's window a pixel, behind the other program's.
    SetWindowPos(main, nullptr, frame.left + 1, frame.top + 1, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The right strip starts two pixels below the frame's top, and frame still holds the old
    // position: with a top of 100 the strip goes from 102 to 103.
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<RECT> strips = ShadowOf(program);
        return strips.size() == 2 &&
               (strips[0].top == frame.top + 3 || strips[1].top == frame.top + 3);
    }));
    frame = FrameOf(main);
    // The condition is never true, so this is a pause of 300 ms with messages pumped, giving both
    // programs time to repaint.
    WaitFor([] { return false; }, 300ms);
    for (const POINT& place : OnTheShadow(frame))
        EXPECT_EQ(ScreenPixel(place.x, place.y), TCover::Red) << place.x << "," << place.y;
}

} // namespace
