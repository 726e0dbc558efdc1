// Where the windows open under a window manager that draws a frame: the outer frame, read from
// the X server, centred on the screen and over the main window as the platform centres them.

#include "AppTestSupport.h"
#include "SysApi.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

using namespace ui::sys;

namespace {

struct Frame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    return out << frame.Width << "x" << frame.Height << " at " << frame.Left << "," << frame.Top;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The outer frame of a window as the window manager placed it: the window's place on the
// screen with the frame extents that the window manager announces around it.
std::optional<Frame> OuterFrame(HWND handle) {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    const auto window = static_cast<Window>(reinterpret_cast<std::uintptr_t>(handle));
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(display.get(), "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(display.get(), window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        count != 4) {
        if (data != nullptr)
            XFree(data);
        return std::nullopt;
    }
    const auto* sides = reinterpret_cast<const long*>(data);
    const long left = sides[0], right = sides[1], top = sides[2], bottom = sides[3];
    XFree(data);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.get(), window, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y,
                          &child);
    return Frame{x - static_cast<int>(left), y - static_cast<int>(top),
                 attributes.width + static_cast<int>(left + right),
                 attributes.height + static_cast<int>(top + bottom)};
}

// The frame once the window manager has framed the window and it stands still.
Frame SettledFrame(TForm* form) {
    std::optional<Frame> last;
    int still = 0;
    TestDriver::WaitUntil([&] {
        const std::optional<Frame> now = OuterFrame(form->Handle());
        const bool same = now && last && now->Left == last->Left && now->Top == last->Top &&
                          now->Width == last->Width && now->Height == last->Height;
        still = same ? still + 1 : 0;
        last = now;
        return still >= 5;
    });
    return last.value_or(Frame{});
}

void ExpectWithinAPixel(int seen, int wanted, const char* what) {
    EXPECT_LE(std::abs(seen - wanted), 1) << what << " " << seen << ", centred " << wanted;
}

TEST(PlacementOnX, TheMainWindowsFrameIsCentredOnTheScreen) {
    ProgramWindows windows;
    windows.ShowMain();
    const Frame frame = SettledFrame(MainForm);
    SCOPED_TRACE(testing::PrintToString(frame));
    const TestDriver::TRect screen = TestDriver::Desktop();
    ASSERT_GT(frame.Height, MainForm->ClientHeight() + 20) << "no frame drawn";
    ExpectWithinAPixel(frame.Left, (screen.Width - frame.Width) / 2, "left");
    ExpectWithinAPixel(frame.Top, (screen.Height - frame.Height) / 2, "top");
}

TEST(PlacementOnX, TheAboutWindowsFrameIsCentredOverTheMainWindowsFrame) {
    ProgramWindows windows;
    windows.ShowMain();
    const Frame main = SettledFrame(MainForm);
    Frame about;
    TestDriver::WhenModal([&](TForm* form) {
        about = SettledFrame(form);
        form->Close();
    });
    frmAbout->ShowModal();
    SCOPED_TRACE(testing::PrintToString(about));
    ASSERT_GT(about.Height, frmAbout->ClientHeight() + 20) << "no frame drawn";
    ExpectWithinAPixel(about.Left, main.Left + (main.Width - about.Width) / 2, "left");
    ExpectWithinAPixel(about.Top, main.Top + (main.Height - about.Height) / 2, "top");
}

} // namespace
