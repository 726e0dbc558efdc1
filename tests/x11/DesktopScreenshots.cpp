// Screenshots of the real program on a desktop with a window manager, as a user sees them: the
// main window with its shadow along the frame, another program's window over the main window's
// right edge, and the about window open over the main window; at 96 pixels per inch and at 1.5
// times that (QT_SCALE_FACTOR=1.5), into the folder given. Not a test, for a person to look at:
// tests/app/take-screenshots.sh runs it on a desktop of its own (session.sh).

#include "Eventually.h"
#include "ProgramProcess.h"
#include "XDesktop.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t Green = 0x00FF00;
constexpr int Margin = 16; // of the desktop around the windows shown

bool OneColour(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    return !pixels.empty() &&
           std::all_of(pixels.begin(), pixels.end(),
                       [colour](std::uint32_t pixel) { return pixel == colour; });
}

TFrame United(const TFrame& a, const TFrame& b) {
    const int left = std::min(a.Left, b.Left);
    const int top = std::min(a.Top, b.Top);
    return {left, top, std::max(a.Left + a.Width, b.Left + b.Width) - left,
            std::max(a.Top + a.Height, b.Top + b.Height) - top};
}

TFrame Around(const TFrame& frame) {
    const int left = std::max(frame.Left - Margin, 0);
    const int top = std::max(frame.Top - Margin, 0);
    return {left, top, frame.Left + frame.Width + Margin - left,
            frame.Top + frame.Height + Margin - top};
}

bool Shoot(TXDesktop& desktop, const TFrame& area, const std::string& file) {
    const std::vector<std::uint32_t> pixels = desktop.Pixels(area);
    if (pixels.size() !=
        static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height))
        return false;
    QImage image(area.Width, area.Height, QImage::Format_RGB32);
    for (int y = 0; y < area.Height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.Width, area.Width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    const bool saved = image.save(QString::fromStdString(file));
    std::printf("%s\n", file.c_str());
    return saved;
}

// The program's windows once there are this many, each shown normally.
std::vector<unsigned long> Windows(TXDesktop& desktop, pid_t pid, std::size_t count) {
    std::vector<unsigned long> windows;
    Eventually([&] {
        windows = desktop.ClientsOf(pid);
        return windows.size() == count &&
               std::all_of(windows.begin(), windows.end(),
                           [&](unsigned long window) { return desktop.WmState(window) == 1; });
    });
    return windows;
}

// The screen still for a while: the shadow and the icons come right after the first paint.
void Settle(TXDesktop& desktop, const TFrame& area) {
    std::vector<std::uint32_t> before = desktop.Pixels(area);
    Eventually([&] {
        std::this_thread::sleep_for(200ms);
        std::vector<std::uint32_t> now = desktop.Pixels(area);
        const bool still = now == before;
        before = std::move(now);
        return still;
    });
}

bool ShootAt(const std::string& folder, const char* dpi, const TEnvironmentChange& environment) {
    const std::string prefix = folder + "/qt-";
    const std::string suffix = std::string("-") + dpi + ".png";
    TProgramProcess program(TAMSUVI_PROGRAM, {"37605030299"}, environment);
    TXDesktop desktop;
    const std::vector<unsigned long> main = Windows(desktop, program.Pid(), 1);
    if (main.size() != 1) {
        std::fprintf(stderr, "desktop screenshots: no main window at %s: %s\n", dpi,
                     program.Errors().c_str());
        return false;
    }
    const TFrame frame = desktop.FrameOf(main[0]);
    const TFrame area = Around(frame);
    Settle(desktop, area);
    bool saved = Shoot(desktop, area, prefix + "main-window" + suffix);
    {
        TXDesktop other;
        const TFrame inside{frame.Left + frame.Width - 40, frame.Top + 30, 80, frame.Height};
        const unsigned long plain = other.PlainWindow(inside, Green);
        Eventually([&] {
            const TFrame placed = other.InsideOf(plain);
            return placed.Width > 0 && OneColour(desktop.Pixels(placed), Green);
        });
        const TFrame both = Around(United(frame, other.InsideOf(plain)));
        Settle(desktop, both);
        saved = Shoot(desktop, both, prefix + "another-window-over-the-edge" + suffix) && saved;
    }
    desktop.PressKey("F12");
    const std::vector<unsigned long> windows = Windows(desktop, program.Pid(), 2);
    if (windows.size() != 2) {
        std::fprintf(stderr, "desktop screenshots: the about window did not open at %s\n", dpi);
        return false;
    }
    const unsigned long about = windows[0] == main[0] ? windows[1] : windows[0];
    const TFrame both = Around(United(frame, desktop.FrameOf(about)));
    Settle(desktop, both);
    return Shoot(desktop, both, prefix + "about-window" + suffix) && saved;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    bool saved = ShootAt(folder, "96-dpi", {{"QT_SCALE_FACTOR"}, {}});
    saved = ShootAt(folder, "144-dpi", {{}, {"QT_SCALE_FACTOR=1.5"}}) && saved;
    return saved ? 0 : 1;
}
