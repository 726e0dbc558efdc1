// The real program on a desktop with a window manager, seen as the desktop sees it: the window
// manager's client list, WM_STATE, minimising and restoring by a taskbar's messages, another
// program's window over the program's, and the pixels on the screen where the form shadow is.

#include "AppTestSupport.h"
#include "Eventually.h"
#include "OutsideView.h"
#include "ProgramProcess.h"
#include "XDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const std::string Program = TAMSUVI_PROGRAM;
const TEnvironmentChange Accessible{{}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}};
constexpr int Depth = 2; // the main window's shadow; the about window has none
constexpr std::uint32_t Green = 0x00FF00;
constexpr long NormalState = 1;
constexpr long IconicState = 3;

TFrame RightStrip(const TFrame& frame, int depth = Depth) {
    return {frame.Left + frame.Width, frame.Top + depth, depth, frame.Height};
}
TFrame BottomStrip(const TFrame& frame, int depth = Depth) {
    return {frame.Left + depth, frame.Top + frame.Height, frame.Width, depth};
}

TFrame Intersection(const TFrame& a, const TFrame& b) {
    const int left = std::max(a.Left, b.Left);
    const int top = std::max(a.Top, b.Top);
    const int right = std::min(a.Left + a.Width, b.Left + b.Width);
    const int bottom = std::min(a.Top + a.Height, b.Top + b.Height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The one colour that fills an area: a strip; none where it has more (Xvfb's root window is
// a weave of black and white).
std::optional<std::uint32_t> OneColour(const std::vector<std::uint32_t>& pixels) {
    if (pixels.empty() || std::count(pixels.begin(), pixels.end(), pixels.front()) !=
                              static_cast<std::ptrdiff_t>(pixels.size()))
        return std::nullopt;
    return pixels.front();
}

// A strip's colour: one colour, neither the desktop's black nor white.
bool StripColour(const std::optional<std::uint32_t>& colour) {
    return colour && *colour != 0 && *colour != 0xFFFFFF;
}

class ProgramOnDesktop {
public:
    explicit ProgramOnDesktop(const TEnvironmentChange& environment = {})
        : Process(Program, {"37605030299"}, environment) {}

    TProgramProcess Process;
    TXDesktop Desktop;

    // The program's windows once there are this many, each shown normally.
    std::vector<unsigned long> Windows(std::size_t count) {
        std::vector<unsigned long> windows;
        Eventually([&] {
            windows = Desktop.ClientsOf(Process.Pid());
            return windows.size() == count &&
                   std::all_of(windows.begin(), windows.end(), [&](unsigned long window) {
                       return Desktop.WmState(window) == NormalState;
                   });
        });
        return windows;
    }
    // The shadow's colour once both strips of the window are on the screen.
    std::optional<std::uint32_t> ShadowShown(unsigned long window) {
        std::optional<std::uint32_t> colour;
        Eventually([&] {
            const TFrame frame = Desktop.FrameOf(window);
            colour = OneColour(Desktop.Pixels(RightStrip(frame)));
            return StripColour(colour) && colour == OneColour(Desktop.Pixels(BottomStrip(frame)));
        });
        return colour;
    }
    bool ShadowGone(unsigned long window, std::uint32_t colour) {
        return Eventually([&] {
            const TFrame frame = Desktop.FrameOf(window);
            return OneColour(Desktop.Pixels(RightStrip(frame))) != colour &&
                   OneColour(Desktop.Pixels(BottomStrip(frame))) != colour;
        });
    }
    // Waits for the main window shown with its shadow: Main and its shadow's colour.
    bool MainShown() {
        const std::vector<unsigned long> windows = Windows(1);
        if (windows.size() != 1)
            return false;
        Main = windows[0];
        Colour = ShadowShown(Main);
        return Colour.has_value();
    }
    unsigned long Main = 0;
    std::optional<std::uint32_t> Colour;

    // Opens the about window by its key (F12) and waits for it.
    std::vector<unsigned long> OpenAbout() {
        Desktop.PressKey("F12");
        return Windows(2);
    }
};

TEST(FormShadowOnX, LiesAlongTheOuterFrameOutsideIt) {
    ProgramOnDesktop program;
    ASSERT_TRUE(program.MainShown()) << program.Process.Errors();
    const unsigned long main = program.Main;
    const std::optional<std::uint32_t> colour = program.Colour;
    const TFrame frame = program.Desktop.FrameOf(main);
    const int right = frame.Left + frame.Width;
    const int bottom = frame.Top + frame.Height;
    // Beyond the strips, and the corners the offset leaves free, show the desktop.
    for (const TFrame& beside :
         {TFrame{right + Depth, frame.Top + Depth, 1, frame.Height},
          TFrame{frame.Left + Depth, bottom + Depth, frame.Width, 1},
          TFrame{right, frame.Top, Depth, Depth}, TFrame{frame.Left, bottom, Depth, Depth}}) {
        SCOPED_TRACE(testing::Message() << beside);
        EXPECT_NE(OneColour(program.Desktop.Pixels(beside)), colour);
    }
}

TEST(FormShadowOnX, IsNoWindowOfItsOwnToTheDesktop) {
    ProgramOnDesktop program(Accessible);
    const auto windowsOnTheBus = [&] {
        const std::vector<TAccessibleObject> tree = AccessibleTreeOf(program.Process.Pid());
        return std::count_if(tree.begin(), tree.end(),
                             [](const TAccessibleObject& object) { return object.Depth == 1; });
    };
    const std::vector<unsigned long> main = program.Windows(1);
    ASSERT_EQ(main.size(), 1u) << program.Process.Errors();
    ASSERT_TRUE(program.ShadowShown(main[0]));
    EXPECT_EQ(program.Desktop.Title(main[0]), "Tamsuvi");
    EXPECT_TRUE(Eventually([&] { return windowsOnTheBus() == 1; })) << windowsOnTheBus();
    ASSERT_EQ(program.OpenAbout().size(), 2u);
    EXPECT_EQ(program.Desktop.ClientsOf(program.Process.Pid()).size(), 2u);
    EXPECT_TRUE(Eventually([&] { return windowsOnTheBus() == 2; })) << windowsOnTheBus();
}

TEST(FormShadowOnX, StaysWithItsFormOnItsDesktop) {
    ProgramOnDesktop program;
    ASSERT_TRUE(program.MainShown()) << program.Process.Errors();
    const unsigned long main = program.Main;
    const std::optional<std::uint32_t> colour = program.Colour;
    program.Desktop.SwitchToDesktop(1);
    EXPECT_TRUE(program.ShadowGone(main, *colour));
    program.Desktop.SwitchToDesktop(0);
    EXPECT_EQ(program.ShadowShown(main), colour);
}

// With the windows scaled by half again (QT_SCALE_FACTOR=1.5), the shadow is as well.
TEST(FormShadowOnX, IsScaledWithItsForm) {
    ProgramOnDesktop program({{}, {"QT_SCALE_FACTOR=1.5"}});
    const std::vector<unsigned long> main = program.Windows(1);
    ASSERT_EQ(main.size(), 1u) << program.Process.Errors();
    constexpr int Scaled = 3;
    std::optional<std::uint32_t> colour;
    ASSERT_TRUE(Eventually([&] {
        const TFrame frame = program.Desktop.FrameOf(main[0]);
        colour = OneColour(program.Desktop.Pixels(RightStrip(frame, Scaled)));
        return StripColour(colour) &&
               colour == OneColour(program.Desktop.Pixels(BottomStrip(frame, Scaled)));
    }));
    const TFrame frame = program.Desktop.FrameOf(main[0]);
    EXPECT_NE(OneColour(program.Desktop.Pixels(
                  {frame.Left + frame.Width + Scaled, frame.Top + Scaled, 1, frame.Height})),
              colour);
}

// The icon's pictures come right after the first paint; the window manager has them all.
TEST(WindowIconOnX, HasEveryPictureTheProgramCarries) {
    ProgramOnDesktop program;
    const std::vector<unsigned long> windows = program.Windows(1);
    ASSERT_EQ(windows.size(), 1u) << program.Process.Errors();
    std::vector<int> widths;
    EXPECT_TRUE(Eventually([&] {
        widths = program.Desktop.IconWidths(windows[0]);
        std::sort(widths.begin(), widths.end());
        return widths == std::vector<int>{16, 24, 32, 48, 64, 128, 256};
    })) << testing::PrintToString(widths);
}

// The window manager replaced (as a desktop does when it restarts its window manager): the
// form gets a new frame, and its shadow follows it.
TEST(FormShadowOnX, FollowsTheFrameOfANewWindowManager) {
    ProgramOnDesktop program;
    ASSERT_TRUE(program.MainShown()) << program.Process.Errors();
    const unsigned long main = program.Main;
    const std::optional<std::uint32_t> colour = program.Colour;
    const unsigned long before = program.Desktop.FrameWindow(main);
    TProgramProcess windowManager("/usr/bin/openbox", {"--replace", "--sm-disable"});
    ASSERT_TRUE(Eventually([&] {
        const unsigned long frame = program.Desktop.FrameWindow(main);
        return frame != before && frame != main;
    }));
    EXPECT_EQ(program.ShadowShown(main), colour);
}

// The program's own windows in this process: a new colour and depth show at once.
TEST(FormShadowOnX, TakesANewColourAndDepthAtOnce) {
    ProgramWindows windows;
    windows.ShowMain();
    TXDesktop desktop;
    std::vector<unsigned long> own;
    ASSERT_TRUE(TestDriver::WaitUntil(
        [&] {
            own = desktop.ClientsOf(getpid());
            return own.size() == 1 &&
                   StripColour(OneColour(desktop.Pixels(RightStrip(desktop.FrameOf(own[0])))));
        },
        20s));
    const TFrame frame = desktop.FrameOf(own[0]);
    ASSERT_NE(OneColour(desktop.Pixels(RightStrip(frame))), 0xFF0000u);
    MainForm->LMDFormShadow1->Shadow->Color(clRed);
    EXPECT_TRUE(TestDriver::WaitUntil(
        [&] { return OneColour(desktop.Pixels(RightStrip(frame))) == 0xFF0000; }, 20s));
    MainForm->LMDFormShadow1->Shadow->Depth(4);
    EXPECT_TRUE(TestDriver::WaitUntil(
        [&] {
            return OneColour(desktop.Pixels(RightStrip(frame, 4))) == 0xFF0000 &&
                   OneColour(desktop.Pixels(BottomStrip(frame, 4))) == 0xFF0000;
        },
        20s));
}

struct MinimiseCase {
    const char* Name;
    void (TXDesktop::*Minimise)(unsigned long);
    friend void PrintTo(const MinimiseCase& row, std::ostream* out) { *out << row.Name; }
};

class MinimisedMainWindow : public testing::TestWithParam<MinimiseCase> {};

TEST_P(MinimisedMainWindow, ComesBackEachTimeWithItsShadow) {
    ProgramOnDesktop program;
    ASSERT_TRUE(program.MainShown()) << program.Process.Errors();
    const unsigned long main = program.Main;
    const std::optional<std::uint32_t> colour = program.Colour;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        (program.Desktop.*GetParam().Minimise)(main);
        ASSERT_TRUE(Eventually([&] { return program.Desktop.WmState(main) == IconicState; }));
        EXPECT_TRUE(program.ShadowGone(main, *colour));
        program.Desktop.ActivateByPager(main);
        ASSERT_TRUE(Eventually([&] { return program.Desktop.WmState(main) == NormalState; }));
        EXPECT_EQ(program.ShadowShown(main), colour);
        // It stays: nothing of the program's minimises it again.
        std::this_thread::sleep_for(300ms);
        ASSERT_EQ(program.Desktop.WmState(main), NormalState);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, MinimisedMainWindow,
    testing::Values(MinimiseCase{"ByChangeState", &TXDesktop::MinimiseByChangeState},
                    MinimiseCase{"ByHiddenState", &TXDesktop::MinimiseByHiddenState}),
    [](const testing::TestParamInfo<MinimiseCase>& row) { return std::string(row.param.Name); });

// Another program's window over the main window's right edge, raised: where it lies over a
// strip's place, the screen shows it, whichever window was raised or activated before. The
// about window, which opens over the main window, covers the main window's shadow as well.
class AnotherWindow : public testing::TestWithParam<bool> {};

TEST_P(AnotherWindow, OverTheFormsEdgeCoversItsShadow) {
    const bool aboutOpen = GetParam();
    ProgramOnDesktop program;
    ASSERT_TRUE(program.MainShown()) << program.Process.Errors();
    const unsigned long main = program.Main;
    const std::optional<std::uint32_t> colour = program.Colour;
    std::vector<unsigned long> windows{main};
    const TFrame frame = program.Desktop.FrameOf(main);
    if (aboutOpen) {
        windows = program.OpenAbout();
        ASSERT_EQ(windows.size(), 2u);
        const TFrame about = program.Desktop.FrameOf(windows[1]);
        ASSERT_EQ(Intersection(about, RightStrip(frame)), RightStrip(frame)) << about;
        EXPECT_TRUE(program.ShadowGone(main, *colour));
    }
    const unsigned long plain = program.Desktop.PlainWindow(
        {frame.Left + frame.Width - 40, frame.Top + 30, 80, frame.Height}, Green);
    TFrame covered;
    ASSERT_TRUE(Eventually([&] {
        covered = Intersection(program.Desktop.InsideOf(plain), RightStrip(frame));
        return covered.Height > 10;
    }));
    const auto coveredIsGreen = [&] { return OneColour(program.Desktop.Pixels(covered)) == Green; };
    EXPECT_TRUE(Eventually(coveredIsGreen));
    // The program's top window activated over it, and the other one raised again.
    program.Desktop.ActivateByPager(windows.back());
    EXPECT_TRUE(Eventually([&] { return !coveredIsGreen(); }));
    program.Desktop.Raise(plain);
    EXPECT_TRUE(Eventually(coveredIsGreen));
    // Put between the form's frame and the windows above it.
    program.Desktop.ActivateByPager(windows.back());
    EXPECT_TRUE(Eventually([&] { return !coveredIsGreen(); }));
    program.Desktop.RestackAbove(plain, windows.back());
    EXPECT_TRUE(Eventually(coveredIsGreen));
    // Another program's popup put there.
    program.Desktop.ActivateByPager(windows.back());
    EXPECT_TRUE(Eventually([&] { return !coveredIsGreen(); }));
    constexpr std::uint32_t Blue = 0x0000FF;
    const TFrame popup{frame.Left + frame.Width - 10, frame.Top + 40, 30, 50};
    program.Desktop.PlainPopupAbove(popup, Blue, windows.back());
    EXPECT_TRUE(Eventually([&] {
        return OneColour(program.Desktop.Pixels(Intersection(popup, RightStrip(frame)))) == Blue;
    }));
}

INSTANTIATE_TEST_SUITE_P(Desktop, AnotherWindow, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "WithTheAboutWindowOpen" : "Alone");
                         });

} // namespace
