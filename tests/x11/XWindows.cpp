/*
 * Finds a process's main window from outside, over a display connection of its own, and reports
 * its title, outer frame and number of pure red pixels. It walks the window manager's client list
 * and takes the first window that has the process ID, the normal type, a viewable state and known
 * frame extents. Without a display or a match the result is empty.
 */
#include "OutsideView.h"
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace {

struct TDisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

std::string Utf8Property(Display* display, Window window, const char* name) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of the text are read. A property
    // of another type yields no items and thus an empty string.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return text;
}

// A window may go while it is looked at (a program ending, a menu closing): the look fails,
// and the test looks again, where Xlib's own handler would end the test program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

int RedPixels(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    int red = 0;
    // The mask drops the bits above the 24 colour bits, so 0xFFFF0000 counts as red just like
    // 0x00FF0000.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0xFF0000)
                ++red;
    XDestroyImage(image);
    return red;
}

} // namespace

std::optional<TXWindow> MainWindowOf(pid_t pid) {
    // The handler is process-wide and stays set after the return; it must be in place before the
    // first request about a window that may vanish.
    XSetErrorHandler(IgnoreError);
    const std::unique_ptr<Display, TDisplayCloser> display(XOpenDisplay(nullptr));
    if (display == nullptr)
        return std::nullopt;
    Display* x = display.get();
    const Window root = DefaultRootWindow(x);
    const Atom normal = XInternAtom(x, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    for (const long client : PropertyLongs(x, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto window = static_cast<Window>(client);
        const std::vector<long> owner = PropertyLongs(x, window, "_NET_WM_PID", XA_CARDINAL);
        const std::vector<long> kind = PropertyLongs(x, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        if (owner.empty() || owner.front() != pid || kind.empty() ||
            static_cast<Atom>(kind.front()) != normal)
            continue;
        XWindowAttributes attributes{};
        const std::vector<long> extents =
            PropertyLongs(x, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        // Reading the pixels of a window that is not viewable would fail, and the four extents are
        // indexed below.
        if (XGetWindowAttributes(x, window, &attributes) == 0 ||
            attributes.map_state != IsViewable || extents.size() != 4)
            continue;
        int left = 0;
        int top = 0;
        Window child = 0;
        // The window manager may have put the window inside a frame, which makes its own position
        // relative to that frame; translating its origin gives the place on the screen.
        XTranslateCoordinates(x, window, root, 0, 0, &left, &top, &child);
        TXWindow found;
        found.Title = Utf8Property(x, window, "_NET_WM_NAME");
        // The extents come as left, right, top, bottom. An 800x600 inside at (105, 130) with
        // extents 5, 5, 30, 5 gives a frame at (100, 100) of 810x635.
        found.Frame = {left - static_cast<int>(extents[0]), top - static_cast<int>(extents[2]),
                       attributes.width + static_cast<int>(extents[0] + extents[1]),
                       attributes.height + static_cast<int>(extents[2] + extents[3])};
        found.RedPixels = RedPixels(x, window, attributes.width, attributes.height);
        return found;
    }
    return std::nullopt;
}
