// tamsuvi.exe under Wine on an X desktop with a window manager, read as the desktop and the
// screen see it (tests/wine/desktop-session.sh): in Wine's default mode the window manager
// frames and stacks the windows, in the other ("wine") Wine does both itself. The program is
// started by `wine` as a user starts it; the window manager's requests come from a pager's
// client messages, keys and clicks through XTest, the screen's pixels from the X server, and
// the forms' Windows sizes from another Windows program (window_probe.exe).

// GoogleTest before Xlib, whose macros (None, Bool) would change its names.
#include <gtest/gtest.h>

#include "XDesktop.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using xdesk::TRect;

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool WindowManagerFrames() {
    return Setting("TAMSUVI_DESKTOP_MODE") == "wm";
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// `wine` with these arguments, its output into a file when one is named.
pid_t StartWine(const std::vector<std::string>& arguments,
                const std::string& output = "/dev/null") {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> line{"wine"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : line)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "wine", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

int WaitWine(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The screen's density for the programs started after it, in Wine's registry.
void SetDensity(int dpi) {
    WaitWine(StartWine({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", std::to_string(dpi), "/f"}));
}

// Wine's setting of its X11 driver for this program alone (AppDefaults), which Wine reads
// before the user's; none with an empty value.
void SetOwnManaged(const std::string& value) {
    const std::string key = "HKCU\\Software\\Wine\\AppDefaults\\tamsuvi.exe\\X11 Driver";
    if (value.empty())
        WaitWine(StartWine({"reg", "delete", key, "/f"}));
    else
        WaitWine(
            StartWine({"reg", "add", key, "/v", "Managed", "/t", "REG_SZ", "/d", value, "/f"}));
}

// What window_probe.exe reads of the program's forms: client sizes and controls' places.
struct TForms {
    std::map<std::string, std::pair<int, int>> Client; // by title
    std::map<std::string, TRect> Control;              // by text, the last of that text
    std::uint32_t Shadow = 0;                          // a form shadow's colour
};

TForms Probe() {
    const std::string file = Setting("TAMSUVI_PROBE_OUTPUT");
    WaitWine(StartWine({Setting("TAMSUVI_PROBE")}, file));
    TForms forms;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind;
        if (kind == "form") {
            words >> std::quoted(name);
            int width = 0, height = 0;
            words >> width >> height;
            forms.Client[name] = {width, height};
        } else if (kind == "shadow") {
            words >> std::hex >> forms.Shadow;
        } else if (kind == "control") {
            std::string windowClass;
            TRect place;
            words >> windowClass >> std::quoted(name) >> place.Left >> place.Top >> place.Width >>
                place.Height;
            forms.Control[name] = place;
        }
    }
    return forms;
}

class TKeys {
public:
    explicit TKeys(Display* x) : X(x) {}
    void Press(KeySym key, KeySym modifier = NoSymbol) const {
        if (modifier != NoSymbol)
            XTestFakeKeyEvent(X, XKeysymToKeycode(X, modifier), True, CurrentTime);
        XTestFakeKeyEvent(X, XKeysymToKeycode(X, key), True, CurrentTime);
        XTestFakeKeyEvent(X, XKeysymToKeycode(X, key), False, CurrentTime);
        if (modifier != NoSymbol)
            XTestFakeKeyEvent(X, XKeysymToKeycode(X, modifier), False, CurrentTime);
        XSync(X, False);
    }
    void Click(int x, int y) const {
        XTestFakeMotionEvent(X, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(X, 1, True, CurrentTime);
        XTestFakeButtonEvent(X, 1, False, CurrentTime);
        XSync(X, False);
    }

private:
    Display* X;
};

class WineDesktop : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    // tamsuvi.exe with a code checked, its main window up.
    void Start() {
        Program = StartWine({Setting("TAMSUVI_PROGRAM"), "37605030299"});
        ASSERT_GT(Program, 0);
        ASSERT_TRUE(WaitFor([&] { return Titled("Tamsuvi").has_value(); }))
            << "the main window did not show";
        Main = *Titled("Tamsuvi");
        // Painted and settled: the field shows the code.
        std::this_thread::sleep_for(500ms);
    }
    void Stop() {
        if (Program <= 0)
            return;
        kill(Program, SIGKILL);
        WaitWine(Program);
        Program = 0;
        WaitFor([&] { return Desktop.ProgramWindows("tamsuvi.exe").empty(); }, 5s);
    }

    std::optional<Window> Titled(const std::string& title) const {
        for (Window window : Desktop.ProgramWindows("tamsuvi.exe"))
            if (Desktop.Title(window) == title)
                return window;
        return std::nullopt;
    }
    // The program's mapped X windows without a title: a shadow's strips.
    std::size_t Untitled() const {
        const std::vector<Window> windows = Desktop.ProgramWindows("tamsuvi.exe");
        return static_cast<std::size_t>(std::count_if(
            windows.begin(), windows.end(), [&](Window w) { return Desktop.Title(w).empty(); }));
    }

    // F12 in the main window, which the window manager or Wine gives the focus by a click.
    Window OpenAbout() {
        const TRect place = Desktop.Place(Main);
        TKeys(Desktop.X()).Click(place.Left + 6, place.Top + place.Height - 6);
        std::this_thread::sleep_for(300ms);
        TKeys(Desktop.X()).Press(XK_F12);
        EXPECT_TRUE(WaitFor([&] { return Titled("Programmist").has_value(); }))
            << "the about window did not show";
        std::this_thread::sleep_for(500ms);
        return Titled("Programmist").value_or(0);
    }

    std::uint32_t Pixel(int x, int y) const { return Desktop.Pixels({x, y, 1, 1}).at(0); }
    // Pixels of the area that are not of that colour.
    int Other(const TRect& area, std::uint32_t color) const {
        const std::vector<std::uint32_t> pixels = Desktop.Pixels(area);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                              [color](std::uint32_t p) { return p != color; }));
    }
    // The desktop's own colour, far from every window.
    std::uint32_t Background() const { return Pixel(2, 1000); }

    // The program's windows and what lies around them, into the folder that
    // TAMSUVI_SCREENSHOTS names, if any (tests/wine/take-screenshots.sh).
    void Shoot(const std::string& name) const {
        const std::string folder = Setting("TAMSUVI_SCREENSHOTS");
        if (folder.empty())
            return;
        int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
        for (Window window : Desktop.ProgramWindows("tamsuvi.exe")) {
            const TRect frame = Desktop.Frame(window);
            left = std::min(left, frame.Left);
            top = std::min(top, frame.Top);
            right = std::max(right, frame.Left + frame.Width);
            bottom = std::max(bottom, frame.Top + frame.Height);
        }
        constexpr int margin = 40;
        left = std::max(left - margin, 0);
        top = std::max(top - margin, 0);
        Desktop.Shoot(folder + "/wine-" + Setting("TAMSUVI_DESKTOP_MODE") + "-" + name + ".png",
                      {left, top, right + margin - left, bottom + margin - top});
    }

    xdesk::TDesktop Desktop;
    pid_t Program = 0;
    Window Main = 0;
};

constexpr int ShadowDepth = 2;
constexpr std::uint32_t CoverColor = 0x00C000;

TEST_F(WineDesktop, TheDesktopSeesOneWindowPerShownForm) {
    Start();
    // Wine's own windows are none of the window manager's.
    const std::size_t listed = WindowManagerFrames() ? 1 : 0;
    EXPECT_EQ(Desktop.ListedWindows("tamsuvi.exe").size(), listed);
    OpenAbout();
    EXPECT_EQ(Desktop.ListedWindows("tamsuvi.exe").size(), 2 * listed);
    // The strips are X windows only where Wine stacks its windows itself.
    EXPECT_EQ(Untitled(), WindowManagerFrames() ? 0U : 2U);
}

// The program's own Wine setting turns the mode round: the window manager frames the windows
// where the user's setting has Wine do it, and the other way; the shadow follows.
TEST_F(WineDesktop, TheProgramsOwnWineSettingDecidesWhoFramesTheWindows) {
    SetOwnManaged(WindowManagerFrames() ? "N" : "Y");
    Start();
    const std::size_t listed = Desktop.ListedWindows("tamsuvi.exe").size();
    const std::size_t strips = Untitled();
    Stop();
    SetOwnManaged("");
    EXPECT_EQ(listed, WindowManagerFrames() ? 0U : 1U);
    EXPECT_EQ(strips, WindowManagerFrames() ? 2U : 0U);
}

// Along the right edge of the real frame, the shadow's depth in grey where Wine stacks the
// windows and nothing where the window manager frames them; beyond it the desktop.
TEST_F(WineDesktop, TheShadowLiesAlongTheRealFrame) {
    Start();
    const TRect frame = Desktop.Frame(Main);
    const int right = frame.Left + frame.Width, bottom = frame.Top + frame.Height;
    const std::uint32_t desktop = Background();
    Shoot("shadow-along-the-frame");
    EXPECT_NE(Pixel(right - 1, frame.Top + frame.Height / 2), desktop) << "the frame's own edge";
    const TRect rightStrip{right, frame.Top + ShadowDepth, ShadowDepth, frame.Height};
    const TRect bottomStrip{frame.Left + ShadowDepth, bottom, frame.Width, ShadowDepth};
    if (WindowManagerFrames()) {
        EXPECT_EQ(Other(rightStrip, desktop), 0);
        EXPECT_EQ(Other(bottomStrip, desktop), 0);
    } else {
        const std::uint32_t shadow = Pixel(right, frame.Top + frame.Height / 2);
        EXPECT_NE(shadow, desktop);
        EXPECT_EQ(Other(rightStrip, shadow), 0);
        EXPECT_EQ(Other(bottomStrip, shadow), 0);
    }
    EXPECT_EQ(Other({right + ShadowDepth, frame.Top, 6, frame.Height + 8}, desktop), 0);
    EXPECT_EQ(Other({frame.Left, bottom + ShadowDepth, frame.Width + 8, 6}, desktop), 0);
    EXPECT_EQ(Other({frame.Left, frame.Top - 6, frame.Width + 8, 6}, desktop), 0) << "above";
}

// Another program's window laid over the main window's right edge and raised covers the
// shadow there; with Wine stacking its windows, whose are above the window manager's, the
// other window places itself.
TEST_F(WineDesktop, AnotherWindowRaisedOverTheEdgeCoversTheShadow) {
    Start();
    const TRect frame = Desktop.Frame(Main);
    const int right = frame.Left + frame.Width;
    const TRect place{right - 30, frame.Top + frame.Height / 3, 80, frame.Height / 3};
    xdesk::TCover cover(Desktop, place, CoverColor, !WindowManagerFrames());
    // Shown where the window manager put it, inside its frame, and raised there.
    if (WindowManagerFrames()) {
        ASSERT_TRUE(WaitFor([&] { return Desktop.WmState(cover.Id()) == NormalState; }));
    }
    cover.Raise();
    const TRect inside = Desktop.Place(cover.Id());
    ASSERT_TRUE(WaitFor([&] {
        return Pixel(inside.Left + inside.Width - 4, inside.Top + inside.Height / 2) == CoverColor;
    }));
    ASSERT_LT(inside.Left, right - 10);
    const TRect under{right - 10, inside.Top, 10 + ShadowDepth + 4, inside.Height};
    EXPECT_TRUE(WaitFor([&] { return Other(under, CoverColor) == 0; }, 5s))
        << Other(under, CoverColor) << " pixels of the shadow or the frame over the other window";
    // Typing into the program, which then paints, leaves it below.
    TKeys(Desktop.X()).Press(XK_BackSpace);
    std::this_thread::sleep_for(300ms);
    Shoot("another-window-over-the-edge");
    EXPECT_EQ(Other(under, CoverColor), 0);
}

// The about window over the main window covers its shadow, along the legal notice too.
TEST_F(WineDesktop, TheAboutWindowCoversTheShadow) {
    Start();
    const TRect frame = Desktop.Frame(Main);
    const int right = frame.Left + frame.Width;
    const std::uint32_t shadow = Probe().Shadow;
    const Window about = OpenAbout();
    const TRect over = Desktop.Frame(about);
    Shoot("about-window-over-the-shadow");
    ASSERT_LT(over.Left, right);
    ASSERT_GT(over.Left + over.Width, right + ShadowDepth);
    // The about window's own pixels: no line of the shadow's grey down through it, where the
    // strip belongs or a few pixels off.
    const int top = std::max(over.Top, frame.Top) + 2;
    const int bottom = std::min(over.Top + over.Height, frame.Top + frame.Height) - 2;
    for (int x = right - 2; x < right + 2 * ShadowDepth + 2; ++x) {
        int run = 0, longest = 0;
        for (std::uint32_t pixel : Desktop.Pixels({x, top, 1, bottom - top})) {
            run = pixel == shadow ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 6) << "a line of the shadow's colour through the about window at "
                              << x - right << " from the frame's right edge";
    }
}

// Minimised and brought back as a task bar or pager does it, several times; where the window
// stood the desktop shows, no shadow left alone.
TEST_F(WineDesktop, MinimisedAndRestoredByTheDesktop) {
    if (!WindowManagerFrames())
        GTEST_SKIP() << "Wine's own windows have no window manager state";
    Start();
    const TRect frame = Desktop.Frame(Main);
    const TRect around{frame.Left, frame.Top, frame.Width + 8, frame.Height + 8};
    const std::uint32_t desktop = Background();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round % 2 == 0)
            Desktop.Iconify(Main);
        else
            Desktop.SetHidden(Main, true);
        ASSERT_TRUE(WaitFor([&] { return Desktop.WmState(Main) == IconicState; }));
        ASSERT_TRUE(WaitFor([&] { return Other(around, desktop) == 0; }, 5s))
            << Other(around, desktop) << " pixels left where the window stood";
        Desktop.Activate(Main);
        ASSERT_TRUE(WaitFor([&] { return Desktop.WmState(Main) == NormalState; }));
        ASSERT_TRUE(WaitFor([&] { return Desktop.Mapped(Main); }));
        // It stays back: nothing minimises it again.
        std::this_thread::sleep_for(400ms);
        EXPECT_EQ(Desktop.WmState(Main), NormalState);
    }
    // The about window minimised (Openbox takes its main window along) leaves no line behind.
    const Window about = OpenAbout();
    const TRect aboutFrame = Desktop.Frame(about);
    const TRect aboutAround{aboutFrame.Left, aboutFrame.Top, aboutFrame.Width + 8,
                            aboutFrame.Height + 8};
    Desktop.Iconify(about);
    ASSERT_TRUE(WaitFor([&] { return Desktop.WmState(about) == IconicState; }));
    EXPECT_TRUE(WaitFor([&] { return Other(aboutAround, desktop) == 0; }, 5s))
        << Other(aboutAround, desktop) << " pixels left where the about window stood";
    EXPECT_EQ(Untitled(), 0U);
    Desktop.Activate(about);
    EXPECT_TRUE(WaitFor([&] { return Desktop.WmState(about) == NormalState; }));
}

// Minimised and restored through the system menu's commands, which Wine's own minimise box
// sends: the strips go with the form and come back with it.
TEST_F(WineDesktop, TheShadowGoesAndComesWithItsForm) {
    if (WindowManagerFrames())
        GTEST_SKIP() << "no shadow where the window manager frames the windows";
    Start();
    const TRect frame = Desktop.Frame(Main);
    const int right = frame.Left + frame.Width;
    const TRect strip{right, frame.Top + 10, ShadowDepth, frame.Height - 20};
    const std::uint32_t desktop = Background();
    for (int round = 0; round < 2; ++round) {
        WaitWine(StartWine({Setting("TAMSUVI_PROBE"), "minimise", "Tamsuvi"}, "/dev/null"));
        EXPECT_TRUE(WaitFor([&] { return Other(strip, desktop) == 0; }, 5s)) << "minimised";
        EXPECT_TRUE(WaitFor([&] { return Untitled() == 0; }, 5s)) << "a strip left shown";
        WaitWine(StartWine({Setting("TAMSUVI_PROBE"), "restore", "Tamsuvi"}, "/dev/null"));
        EXPECT_TRUE(
            WaitFor([&] { return Other(strip, desktop) == strip.Height * ShadowDepth; }, 5s))
            << "restored";
    }
}

// At 144 pixels per inch both windows are one and a half times their size at 96, and so is a
// control's place; the window manager's window is the Windows client area and menu bar.
TEST_F(WineDesktop, AtOneAndAHalfTimesTheDensityEverythingIsOneAndAHalfTimesAsLarge) {
    SetDensity(96);
    Start();
    Shoot("main-window-96-dpi");
    OpenAbout();
    const TForms normal = Probe();
    Shoot("about-window-96-dpi");
    Stop();
    SetDensity(144);
    Start();
    Shoot("main-window-144-dpi");
    {
        const TRect frame = Desktop.Frame(Main);
        xdesk::TCover cover(
            Desktop,
            {frame.Left + frame.Width - 45, frame.Top + frame.Height / 3, 75, frame.Height / 3},
            CoverColor, !WindowManagerFrames());
        cover.Raise();
        std::this_thread::sleep_for(300ms);
        Shoot("another-window-over-the-edge-144-dpi");
    }
    OpenAbout();
    const TForms dense = Probe();
    Shoot("about-window-144-dpi");
    const TRect mainPlace = Desktop.Place(Main);
    Stop();
    SetDensity(96);
    for (const char* form : {"Tamsuvi", "Programmist"}) {
        SCOPED_TRACE(form);
        ASSERT_EQ(normal.Client.count(form), 1U);
        ASSERT_EQ(dense.Client.count(form), 1U);
        const auto [width, height] = normal.Client.at(form);
        EXPECT_NEAR(dense.Client.at(form).first, width * 1.5, 0.5);
        EXPECT_NEAR(dense.Client.at(form).second, height * 1.5, 0.5);
    }
    if (WindowManagerFrames()) {
        EXPECT_EQ(mainPlace.Width, dense.Client.at("Tamsuvi").first);
    }
    for (const char* control : {"Kontrolli", "OK"}) {
        SCOPED_TRACE(control);
        ASSERT_EQ(normal.Control.count(control), 1U);
        const TRect at = normal.Control.at(control), scaled = dense.Control.at(control);
        EXPECT_NEAR(scaled.Left, at.Left * 1.5, 1);
        EXPECT_NEAR(scaled.Top, at.Top * 1.5, 1);
        EXPECT_NEAR(scaled.Width, at.Width * 1.5, 1);
        EXPECT_NEAR(scaled.Height, at.Height * 1.5, 1);
    }
    // Labels take the size of their text, and their fonts grow with the density as well, the
    // bold ones too, though "MS Sans Serif" has bitmap sizes for 96 pixels per inch only (the
    // bitmap's largest size left them about 1.6 times the area). A face standing in for it may
    // be a little narrower: the text covers at least four fifths of 1.5 × 1.5 times the area.
    for (const char* label : {"Isikukood:", "03.05.1976", "Mees"}) {
        SCOPED_TRACE(label);
        ASSERT_EQ(normal.Control.count(label), 1U);
        const TRect at = normal.Control.at(label), scaled = dense.Control.at(label);
        EXPECT_GE(scaled.Width * scaled.Height, 0.8 * 2.25 * at.Width * at.Height)
            << scaled.Width << " x " << scaled.Height << " at 144, " << at.Width << " x "
            << at.Height << " at 96";
        EXPECT_LE(scaled.Height, at.Height * 1.5 + 1);
    }
}

// The menu's entry "Välju F10" as the screen shows it: its picture, its caption and its
// shortcut each apart, the shortcut in a column of its own, not a blank after the caption.
TEST_F(WineDesktop, AMenuEntryHasItsShortcutInAColumnOfItsOwn) {
    Start();
    const TRect place = Desktop.Place(Main);
    TKeys keys(Desktop.X());
    keys.Click(place.Left + 6, place.Top + place.Height - 6);
    std::this_thread::sleep_for(300ms);
    keys.Press(XK_f, XK_Alt_L);
    std::optional<TRect> menu;
    ASSERT_TRUE(WaitFor([&] {
        for (Window window : Desktop.ProgramWindows("tamsuvi.exe"))
            if (const TRect at = Desktop.Place(window);
                Desktop.Title(window).empty() && at.Width > 20 && at.Height > 10)
                menu = at;
        return menu.has_value();
    })) << "the menu did not open";
    std::this_thread::sleep_for(300ms);
    Shoot("menu");
    // The entry inside the menu's border, and the columns with ink on its background.
    const TRect entry{menu->Left + 3, menu->Top + 3, menu->Width - 6, menu->Height - 6};
    const std::vector<std::uint32_t> pixels = Desktop.Pixels(entry);
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t pixel : pixels)
        ++counts[pixel];
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
            return a.second < b.second;
        })->first;
    std::vector<bool> ink(static_cast<std::size_t>(entry.Width));
    for (int y = 0; y < entry.Height; ++y)
        for (int x = 0; x < entry.Width; ++x)
            if (pixels[static_cast<std::size_t>(y * entry.Width + x)] != background)
                ink[static_cast<std::size_t>(x)] = true;
    // Parts: ink with less than 5 blank columns inside (the letters of a word).
    struct TPart {
        int Left, Right;
    };
    std::vector<TPart> parts;
    for (int x = 0; x < entry.Width; ++x) {
        if (!ink[static_cast<std::size_t>(x)])
            continue;
        if (!parts.empty() && x - parts.back().Right <= 5)
            parts.back().Right = x + 1;
        else
            parts.push_back({x, x + 1});
    }
    EXPECT_EQ(parts.size(), 3U) << "the picture, the caption and the shortcut, each apart";
    if (parts.size() == 3) {
        EXPECT_GE(parts[1].Left - parts[0].Right, 6) << "between the picture and the caption";
        EXPECT_GE(parts[2].Left - parts[1].Right, 20) << "between the caption and the shortcut";
    }
    // The entry's access key runs it: the program closes its main window and asks.
    keys.Press(XK_v);
    EXPECT_TRUE(WaitFor([&] { return !Titled("Tamsuvi").has_value(); }, 5s))
        << "\"V\" did not run \"Välju\"";
}

} // namespace
