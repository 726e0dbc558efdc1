/*
 * Looks at the X desktop and acts on it over a connection of its own, beside the program under
 * test. Lookups start from a process id, which yields window ids, and the other methods read a
 * window's properties, geometry or pixels by such an id. Requests to the window manager go through
 * one message sender and are flushed without waiting for their effect, so a caller has to poll for
 * the result. Windows created here are remembered and destroyed before the connection closes.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace {

// A window may go while it is looked at: the look fails rather than ending the test program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

// Empty when the property is absent, has another type or is not in 32-bit items. The length counts
// 32-bit units, so a longer property is cut there.
std::vector<long> PropertyLongs(Display* display, Window window, const char* name, Atom type,
                                long length) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False,
                           type, &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands out 32-bit items as C longs, eight bytes each on 64-bit Linux, so reading
        // them as 32-bit integers would give wrong values.
        const auto* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

TXDesktop::TXDesktop() : FDisplay(XOpenDisplay(nullptr)) {
    if (FDisplay == nullptr)
        throw std::runtime_error("no X display");
    // The handler belongs to the whole process, not to this connection, and stays after the object
    // is gone. Without it, Xlib's default handler exits on an error such as a vanished window.
    XSetErrorHandler(IgnoreError);
}

TXDesktop::~TXDesktop() {
    for (const unsigned long window : FOwnWindows)
        XDestroyWindow(FDisplay, window);
    XCloseDisplay(FDisplay);
}

// Finds only windows that the window manager lists and that carry their process id. Those made by
// PlainWindow set no such property, so they are not found.
std::vector<unsigned long> TXDesktop::ClientsOf(pid_t pid) {
    std::vector<unsigned long> windows;
    for (const long client :
         PropertyLongs(FDisplay, DefaultRootWindow(FDisplay), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const std::vector<long> owner =
            PropertyLongs(FDisplay, static_cast<Window>(client), "_NET_WM_PID", XA_CARDINAL);
        if (!owner.empty() && owner.front() == pid)
            windows.push_back(static_cast<unsigned long>(client));
    }
    return windows;
}

// The property's type is the atom WM_STATE itself. A missing property gives 0, the same as
// WithdrawnState; NormalState is 1 and IconicState 3.
long TXDesktop::WmState(unsigned long window) {
    const Atom state = XInternAtom(FDisplay, "WM_STATE", False);
    const std::vector<long> values = PropertyLongs(FDisplay, window, "WM_STATE", state);
    return values.empty() ? 0 : values.front();
}

std::string TXDesktop::Title(unsigned long window) {
    XTextProperty property{};
    std::string title;
    if (XGetTextProperty(FDisplay, window, &property,
                         XInternAtom(FDisplay, "_NET_WM_NAME", False)) != 0 &&
        property.value != nullptr)
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    if (property.value != nullptr)
        XFree(property.value);
    return title;
}

std::vector<int> TXDesktop::IconWidths(unsigned long window) {
    const std::vector<long> icon =
        PropertyLongs(FDisplay, window, "_NET_WM_ICON", XA_CARDINAL, 1 << 20);
    std::vector<int> widths;
    // Each icon is its width, its height and then width times height pixels. With a 16x16 and a
    // 32x32 icon the headers are at 0 and 258, and the walk ends at 1284.
    for (std::size_t at = 0; at + 2 <= icon.size();
         at += 2 + static_cast<std::size_t>(icon[at] * icon[at + 1]))
        widths.push_back(static_cast<int>(icon[at]));
    return widths;
}

// Climbs from parent to parent until the next one is the root. A window that the manager has not
// reparented is its own frame; if a query fails, the last window reached is returned.
unsigned long TXDesktop::FrameWindow(unsigned long window) {
    Window root = 0;
    Window parent = window;
    Window* children = nullptr;
    unsigned count = 0;
    Window frame = window;
    while (XQueryTree(FDisplay, frame, &root, &parent, &children, &count) != 0) {
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            break;
        frame = parent;
    }
    return frame;
}

TFrame TXDesktop::FrameOf(unsigned long window) {
    const Window frame = FrameWindow(window);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(FDisplay, frame, &attributes) == 0)
        return {};
    // X leaves the border out of width and height: 800 wide with a border of 1 takes up 802. The
    // position needs no translation, since the frame's parent is the root.
    const int border = attributes.border_width * 2;
    return {attributes.x, attributes.y, attributes.width + border, attributes.height + border};
}

// The message goes to the root with the masks a window manager listens for, while the window field
// names the window concerned. Unused data items stay zero.
void TXDesktop::Send(unsigned long window, const char* type, long a, long b, long c) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(FDisplay, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    XSendEvent(FDisplay, DefaultRootWindow(FDisplay), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(FDisplay);
}

void TXDesktop::MinimiseByChangeState(unsigned long window) {
    Send(window, "WM_CHANGE_STATE", IconicState, 0, 0);
}

void TXDesktop::MinimiseByHiddenState(unsigned long window) {
    constexpr long Add = 1;
    Send(window, "_NET_WM_STATE", Add,
         static_cast<long>(XInternAtom(FDisplay, "_NET_WM_STATE_HIDDEN", False)), 0);
}

void TXDesktop::ActivateByPager(unsigned long window) {
    constexpr long FromPager = 2;
    Send(window, "_NET_ACTIVE_WINDOW", FromPager, CurrentTime, 0);
}

unsigned long TXDesktop::PlainWindow(const TFrame& inside, std::uint32_t rgb) {
    const Window window = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), inside.Left,
                                              inside.Top, static_cast<unsigned>(inside.Width),
                                              static_cast<unsigned>(inside.Height), 0, 0, rgb);
    // Kept for the destructor, which destroys it.
    FOwnWindows.push_back(window);
    // Placed where the program asks, as a user's own position.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PWinGravity;
    hints.x = inside.Left;
    hints.y = inside.Top;
    hints.width = inside.Width;
    hints.height = inside.Height;
    // Static gravity makes the position that of the contents, with the frame drawn around them.
    // The hints must be set before mapping, when the window manager reads them.
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(FDisplay, window, &hints);
    XStoreName(FDisplay, window, "Plain");
    XMapRaised(FDisplay, window);
    XFlush(FDisplay);
    return window;
}

unsigned long TXDesktop::PlainPopupAbove(const TFrame& inside, std::uint32_t rgb,
                                         unsigned long window) {
    XSetWindowAttributes attributes{};
    // The window manager neither frames nor places such a window, so it appears exactly at the
    // given coordinates.
    attributes.override_redirect = True;
    attributes.background_pixel = rgb;
    const Window popup = XCreateWindow(
        FDisplay, DefaultRootWindow(FDisplay), inside.Left, inside.Top,
        static_cast<unsigned>(inside.Width), static_cast<unsigned>(inside.Height), 0,
        CopyFromParent, InputOutput, nullptr, CWOverrideRedirect | CWBackPixel, &attributes);
    FOwnWindows.push_back(popup);
    XMapWindow(FDisplay, popup);
    XWindowChanges changes{};
    // Stacking works only between children of the same parent. The popup is a child of the root,
    // so its sibling must be the outer frame, not the framed window inside it.
    changes.sibling = FrameWindow(window);
    changes.stack_mode = Above;
    XConfigureWindow(FDisplay, popup, CWSibling | CWStackMode, &changes);
    XFlush(FDisplay);
    return popup;
}

// The place of the contents without the frame, or an empty frame while the window is not viewable.
// The origin is translated because a framed window's own x and y are relative to its parent.
TFrame TXDesktop::InsideOf(unsigned long window) {
    XWindowAttributes attributes{};
    int left = 0;
    int top = 0;
    Window child = 0;
    if (XGetWindowAttributes(FDisplay, window, &attributes) == 0 ||
        attributes.map_state != IsViewable)
        return {};
    XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

void TXDesktop::Raise(unsigned long window) {
    XRaiseWindow(FDisplay, window);
    ActivateByPager(window);
}

void TXDesktop::RestackAbove(unsigned long window, unsigned long sibling) {
    constexpr long FromPager = 2;
    Send(window, "_NET_RESTACK_WINDOW", FromPager, static_cast<long>(sibling), Above);
}

// The message concerns no client, so the root itself is the window named. Desktops count from 0.
void TXDesktop::SwitchToDesktop(long desktop) {
    Send(DefaultRootWindow(FDisplay), "_NET_CURRENT_DESKTOP", desktop, CurrentTime, 0);
}

// The server treats this as real typing, so it reaches whichever window has the focus. No modifier
// is pressed with it.
void TXDesktop::PressKey(const char* name) {
    const unsigned keycode = XKeysymToKeycode(FDisplay, XStringToKeysym(name));
    XTestFakeKeyEvent(FDisplay, keycode, True, CurrentTime);
    XTestFakeKeyEvent(FDisplay, keycode, False, CurrentTime);
    XFlush(FDisplay);
}

// Row by row, so the pixel at x, y is item y * Width + x. It reads the screen, including whatever
// covers the area; an area reaching beyond the screen gives an empty result.
std::vector<std::uint32_t> TXDesktop::Pixels(const TFrame& area) {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), area.Left, area.Top,
                              static_cast<unsigned>(area.Width), static_cast<unsigned>(area.Height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    for (int y = 0; y < area.Height; ++y)
        for (int x = 0; x < area.Width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}
