// Hints: the shaped hint window of TLMDShapeHint, or Qt's standard tooltip without one.

#include "QtNative.h"

#include "ShapeHint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

namespace ui::qt {
namespace {

constexpr int PaddingX = 6;
constexpr int PaddingY = 4;
constexpr int NoseHeight = 10;
constexpr int ShadowDepth = 3;
constexpr int Radius = 5;
// How long a hint stays up, as the platform's default hint-hide pause.
constexpr int HidePauseMs = 2500;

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
        const QRect text =
            QFontMetrics(font()).boundingRect(QRect(0, 0, 400, 1000), Qt::TextWordWrap, Text);
        BubbleSize = QSize(text.width() + 2 * PaddingX, text.height() + 2 * PaddingY);
        resize(BubbleSize.width() + ShadowDepth, BubbleSize.height() + NoseHeight + ShadowDepth);
        // The nose's tip is the window's bottom-left corner (above the shadow), so the bubble
        // stands above the hinted place and to its right.
        move(tip.x(), std::max(tip.y() - BubbleSize.height() - NoseHeight, 0));
        setMask(
            QRegion(Outline().toFillPolygon().toPolygon())
                .united(QRegion(
                    Outline().translated(ShadowDepth, ShadowDepth).toFillPolygon().toPolygon())));
        show();
        raise();
        update();
        HideTimer.start(HidePauseMs);
    }

    TControl* Control = nullptr;
    QString Text;
    QColor Background;
    QColor TextColour;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPainterPath outline = Outline();
        painter.fillPath(outline.translated(ShadowDepth, ShadowDepth),
                         ToQColor(ColorToRGB(clBtnShadow)));
        painter.fillPath(outline, Background);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPath(outline);
        painter.setPen(TextColour);
        painter.drawText(QRect(PaddingX, PaddingY, BubbleSize.width() - 2 * PaddingX,
                               BubbleSize.height() - 2 * PaddingY),
                         Qt::TextWordWrap, Text);
    }

private:
    // The rounded rectangle with the nose at its lower left, pointing down and left.
    QPainterPath Outline() const {
        const qreal w = BubbleSize.width() - 1;
        const qreal h = BubbleSize.height() - 1;
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(0, 0, w, h), Radius, Radius);
        QPainterPath nose;
        nose.moveTo(6, h - 1);
        nose.lineTo(16, h - 1);
        nose.lineTo(0, h + NoseHeight);
        nose.closeSubpath();
        return bubble.united(nose).simplified();
    }

    QSize BubbleSize;
    QTimer HideTimer;
};

QPointer<TShapedHint>& Shaped() {
    static QPointer<TShapedHint> window;
    return window;
}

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
