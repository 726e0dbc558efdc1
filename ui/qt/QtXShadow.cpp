/*
 * Draws a form's shadow as two plain X windows and keeps them beside the form's frame and just
 * above it in the stack. One connection for the whole process, apart from Qt's, listens to the
 * root window; a socket notifier drains its queue and hands the events to the registered shadows.
 * A shadow compares the event's window ids with its own, updates what it knows of the frame, and
 * lets Apply create, place, show or hide the strips. TRootWatch::Get has to open the connection
 * before anything else here uses it, which For sees to ahead of the constructor.
 */
#include "QtXShadow.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ui::qt {
namespace {

// xcb hands out replies and events as malloc'd blocks that the caller must free, hence std::free
// as the deleter. A null reply is simply an empty pointer.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> TReply<T> Reply(T* reply) {
    return TReply<T>(reply, &std::free);
}

// The shadows' own connection to the X server that Qt runs on: the notifications of every
// top-level window's changes that they follow are none of Qt's business.
struct TOwnConnection {
    xcb_connection_t* Connection = nullptr;
    xcb_screen_t* Screen = nullptr; // the one DISPLAY names, as Qt's
};
// Both fields stay null until TRootWatch::Open fills them.
TOwnConnection& Own() {
    static TOwnConnection own;
    return own;
}

xcb_connection_t* Connection() {
    return Own().Connection;
}

xcb_screen_t* Screen() {
    return Own().Screen;
}

// The pixel of a colour on the root window's visual; none on a visual with a colour map to
// allocate from, where no shadow is drawn.
std::optional<std::uint32_t> PixelOf(const QColor& color) {
    const xcb_screen_t* screen = Screen();
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0;
         xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
             xcb_visualtype_next(&visual)) {
            const xcb_visualtype_t& type = *visual.data;
            // The screen gives its root visual only as an id, so the depths are searched for its
            // masks. The strips copy the root's visual, so the pixel has to be in that format.
            if (type.visual_id != screen->root_visual)
                continue;
            if (type._class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                type._class != XCB_VISUAL_CLASS_DIRECT_COLOR)
                return std::nullopt;
            // Scales 0..255 to the mask's width, rounding to nearest, and shifts it into place.
            // With the mask 0xF800, top is 31, so 128 becomes (128 * 31 + 127) / 255 = 16, and 16
            // << 11 = 0x8000.
            const auto channel = [](int value, std::uint32_t mask) {
                const auto top = (1u << std::popcount(mask)) - 1;
                return ((static_cast<std::uint32_t>(value) * top + 127) / 255)
                       << std::countr_zero(mask);
            };
            return channel(color.red(), type.red_mask) | channel(color.green(), type.green_mask) |
                   channel(color.blue(), type.blue_mask);
        }
    return std::nullopt;
}

// Every form's shadow hears of the root window's children changing.
class TRootWatch {
public:
    // None where no X server answers.
    static TRootWatch* Get() {
        // Open runs once; a failure is remembered too, so a null result stays null for the rest of
        // the process.
        static TRootWatch* watch = Open();
        return watch;
    }
    // Not owned: each shadow adds itself in its constructor and takes itself out in its
    // destructor.
    std::vector<TXShadow*> Shadows;

    // Hands every notification that has come to the shadows. Also after each round trip: the
    // events that came meanwhile wait in the connection's queue, where the socket tells nothing.
    void Dispatch() {
        // A nested call returns at once and leaves the queue to the outer loop, so one event is
        // finished before the next begins.
        if (std::exchange(Dispatching, true))
            return;
        while (const auto event = Reply(xcb_poll_for_event(Connection())))
            Handle(event.get());
        Dispatching = false;
    }

private:
    static TRootWatch* Open() {
        // Asks which platform Qt itself runs on: an X server may answer while Qt uses another
        // platform, and then there is no X window of the form to follow.
        if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr)
            return nullptr;
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
        // xcb_connect never returns null; a failed connection is an object in an error state that
        // must still be released.
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            return nullptr;
        }
        auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps to the screen with the number from DISPLAY and stops at the last one at the
        // latest: with number 1 and two screens it advances once.
        for (; screenNumber > 0 && screen.rem > 1; --screenNumber)
            xcb_screen_next(&screen);
        // Must come before the constructor, which already reads Connection() and Screen().
        Own() = {connection, screen.data};
        return new TRootWatch; // lives as long as the process
    }
    TRootWatch() : Notifier(xcb_get_file_descriptor(Connection()), QSocketNotifier::Read, qGuiApp) {
        // Event masks are kept per client, so this selection leaves those of Qt and the window
        // manager alone.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(Connection(), Screen()->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(Connection());
        QObject::connect(&Notifier, &QSocketNotifier::activated, &Notifier, [this] { Dispatch(); });
    }

    void Handle(const xcb_generic_event_t* event) {
        // The top bit marks events that another client sent and is masked off. Errors arrive here
        // as type 0 and fall to the default, so a request on a window that has just gone is
        // dropped quietly.
        switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            // X reports the size without the border but the position of the outer corner: a width
            // of 200 with a border of 1 covers 202 pixels.
            const int border = configure->border_width * 2;
            const QRect geometry(configure->x, configure->y, configure->width + border,
                                 configure->height + border);
            for (TXShadow* shadow : Shadows)
                shadow->Configured(configure->window, configure->above_sibling, geometry);
            break;
        }
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY: {
            // Both begin alike: the window told, then the window itself.
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            for (TXShadow* shadow : Shadows)
                shadow->Mapped(map->window, mapped);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            for (TXShadow* shadow : Shadows)
                shadow->Destroyed(destroy->window);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            for (TXShadow* shadow : Shadows)
                shadow->Reparented(reparent->window);
            break;
        }
        // The event names no sibling, so every shadow just puts its strips back in place.
        case XCB_CIRCULATE_NOTIFY:
            for (TXShadow* shadow : Shadows)
                shadow->Restacked();
            break;
        default:
            break;
        }
    }

    QSocketNotifier Notifier;
    bool Dispatching = false;
};

} // namespace

std::unique_ptr<TXShadow> TXShadow::For(QWidget& form) {
    if (TRootWatch::Get() == nullptr)
        return nullptr;
    // winId() creates the form's native window if it has none yet.
    return std::unique_ptr<TXShadow>(new TXShadow(static_cast<std::uint32_t>(form.winId())));
}

TXShadow::TXShadow(std::uint32_t client) : Client(client) {
    TRootWatch::Get()->Shadows.push_back(this);
    FindFrame();
}

TXShadow::~TXShadow() {
    std::vector<TXShadow*>& shadows = TRootWatch::Get()->Shadows;
    // The watch holds raw pointers, so one left behind would dangle at the next event.
    shadows.erase(std::remove(shadows.begin(), shadows.end(), this), shadows.end());
    if (Right != 0) {
        xcb_destroy_window(Connection(), Right);
        xcb_destroy_window(Connection(), Bottom);
        xcb_flush(Connection());
    }
}

// The colour of existing strips is changed here; strips not yet made get it from Color when Apply
// creates them. X accepts no window of zero width or height, so a shown shadow needs a depth of at
// least 1.
void TXShadow::Want(bool shown, int depth, QColor color) {
    Wanted = shown;
    Depth = depth;
    if (color != Color && Right != 0) {
        Color = color;
        if (const std::optional<std::uint32_t> pixel = PixelOf(color)) {
            for (xcb_window_t strip : {Right, Bottom}) {
                xcb_change_window_attributes(Connection(), strip, XCB_CW_BACK_PIXEL, &*pixel);
                // A new background pixel shows only when the area is next painted, so the strip is
                // cleared; zero width and height reach to its far edges.
                xcb_clear_area(Connection(), 0, strip, 0, 0, 0, 0);
            }
        }
    }
    Color = color;
    Apply();
}

// The frame is the top-level window that holds the form's: the window manager's frame, or the
// form's own window where nothing framed it.
void TXShadow::FindFrame() {
    xcb_connection_t* connection = Connection();
    const xcb_window_t root = Screen()->root;
    xcb_window_t window = Client;
    // Stays 0 on every early return below, which makes Visible false until a frame is found.
    Frame = 0;
    for (;;) {
        const auto tree =
            Reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (tree == nullptr)
            return;
        if (tree->parent == root)
            break;
        // Climbs one parent at a time until the next one is the root: a form inside a frame gives
        // the frame, an unframed form gives Client itself.
        window = tree->parent;
    }
    // Both requests go out before either reply is awaited, so one round trip serves both.
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    const auto geometry = Reply(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    const auto attributes =
        Reply(xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    if (geometry == nullptr || attributes == nullptr)
        return;
    Frame = window;
    const int border = geometry->border_width * 2;
    FrameGeometry =
        QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border);
    FrameMapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    // What came during the round trips is handled once this is done.
    QTimer::singleShot(0, qGuiApp, [] { TRootWatch::Get()->Dispatch(); });
}

void TXShadow::Configured(std::uint32_t window, std::uint32_t above, QRect geometry) {
    // The strips' own moves come back as events too; acting on them would make Apply and Raise
    // trigger themselves endlessly.
    if (window == Right || window == Bottom)
        return;
    // `above` is the window directly beneath the one reported, 0 at the bottom of the stack. The
    // test for 0 below keeps it from matching a frame or strips that do not exist yet.
    if (window == Frame) {
        FrameGeometry = geometry;
        Apply();
    } else if (above != 0 && (above == Frame || above == Right || above == Bottom)) {
        // Another window went between the frame and its shadow.
        Raise();
    }
}

void TXShadow::Mapped(std::uint32_t window, bool mapped) {
    if (window == Frame) {
        FrameMapped = mapped;
        Apply();
    }
}

void TXShadow::Destroyed(std::uint32_t window) {
    // The strips are the root's children, not the frame's, so they outlive it; they are only
    // hidden and serve again for a later frame.
    if (window == Frame) {
        Frame = 0;
        Apply();
    }
}

void TXShadow::Reparented(std::uint32_t window) {
    // A window manager that frames the form or lets it go moves Client between the root and a
    // frame, so the frame is looked up afresh.
    if (window == Client || window == Frame) {
        FindFrame();
        Apply();
    }
}

void TXShadow::Restacked() {
    Raise();
}

bool TXShadow::Visible() const {
    return Wanted && Frame != 0 && FrameMapped;
}

void TXShadow::Apply() {
    xcb_connection_t* connection = Connection();
    if (!Visible()) {
        if (StripsMapped) {
            xcb_unmap_window(connection, Right);
            xcb_unmap_window(connection, Bottom);
            StripsMapped = false;
            xcb_flush(connection);
        }
        return;
    }
    if (Right == 0) {
        const std::optional<std::uint32_t> pixel = PixelOf(Color);
        // Right stays 0 without a pixel, so there is no shadow and the next call tries again.
        if (!pixel)
            return;
        // Unmanaged, of one colour that the X server paints itself, and with no input shape,
        // so that the pointer reaches whatever lies below.
        const std::uint32_t values[] = {*pixel, 1};
        const bool shape = xcb_get_extension_data(connection, &xcb_shape_id)->present != 0;
        for (xcb_window_t* strip : {&Right, &Bottom}) {
            *strip = xcb_generate_id(connection);
            // X takes the values in ascending order of their mask bits: pixel, then
            // override-redirect. The 1 by 1 size is a placeholder, replaced below before the strip
            // is mapped.
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, *strip, Screen()->root, 0, 0, 1, 1,
                              0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                              XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
            if (shape)
                xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                                     XCB_CLIP_ORDERING_UNSORTED, *strip, 0, 0, 0, nullptr);
        }
    }
    const QRect& frame = FrameGeometry;
    // A frame at 100,50 of 400 by 300 with depth 8 gives a right strip at 500,58 of 8 by 300 and a
    // bottom one at 108,350 of 400 by 8. They overlap in the corner, unseen as both have one
    // colour. QRect::right() would be one pixel short, hence left() + width().
    const QRect right(frame.left() + frame.width(), frame.top() + Depth, Depth, frame.height());
    const QRect bottom(frame.left() + Depth, frame.top() + frame.height(), frame.width(), Depth);
    for (const auto& [strip, place] : {std::pair{Right, right}, std::pair{Bottom, bottom}}) {
        // Again in the order of the mask bits. A negative position survives the cast, as the
        // server reads the low 16 bits as signed.
        const std::uint32_t values[] = {
            static_cast<std::uint32_t>(place.x()), static_cast<std::uint32_t>(place.y()),
            static_cast<std::uint32_t>(place.width()), static_cast<std::uint32_t>(place.height())};
        xcb_configure_window(connection, strip,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
    }
    // Before mapping, so that the strips never appear at a wrong height in the stack.
    Raise();
    if (!StripsMapped) {
        xcb_map_window(connection, Right);
        xcb_map_window(connection, Bottom);
        StripsMapped = true;
    }
    xcb_flush(connection);
}

// Directly above the frame: below every window that is above the form.
void TXShadow::Raise() {
    // Events can bring a call here before the strips exist or after the frame has gone.
    if (Right == 0 || Frame == 0)
        return;
    xcb_connection_t* connection = Connection();
    for (xcb_window_t strip : {Right, Bottom}) {
        // With a sibling named, the strip goes just above it rather than to the top. Bottom is
        // placed second, so the order upwards is frame, Bottom, Right.
        const std::uint32_t values[] = {Frame, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(connection, strip,
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(connection);
}

} // namespace ui::qt
