// Forms as top-level Qt windows: frame, client area below the menu bar, showing, modal loops;
// the main menu; the form shadow.

#include "Deferred.h"
#include "QtRouted.h"

#include "Geometry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ui::qt {
namespace {

class TFormWidget : public TRouted<QWidget> {
public:
    explicit TFormWidget(TForm& form) : TRouted<QWidget>(form, nullptr, Qt::Window), Form(form) {
        setAutoFillBackground(true);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The close box asks the form, which decides and hides itself: Qt closes nothing.
        event->ignore();
        Form.Close();
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Form.Destroying())
            Form.DoActivate();
    }

public:
    // Placed before the first showing with a frame that the window manager foretold or that
    // another window had: the frame really drawn is measured at the first paint, before the
    // user sees the window, and the form placed again with it where it differs.
    bool MeasureFrameAtPaint = false;
    // What the window manager foretold for this window, asked once per kind of frame.
    std::optional<QMargins> ForetoldFrame;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (MeasureFrameAtPaint && frameGeometry() != geometry()) {
            MeasureFrameAtPaint = false;
            Form.DoFrameShown();
        }
        QWidget::paintEvent(event);
    }

private:
    TForm& Form;
};

int MenuBarHeight(const TControl::TNative& native) {
    if (native.MenuBar == nullptr || native.MenuBar->isHidden())
        return 0;
    return native.MenuBar->sizeHint().height();
}

// The atoms of the names, all asked for before any answer is read: one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const char* const (&names)[N]) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        atoms[i] = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    return atoms;
}

// The CARDINAL or ATOM values of a window's property, empty when it has none.
std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void SetFixedSizeHints(xcb_connection_t* connection, xcb_window_t window, QSize size) {
    // WM_SIZE_HINTS: flags (program minimum and maximum size), four unused, minimum, maximum,
    // and the rest unset.
    constexpr std::uint32_t MinimumAndMaximum = 16 | 32;
    std::uint32_t hints[18]{};
    hints[0] = MinimumAndMaximum;
    hints[5] = hints[7] = static_cast<std::uint32_t>(size.width());
    hints[6] = hints[8] = static_cast<std::uint32_t>(size.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

// The frame that an X window manager will put around the window, asked for before the window
// is mapped (_NET_REQUEST_FRAME_EXTENTS), so that the outer frame can be placed before anything
// is seen. None where the window manager does not offer it or does not answer in time.
std::optional<QMargins> AskFrameExtents(QWidget& widget) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto [request, extents, supportedAtom] =
        Atoms(connection, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"});
    const std::vector<std::uint32_t> supported =
        PropertyValues(connection, root, supportedAtom, XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;
    // The frame depends on whether the window can be resized, which Qt tells only when it maps
    // the window: a fixed size is told now.
    if (widget.minimumSize() == widget.maximumSize())
        SetFixedSizeHints(connection, window, widget.minimumSize());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The answer is a property on the window; a window manager answers at once, as soon as it
    // gets to run: looked for again after a short pause, each one longer, up to a millisecond.
    QElapsedTimer clock;
    clock.start();
    for (unsigned long pause = 50; clock.elapsed() < 250; pause = std::min(pause * 2, 1000ul)) {
        const std::vector<std::uint32_t> sides =
            PropertyValues(connection, window, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4)
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                            static_cast<int>(sides[1]), static_cast<int>(sides[3]));
        QThread::usleep(pause);
    }
    return std::nullopt;
}

// The frame sizes that the window manager gave the last window shown; before any window
// was shown (and offscreen, where there is no frame) none.
QMargins& KnownFrame() {
    static QMargins margins;
    return margins;
}

// A frame is asked of the window manager only when the form is placed at its first showing:
// the round trips would slow the building of the windows.
QMargins FrameMargins(QWidget& widget, bool placing = false) {
    if (!widget.isVisible()) {
        // A window made but not shown knows its margins where the platform decides them
        // itself (offscreen); under a window manager that tells them before the window is
        // mapped, they are asked for; else they come with the first showing.
        if (const QWindow* window = widget.windowHandle(); window != nullptr)
            if (const QMargins margins = window->frameMargins(); !margins.isNull())
                return margins;
        auto* form = dynamic_cast<TFormWidget*>(&widget);
        if (form != nullptr && placing && !form->ForetoldFrame)
            form->ForetoldFrame = AskFrameExtents(widget).value_or(QMargins());
        if (form != nullptr && form->ForetoldFrame && !form->ForetoldFrame->isNull())
            return *form->ForetoldFrame;
        return KnownFrame();
    }
    const QRect frame = widget.frameGeometry();
    const QRect inner = widget.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (!margins.isNull())
        KnownFrame() = margins;
    return margins;
}

QFont MenuFont() {
    TFont font;
    return ToQFont(font);
}

} // namespace

void CreateFormWidget(TForm& form) {
    TControl::TNative& native = form.Native();
    auto* widget = new TFormWidget(form);
    native.Widget = widget;
    native.MenuBar = new QMenuBar(widget);
    native.MenuBar->setNativeMenuBar(false);
    native.MenuBar->setFont(MenuFont());
    native.MenuBar->hide();
    native.Client = new QWidget(widget);
    native.Client->setAutoFillBackground(false);
}

void LayoutForm(TForm& form) {
    TControl::TNative& native = form.Native();
    const int menuHeight = MenuBarHeight(native);
    const int width = form.ClientWidth();
    const int height = form.ClientHeight();
    if (native.MenuBar != nullptr)
        native.MenuBar->setGeometry(0, 0, width, menuHeight);
    native.Client->setGeometry(0, menuHeight, width, height);
    const QSize size(width, height + menuHeight);
    if (!FrameStyleOf(form.BorderStyle(), form.BorderIcons()).Resizable) {
        native.Widget->setFixedSize(size);
    } else {
        native.Widget->setMinimumSize(0, 0);
        native.Widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        native.Widget->resize(size);
    }
}

void MirrorFormKind(TForm& form) {
    QWidget* widget = form.Native().Widget;
    const TFrameStyle frame = FrameStyleOf(form.BorderStyle(), form.BorderIcons());
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags |= frame.Dialog ? Qt::Dialog : Qt::Window;
    if (frame.SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.MinimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    // On X a window of fixed size (its size hints: minimum = maximum) has no maximise box.
    if (frame.MaximiseBox && frame.Resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    const bool visible = widget->isVisible();
    widget->setWindowFlags(flags);
    static_cast<TFormWidget*>(widget)->ForetoldFrame.reset();
    if (visible)
        widget->show();
    LayoutForm(form);
}

} // namespace ui::qt

namespace ui::backend {

using namespace ui::qt;

void MakeForm(TForm& form) {
    CreateFormWidget(form);
    // The font brings the colours along, and the frame lays the form out.
    for (TChange change : {TChange::Font, TChange::Caption, TChange::Cursor, TChange::Hint,
                           TChange::Enabled, TChange::Name, TChange::Frame})
        MirrorForm(form, change);
}

void FormMade(TForm& form) {
    if (std::exchange(form.Native().MovePending, false))
        MoveForm(form, form.Left(), form.Top());
    MirrorMenu(form);
    CreateShadowsOf(form);
}

void MirrorForm(TForm& form, TChange change) {
    if (form.Native().Widget == nullptr || form.Destroying())
        return;
    switch (change) {
    case TChange::Bounds:
        LayoutForm(form);
        break;
    case TChange::Frame:
        MirrorFormKind(form);
        break;
    case TChange::Parent:
    case TChange::Visible: // showing and hiding are the form's own (ShowForm, HideForm)
        break;
    default:
        Mirror(form, change);
        break;
    }
}

TFrame FormFrame(const TForm& form) {
    if (form.Native().Widget == nullptr)
        return OuterFor(form);
    const QRect frame = form.Native().Widget->frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

TFrame OuterFor(const TForm& form) {
    // A window not made yet has the frame of any window not yet shown; one with a menu is
    // made now, so that its menu bar can be measured: the real one is the only measure.
    if (form.Menu() != nullptr)
        ui::NeedNative(form);
    const TControl::TNative& native = form.Native();
    const QMargins margins =
        native.Widget != nullptr ? FrameMargins(*native.Widget, form.PlacedOnce()) : KnownFrame();
    const int width = form.ClientWidth() + margins.left() + margins.right();
    const int height =
        form.ClientHeight() + MenuBarHeight(native) + margins.top() + margins.bottom();
    return {0, 0, width, height};
}

TFrame DesktopArea() {
    Start();
    QRect area;
    for (const QScreen* screen : QGuiApplication::screens())
        area = area.united(screen->geometry());
    return {area.left(), area.top(), area.width(), area.height()};
}

void MoveForm(TForm& form, int left, int top) {
    if (form.Native().Widget == nullptr) {
        form.Native().MovePending = true;
        return;
    }
    QWidget* widget = form.Native().Widget;
    // Until a window is first shown under X, Qt knows no frame and places the window's inside
    // where it is moved: the inside goes where the frame that will be drawn leaves it.
    const QWindow* window = widget->windowHandle();
    const bool platformKnowsFrame =
        widget->isVisible() || (window != nullptr && !window->frameMargins().isNull());
    if (!platformKnowsFrame) {
        const QMargins frame = FrameMargins(*widget, form.PlacedOnce());
        widget->move(left + frame.left(), top + frame.top());
        static_cast<TFormWidget*>(widget)->MeasureFrameAtPaint = true;
    } else {
        widget->move(left, top);
        static_cast<TFormWidget*>(widget)->MeasureFrameAtPaint = false;
    }
}

void ShowForm(TForm& form, bool modal, TWindowState state) {
    QWidget* widget = form.Native().Widget;
    widget->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    if (state != FormState(form))
        SetFormState(form, state);
    widget->show();
}

void HideForm(TForm& form) {
    if (QWidget* widget = form.Native().Widget; widget != nullptr)
        widget->hide();
}

void RunModalLoop(TForm& form) {
    QEventLoop loop;
    form.Native().ModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    form.Native().ModalLoop = nullptr;
}

void EndModalLoop(TForm& form) {
    if (QEventLoop* loop = form.Native().ModalLoop; loop != nullptr)
        loop->quit();
}

bool IsActive(const TForm& form) {
    const QWidget* widget = form.Native().Widget;
    return widget != nullptr && widget->isActiveWindow();
}

TWindowState FormState(const TForm& form) {
    const QWidget* widget = form.Native().Widget;
    if (widget == nullptr)
        return wsNormal;
    // Full screen counts as maximised: the frame's edges are the screen's.
    const Qt::WindowStates state = widget->windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void SetFormState(TForm& form, TWindowState state) {
    const Qt::WindowState qtState = state == wsMinimized   ? Qt::WindowMinimized
                                    : state == wsMaximized ? Qt::WindowMaximized
                                                           : Qt::WindowNoState;
    form.Native().Widget->setWindowState(qtState);
}

void ActivateWindow(TForm& form) {
    QWidget* widget = form.Native().Widget;
    if (widget == nullptr || !widget->isVisible())
        return;
    widget->raise();
    widget->activateWindow();
}

TForm* ActiveForm() {
    const TControl* control = ControlOf(QApplication::activeWindow());
    return control != nullptr ? control->AsForm() : nullptr;
}

} // namespace ui::backend
