// The form shadow: two thin windows of their own along the right and bottom edges of the
// form's frame, which follow the form as it moves, hides, minimises or maximises.

#include "QtNative.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

struct TLMDFormShadow::TNative {
    TForm* Form = nullptr;
    QPointer<QWidget> Right;
    QPointer<QWidget> Bottom;
    std::unique_ptr<QObject> Follower;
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
    native.Form = dynamic_cast<TForm*>(shadow.Owner());
    // A form whose widgets come later gets its strips with them.
    if (native.Form == nullptr || native.Form->Native().Widget == nullptr)
        return;
    QWidget* form = native.Form->Native().Widget;
    native.Right = MakeStrip(form, "FormShadowRight");
    native.Bottom = MakeStrip(form, "FormShadowBottom");
    native.Follower = std::make_unique<TFollower>(shadow);
    form->installEventFilter(native.Follower.get());
    MirrorShadow(shadow);
}

void MirrorShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    if (native.Form == nullptr || native.Right == nullptr || native.Bottom == nullptr)
        return;
    const QWidget* form = native.Form->Native().Widget;
    const int depth = shadow.Shadow->Depth();
    const bool shown =
        shadow.Enabled() && depth > 0 && form->isVisible() &&
        !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (!shown) {
        native.Right->hide();
        native.Bottom->hide();
        return;
    }
    // The frame from the window's own margins: right after showing, frameGeometry() may not
    // know them yet.
    const QMargins margins =
        form->windowHandle() != nullptr ? form->windowHandle()->frameMargins() : QMargins();
    const QRect frame = form->geometry().marginsAdded(margins);
    QPalette palette;
    palette.setColor(QPalette::Window, ToQColor(shadow.Shadow->Color()));
    for (QWidget* strip : {native.Right.data(), native.Bottom.data()})
        strip->setPalette(palette);
    // Offset by the depth: down on the right edge, right on the bottom edge.
    native.Right->setGeometry(frame.right() + 1, frame.top() + depth, depth, frame.height());
    native.Bottom->setGeometry(frame.left() + depth, frame.bottom() + 1, frame.width(), depth);
    native.Right->show();
    native.Bottom->show();
}

void DestroyShadow(TLMDFormShadow& shadow) {
    TLMDFormShadow::TNative& native = shadow.Native();
    if (native.Form != nullptr && native.Form->Native().Widget != nullptr)
        native.Form->Native().Widget->removeEventFilter(native.Follower.get());
    delete native.Right.data();
    delete native.Bottom.data();
}

} // namespace ui::backend

namespace ui::qt {

void CreateShadowsOf(TForm& form) {
    for (TComponent* component : form.Components())
        if (auto* shadow = dynamic_cast<TLMDFormShadow*>(component);
            shadow != nullptr && shadow->Native().Right == nullptr)
            ui::backend::CreateShadow(*shadow);
}

} // namespace ui::qt

TLMDFormShadow::TLMDFormShadow(TComponent* AOwner)
    : TComponent(AOwner), Shadow(std::make_unique<TLMDShadow>()),
      FNative(std::make_unique<TNative>()) {
    Shadow->OnChange = [this] { ui::backend::MirrorShadow(*this); };
    ui::backend::CreateShadow(*this);
}

TLMDFormShadow::~TLMDFormShadow() {
    ui::backend::DestroyShadow(*this);
}
