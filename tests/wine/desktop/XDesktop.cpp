/*
 * Looks at an X display through a connection of its own and sends the window manager requests as
 * client messages to the root window. The looking methods read window properties, attributes and
 * the root's image afresh on each call and keep nothing between calls; a property or window that
 * cannot be read gives an empty or zero result. TCover borrows the connection of the TDesktop it
 * is given, so that desktop must outlive it. The error handler set by the constructor holds for
 * the whole process, not for this one connection.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace xdesk {
namespace {

// A window may go while it is looked at (a program ending): the look fails and the caller looks
// again, where Xlib's own handler would end the test.
int IgnoreError(Display*, XErrorEvent*) {
    // Xlib ignores the value; returning at all is what lets the process go on.
    return 0;
}

Atom AtomOf(Display* x, const char* name) {
    return XInternAtom(x, name, False);
}

std::vector<long> Longs(Display* x, Window window, const char* name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // The length counts 32-bit units, so at most 4096 items are read. A property stored with
    // another type comes back with a count of zero and so reads as empty.
    if (XGetWindowProperty(x, window, AtomOf(x, name), 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands format 32 items over as an array of long, 8 bytes each on 64-bit Linux; read
        // as 32-bit integers, each item would fall into two.
        const auto* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    // Freed outside the check above, as Xlib may return data whose format was not the one wanted.
    if (data != nullptr)
        XFree(data);
    return values;
}

bool OfProgram(Display* x, Window window, const std::string& program) {
    XClassHint hint{};
    if (XGetClassHint(x, window, &hint) == 0)
        return false;
    // Only the instance name, the first string of WM_CLASS, is compared: in full and with case.
    const bool ours = hint.res_name != nullptr && program == hint.res_name;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return ours;
}

void Children(Display* x, Window parent, std::vector<Window>& out) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, parent, &root, &up, &children, &count) == 0)
        return;
    // Without children the pointer is null and the count zero, an empty range that clears the
    // list.
    out.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
}

void SendToRoot(Display* x, Window window, const char* type, long a, long b = 0, long c = 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomOf(x, type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    // With these masks the event goes to the clients that selected them on the root, which is how
    // the window manager gets it; the window meant is named inside the event.
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // Without the flush the request could stay in Xlib's buffer. It does not wait for the window
    // manager to act.
    XFlush(x);
}

} // namespace

TDesktop::TDesktop() : FDisplay(XOpenDisplay(nullptr)) {
    // Thrown before the handler is set; the destructor does not run then, so XCloseDisplay never
    // sees the null.
    if (FDisplay == nullptr)
        throw std::runtime_error("no X display");
    XSetErrorHandler(IgnoreError);
}

TDesktop::~TDesktop() {
    // The server also destroys the windows made over this connection, so a TCover has to go first.
    XCloseDisplay(FDisplay);
}

std::vector<Window> TDesktop::ProgramWindows(const std::string& program) const {
    std::vector<Window> found, top, inner;
    Children(FDisplay, Root(), top);
    for (Window window : top) {
        // A window the window manager framed is a child of its frame.
        Children(FDisplay, window, inner);
        // The top window itself joins its children, so that a program window without a frame is
        // found as well.
        inner.insert(inner.begin(), window);
        for (Window candidate : inner)
            if (OfProgram(FDisplay, candidate, program) && Mapped(candidate) &&
                Title(candidate) != "Default IME")
                found.push_back(candidate);
    }
    return found;
}

// Mapping is not asked about here, unlike in ProgramWindows, so a minimised window that the window
// manager still lists is found.
std::vector<Window> TDesktop::ListedWindows(const std::string& program) const {
    std::vector<Window> found;
    for (long window : Longs(FDisplay, Root(), "_NET_CLIENT_LIST", XA_WINDOW))
        if (OfProgram(FDisplay, static_cast<Window>(window), program))
            found.push_back(static_cast<Window>(window));
    return found;
}

std::string TDesktop::Title(Window window) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // 1024 units of 32 bits are at most 4096 bytes of title.
    if (XGetWindowProperty(FDisplay, window, AtomOf(FDisplay, "_NET_WM_NAME"), 0, 1024, False,
                           AtomOf(FDisplay, "UTF8_STRING"), &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    // Older programs set only WM_NAME; its bytes are taken as they are, without conversion to
    // UTF-8.
    if (text.empty()) {
        char* name = nullptr;
        if (XFetchName(FDisplay, window, &name) != 0 && name != nullptr) {
            text = name;
            XFree(name);
        }
    }
    return text;
}

TRect TDesktop::Place(Window window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(FDisplay, window, &attributes) == 0)
        return {};
    int left = 0, top = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to the root: a window at 4, 24 in a frame at 100, 100 comes out at
    // 104, 124.
    XTranslateCoordinates(FDisplay, window, Root(), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

TRect TDesktop::Frame(Window window) const {
    TRect place = Place(window);
    const std::vector<long> extents =
        Longs(FDisplay, window, "_NET_FRAME_EXTENTS", XA_CARDINAL); // left, right, top, bottom
    // For a place of 104, 124, 300, 200 and extents 4, 4, 24, 4 the frame is 100, 100, 308, 228.
    // Without the property the place itself is returned.
    if (extents.size() == 4) {
        place.Left -= static_cast<int>(extents[0]);
        place.Top -= static_cast<int>(extents[2]);
        place.Width += static_cast<int>(extents[0] + extents[1]);
        place.Height += static_cast<int>(extents[2] + extents[3]);
    }
    return place;
}

long TDesktop::WmState(Window window) const {
    // The property's type is the atom WM_STATE too, and its first item is the state.
    const Atom state = AtomOf(FDisplay, "WM_STATE");
    const std::vector<long> values = Longs(FDisplay, window, "WM_STATE", state);
    return values.empty() ? 0 : values[0];
}

bool TDesktop::Mapped(Window window) const {
    XWindowAttributes attributes{};
    // IsViewable asks that the ancestors be mapped too, so a window in an unmapped frame does not
    // count.
    return XGetWindowAttributes(FDisplay, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

void TDesktop::Iconify(Window window) const {
    // Only a request: the change shows later, when WmState gives 3.
    SendToRoot(FDisplay, window, "WM_CHANGE_STATE", IconicState);
}

void TDesktop::SetHidden(Window window, bool hidden) const {
    // The first value is the action, 1 to add the state and 0 to remove it; the second is the
    // state's atom.
    SendToRoot(FDisplay, window, "_NET_WM_STATE", hidden ? 1 : 0,
               static_cast<long>(AtomOf(FDisplay, "_NET_WM_STATE_HIDDEN")));
}

void TDesktop::Activate(Window window) const {
    SendToRoot(FDisplay, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

std::vector<std::uint32_t> TDesktop::Pixels(const TRect& area) const {
    std::vector<std::uint32_t> pixels;
    // The root's image includes the windows shown on it. An area reaching off the screen is an X
    // error, which ends here as a null image and an empty result.
    XImage* image =
        XGetImage(FDisplay, Root(), area.Left, area.Top, static_cast<unsigned>(area.Width),
                  static_cast<unsigned>(area.Height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    // The pixel at x, y gets the index y * Width + x, which Shoot counts on; the mask drops what
    // lies above the 24 colour bits.
    for (int y = 0; y < area.Height; ++y)
        for (int x = 0; x < area.Width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

void TDesktop::Shoot(const std::string& file, const TRect& area) const {
    const std::vector<std::uint32_t> pixels = Pixels(area);
    // Checked before the file is opened, so a failed look does not empty an existing picture.
    if (pixels.empty())
        return;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // On an error libpng jumps back to this setjmp, which then returns nonzero, and control goes
    // on to the clean-up below.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(area.Width),
                     static_cast<png_uint_32>(area.Height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<std::size_t>(area.Width) * 3);
        for (int y = 0; y < area.Height; ++y) {
            for (int x = 0; x < area.Width; ++x) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * area.Width + x)];
                // For 0x123456 the shifts 16, 8 and 0 leave 0x12, 0x34 and 0x56 in the low byte,
                // the order red, green, blue that PNG wants.
                for (int c = 0; c < 3; ++c)
                    row[static_cast<std::size_t>(x * 3 + c)] =
                        static_cast<png_byte>(pixel >> (16 - 8 * c));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    // libpng accepts pointers that are still null, so this also serves when creating either struct
    // failed.
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

TCover::TCover(const TDesktop& desktop, const TRect& place, std::uint32_t color, bool override)
    : FDesktop(desktop) {
    Display* x = desktop.X();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = color;
    // An override-redirect window is mapped without the window manager stepping in, so it gets no
    // frame.
    attributes.override_redirect = override ? True : False;
    FWindow =
        XCreateWindow(x, desktop.Root(), place.Left, place.Top, static_cast<unsigned>(place.Width),
                      static_cast<unsigned>(place.Height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
    XStoreName(x, FWindow, "cover");
    // Placed where it was asked to be, not where the window manager would like it.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.Left;
    hints.y = place.Top;
    hints.width = place.Width;
    hints.height = place.Height;
    XSetWMNormalHints(x, FWindow, &hints);
    // Mapped only now, because the window manager reads the name and the hints when the window
    // asks to be mapped.
    XMapRaised(x, FWindow);
    XSync(x, False);
}

TCover::~TCover() {
    XDestroyWindow(FDesktop.X(), FWindow);
    // After this round trip the server has removed the window; the programs below may still have
    // to repaint.
    XSync(FDesktop.X(), False);
}

void TCover::Raise() const {
    // For a managed window the raise goes to the window manager, which may decline it, so
    // activation is asked for as well.
    XRaiseWindow(FDesktop.X(), FWindow);
    FDesktop.Activate(FWindow);
    XSync(FDesktop.X(), False);
}

} // namespace xdesk
