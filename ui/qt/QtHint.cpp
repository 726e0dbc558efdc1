// Hints: the shaped hint window of TLMDShapeHint, shown and hidden when the common code says
// (HintTiming.h).

#include "QtNative.h"

#include "Geometry.h"
#include "HintTiming.h"
#include "ShapeHint.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace ui::qt {
namespace {

class TShapedHint : public QWidget {
public:
    // Transparent for input: the nose's tip stands on the pointer, and a hint that took the
    // pointer from its control would end its own stay there.
    TShapedHint()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTransparentForInput) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("ShapedHint"));
    }

    void Present(const TControl& control, const TLMDShapeHint& shape, QPoint tip) {
        Text = ToQString(control.Hint());
        setFont(ToQFont(*shape.Font));
        TextColour = ToQColor(shape.Font->Color());
        Background = ToQColor(shape.Color());
        const QRect text = QFontMetrics(font()).boundingRect(QRect(0, 0, HintWrapWidth, 1000),
                                                             Qt::TextWordWrap, Text);
        Layout = ShapedHint({text.width(), text.height()}, {tip.x(), tip.y()});
        resize(Layout.Window.Width, Layout.Window.Height);
        move(Layout.Window.Left, Layout.Window.Top);
        const int depth = Layout.ShadowDepth;
        setMask(
            QRegion(Outline().toFillPolygon().toPolygon())
                .united(QRegion(Outline().translated(depth, depth).toFillPolygon().toPolygon())));
        show();
        raise();
        update();
    }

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
};

QPointer<TShapedHint>& Shaped() {
    static QPointer<TShapedHint> window;
    return window;
}

QTimer& HintTimer() {
    static QTimer* timer = [] {
        auto* made = new QTimer(QApplication::instance());
        made->setSingleShot(true);
        QObject::connect(made, &QTimer::timeout, made, [] { ui::HintTimerDue(); });
        return made;
    }();
    return *timer;
}

QPoint& NotedPointer() {
    static QPoint pointer;
    return pointer;
}

} // namespace

void NotePointer(QPoint globalPos) {
    NotedPointer() = globalPos;
}

QWidget* ShapedHintWindow() {
    return Shaped().data();
}

} // namespace ui::qt

namespace ui::backend {

using namespace ui::qt;

void ShowHintWindow(TControl& control, const TLMDShapeHint& shape) {
    if (Shaped() == nullptr)
        Shaped() = new TShapedHint;
    // Where the pointer is now; offscreen, where no pointer moves, where it last entered.
    const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
    Shaped()->Present(control, shape, offscreen ? NotedPointer() : QCursor::pos());
}

void HideHintWindow() {
    if (Shaped() != nullptr)
        Shaped()->hide();
}

void StartHintTimer(std::chrono::milliseconds delay) {
    HintTimer().start(delay);
}

void StopHintTimer() {
    HintTimer().stop();
}

} // namespace ui::backend
