// Forms as top-level Qt windows: frame, client area below the menu bar, showing, modal loops;
// the main menu; the form shadow.

#include "QtRouted.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>
#include <QWindow>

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
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Form.Native().Dying)
            Form.DoActivate();
    }

private:
    TForm& Form;
};

bool FixedFrame(TBorderStyle style) {
    return style != bsSizeable && style != bsSizeToolWin;
}

int MenuBarHeight(const TControl::TNative& native) {
    if (native.MenuBar == nullptr || native.MenuBar->isHidden())
        return 0;
    return native.MenuBar->sizeHint().height();
}

// The frame sizes that the window manager gave the last window shown; before any window
// was shown (and offscreen, where there is no frame) none.
QMargins& KnownFrame() {
    static QMargins margins;
    return margins;
}

QMargins FrameMargins(const QWidget& widget) {
    if (!widget.isVisible()) {
        // A window made but not shown knows its margins where the platform decides them
        // itself (offscreen); under a window manager they come with the first showing.
        if (const QWindow* window = widget.windowHandle(); window != nullptr)
            if (const QMargins margins = window->frameMargins(); !margins.isNull())
                return margins;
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
    if (FixedFrame(form.BorderStyle())) {
        native.Widget->setFixedSize(size);
    } else {
        native.Widget->setMinimumSize(0, 0);
        native.Widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        native.Widget->resize(size);
    }
}

void MirrorFormKind(TForm& form) {
    QWidget* widget = form.Native().Widget;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags |= form.BorderStyle() == bsDialog ? Qt::Dialog : Qt::Window;
    const TBorderIcons icons = form.BorderIcons();
    if (icons.Contains(biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A dialog frame has neither a minimise nor a maximise box, whatever the icons say.
    if (form.BorderStyle() != bsDialog) {
        if (icons.Contains(biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (icons.Contains(biMaximize) && !FixedFrame(form.BorderStyle()))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (form.BorderStyle() == bsNone)
        flags = Qt::Window | Qt::FramelessWindowHint;
    const bool visible = widget->isVisible();
    widget->setWindowFlags(flags);
    if (visible)
        widget->show();
    LayoutForm(form);
}

} // namespace ui::qt

namespace ui::backend {

using namespace ui::qt;

TFrame FormFrame(const TForm& form) {
    Materialise(form);
    const QRect frame = form.Native().Widget->frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

TFrame OuterFor(const TForm& form) {
    // A window not made yet has the frame of any window not yet shown; one with a menu is
    // made now, so that its menu bar can be measured.
    if (form.Menu() != nullptr)
        Materialise(form);
    const TControl::TNative& native = form.Native();
    const QMargins margins = native.Widget != nullptr ? FrameMargins(*native.Widget) : KnownFrame();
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

int ClientHeightOf(const TForm& form) {
    return form.ClientHeight();
}

void MoveForm(TForm& form, int left, int top) {
    if (form.Native().Widget == nullptr) {
        form.Native().MovePending = true;
        return;
    }
    form.Native().Widget->move(left, top);
}

void ShowForm(TForm& form, bool modal) {
    Materialise(form);
    QWidget* widget = form.Native().Widget;
    widget->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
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
    const Qt::WindowStates state = widget->windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void SetFormState(TForm& form, TWindowState state) {
    Materialise(form);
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
    return dynamic_cast<TForm*>(ControlOf(QApplication::activeWindow()));
}

} // namespace ui::backend
