// The form shadow: two thin strips along the right and bottom edges of the form's frame, which
// follow the form as it moves, hides, minimises or maximises. On an X server they are windows
// that the window manager never sees, kept directly above the form's frame (QtXShadow.cpp);
// offscreen, where nothing is seen, two frameless Qt windows stand for them; elsewhere (on
// Wayland a client can neither place nor restack its windows, and the compositor draws shadows
// of its own) there is none. They are first shown right after the form's first paint, which
// need not wait for them.

#include "QtNative.h"
#include "QtXShadow.h"

#include "Geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// The offscreen platform activates every window that shows: strips shown after their form
// would take its activation and focus. There nothing is seen, and nothing waits.
bool Offscreen() {
    return QGuiApplication::platformName() == QStringLiteral("offscreen");
}

} // namespace

struct TLMDFormShadow::TNative {
    QPointer<QWidget> Right;
    QPointer<QWidget> Bottom;
    std::unique_ptr<ui::qt::TXShadow> X;
    std::unique_ptr<QObject> Follower;
    bool FormPainted = Offscreen(); // the strips wait for it
    bool StripsQueued = false;
};

namespace ui::qt {
namespace {

QWidget* MakeStrip(QWidget* form, const char* name) {
    // A tool window of the form stays above it; it takes neither focus nor the mouse.
    auto* strip =
        new QWidget(form, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                              Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    strip->setAttribute(Qt::WA_ShowWithoutActivating);
    strip->setAutoFillBackground(true);
    strip->setObjectName(QString::fromLatin1(name));
    return strip;
}

class TFollower : public QObject {
public:
    explicit TFollower(TLMDFormShadow& shadow) : Shadow(shadow) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            ui::backend::MirrorShadow(Shadow);
            // The window system may settle the frame only after this event: look again.
            QTimer::singleShot(0, this, [this] { ui::backend::MirrorShadow(Shadow); });
            break;
        case QEvent::Paint:
            // Queued, so that the form's first paint reaches the screen first.
            if (!std::exchange(Shadow.Native().StripsQueued, true))
                QTimer::singleShot(0, this, [this] { ui::qt::ShowShadowNow(Shadow); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    TLMDFormShadow& Shadow;
};

} // namespace
} // namespace ui::qt

namespace ui::backend {

using namespace ui::qt;

void CreateShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    // A form whose widgets come later gets its strips with them.
    QWidget* form = shadow.Form()->Native().Widget;
    if (form == nullptr)
        return;
    native.Follower = std::make_unique<TFollower>(shadow);
    form->installEventFilter(native.Follower.get());
    MirrorShadow(shadow);
}

void MirrorShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    if (shadow.Form() == nullptr || native.Follower == nullptr)
        return;
    QWidget* form = shadow.Form()->Native().Widget;
    const int depth = shadow.Shadow->Depth();
    const bool shown = native.FormPainted && ShadowShows(shadow.Enabled(), depth, form->isVisible(),
                                                         shadow.Form()->WindowState());
    if (!Offscreen()) {
        if (native.X == nullptr && shown)
            native.X = TXShadow::For(*form);
        // The X server's pixels: as deep as the form's own are scaled (QT_SCALE_FACTOR).
        if (native.X != nullptr)
            native.X->Want(shown, qRound(depth * form->devicePixelRatioF()),
                           ToQColor(shadow.Shadow->Color()));
        return;
    }
    if (!shown) {
        for (QWidget* strip : {native.Right.data(), native.Bottom.data()})
            if (strip != nullptr)
                strip->hide();
        return;
    }
    if (native.Right == nullptr)
        native.Right = MakeStrip(form, "FormShadowRight");
    if (native.Bottom == nullptr)
        native.Bottom = MakeStrip(form, "FormShadowBottom");
    // The frame from the window's own margins: right after showing, frameGeometry() may not
    // know them yet.
    const QMargins margins =
        form->windowHandle() != nullptr ? form->windowHandle()->frameMargins() : QMargins();
    const QRect frame = form->geometry().marginsAdded(margins);
    QPalette palette;
    palette.setColor(QPalette::Window, ToQColor(shadow.Shadow->Color()));
    for (QWidget* strip : {native.Right.data(), native.Bottom.data()})
        strip->setPalette(palette);
    const TShadowStrips strips =
        ShadowStrips({frame.left(), frame.top(), frame.width(), frame.height()}, depth);
    native.Right->setGeometry(strips.Right.Left, strips.Right.Top, strips.Right.Width,
                              strips.Right.Height);
    native.Bottom->setGeometry(strips.Bottom.Left, strips.Bottom.Top, strips.Bottom.Width,
                               strips.Bottom.Height);
    native.Right->show();
    native.Bottom->show();
}

void DestroyShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    if (shadow.Form() != nullptr && shadow.Form()->Native().Widget != nullptr)
        shadow.Form()->Native().Widget->removeEventFilter(native.Follower.get());
    native.X.reset();
    delete native.Right.data();
    delete native.Bottom.data();
}

} // namespace ui::backend

namespace ui::qt {

void CreateShadowsOf(TForm& form) {
    for (TComponent* component : form.Components())
        if (auto* shadow = dynamic_cast<TLMDFormShadow*>(component);
            shadow != nullptr && shadow->Native().Follower == nullptr)
            ui::backend::CreateShadow(*shadow);
}

void ShowShadowNow(TLMDFormShadow& shadow) {
    shadow.Native().FormPainted = true;
    ui::backend::MirrorShadow(shadow);
}

void ShowShadowsNow(TForm& form) {
    for (TComponent* component : form.Components())
        if (auto* shadow = dynamic_cast<TLMDFormShadow*>(component); shadow != nullptr)
            if (ui::backend::IsSeen(form))
                ShowShadowNow(*shadow);
}

} // namespace ui::qt

TLMDFormShadow::TNative* ui::backend::NewShadowNative() {
    return new TLMDFormShadow::TNative;
}

void TLMDFormShadow::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
