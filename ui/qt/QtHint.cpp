// Hints: the shaped hint window of TLMDShapeHint, or Qt's standard tooltip without one.

#include "QtNative.h"

#include "Geometry.h"
#include "ShapeHint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

namespace ui::qt {
namespace {

// Shows one hint at a time, in a bubble window with a nose and a drop shadow while a TLMDShapeHint
// is current, otherwise through QToolTip. ShowHint takes down the previous hint before it picks
// one of the two ways, and function-local statics keep what HideHint and HintedControl read later.
// Present stores the layout from which the mask and the painting both derive their shape, so it
// runs before the window is shown.
class TShapedHint : public QWidget {
public:
    TShapedHint()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("ShapedHint"));
        HideTimer.setSingleShot(true);
        QObject::connect(&HideTimer, &QTimer::timeout, this, [this] { hide(); });
    }

    void Present(TControl* control, const TLMDShapeHint& shape, QPoint tip) {
        Control = control;
        Text = ToQString(control->Hint());
        setFont(ToQFont(*shape.Font));
        TextColour = ToQColor(shape.Font->Color());
        Background = ToQColor(shape.Color());
        // Measured with the font set just above, so that the text wraps here as it does when
        // painted.
        const QRect text = QFontMetrics(font()).boundingRect(QRect(0, 0, HintWrapWidth, 1000),
                                                             Qt::TextWordWrap, Text);
        Layout = ShapedHint({text.width(), text.height()}, {tip.x(), tip.y()});
        resize(Layout.Window.Width, Layout.Window.Height);
        move(Layout.Window.Left, Layout.Window.Top);
        const int depth = Layout.ShadowDepth;
        // The window is a rectangle; the mask cuts it to the bubble with its nose plus the same
        // shape shifted by the shadow depth, so the corners around them stay see-through.
        setMask(
            QRegion(Outline().toFillPolygon().toPolygon())
                .united(QRegion(Outline().translated(depth, depth).toFillPolygon().toPolygon())));
        show();
        raise();
        update();
        // Starting a running timer restarts it, so a hint that replaces another gets the full
        // pause.
        HideTimer.start(HintHidePause);
    }

    // Cleared by HideHint but not by the timer, so it counts only while the window is visible.
    TControl* Control = nullptr;
    QString Text;
    QColor Background;
    QColor TextColour;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPainterPath outline = Outline();
        // The shadow goes first, so that the bubble covers all but its shifted edge.
        painter.fillPath(outline.translated(Layout.ShadowDepth, Layout.ShadowDepth),
                         ToQColor(ColorToRGB(clBtnShadow)));
        painter.fillPath(outline, Background);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPath(outline);
        painter.setPen(TextColour);
        painter.drawText(
            QRect(Layout.Text.Left, Layout.Text.Top, Layout.Text.Width, Layout.Text.Height),
            Qt::TextWordWrap, Text);
    }

private:
    // The outline as a path through the centres of its edge pixels: one pixel in from the
    // right and bottom of the bubble and above each corner of the nose.
    QPainterPath Outline() const {
        const qreal radius = Layout.CornerRadius;
        QPainterPath bubble;
        // A bubble 100 wide gives a path from x = 0 to 99.
        bubble.addRoundedRect(QRectF(0, 0, Layout.Bubble.Width - 1, Layout.Bubble.Height - 1),
                              radius, radius);
        QPainterPath nose;
        const auto& corners = Layout.Nose;
        nose.moveTo(corners[0].X, corners[0].Y - 1);
        nose.lineTo(corners[1].X, corners[1].Y - 1);
        nose.lineTo(corners[2].X, corners[2].Y - 1);
        nose.closeSubpath();
        // Merged into one shape, so that no border line is drawn where the nose joins the bubble.
        return bubble.united(nose).simplified();
    }

    TShapedHintLayout Layout;
    QTimer HideTimer;
};

QPointer<TShapedHint>& Shaped() {
    static QPointer<TShapedHint> window;
    return window;
}

// Becomes null when the widget is destroyed, which the plain pointer in StandardHintControl cannot
// tell.
QPointer<QObject>& StandardHintOwner() {
    static QPointer<QObject> owner;
    return owner;
}

TControl*& StandardHintControl() {
    static TControl* control = nullptr;
    return control;
}

} // namespace

void ShowHint(TControl* control, QPoint globalPos) {
    // Comes before the null check, so that a null control still hides the current hint.
    HideHint();
    if (control == nullptr)
        return;
    if (const TLMDShapeHint* shape = TLMDShapeHint::Current(); shape != nullptr) {
        if (Shaped() == nullptr)
            Shaped() = new TShapedHint;
        Shaped()->Present(control, *shape, globalPos);
        return;
    }
    QToolTip::showText(globalPos, ToQString(control->Hint()), control->Native().Widget);
    StandardHintOwner() = control->Native().Widget.data();
    StandardHintControl() = control;
}

void HideHint() {
    if (Shaped() != nullptr) {
        Shaped()->hide();
        Shaped()->Control = nullptr;
    }
    // Qt's tooltip is taken down only if ShowHint put it up.
    if (StandardHintControl() != nullptr) {
        QToolTip::hideText();
        StandardHintControl() = nullptr;
    }
}

QWidget* ShapedHintWindow() {
    return Shaped().data();
}

TControl* HintedControl() {
    if (Shaped() != nullptr && Shaped()->isVisible())
        return Shaped()->Control;
    return StandardHintOwner() != nullptr ? StandardHintControl() : nullptr;
}

} // namespace ui::qt
