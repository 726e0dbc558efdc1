// The program's style: Fusion, whose pictures for the extension buttons of menu bars are made
// when first drawn. Every menu bar makes its extension button at once, shown only when its
// menus do not fit; making the picture then has Qt load each image plugin to ask whether it
// reads the picture's files instead of Qt's own reader, a good part of the start-up.

#include "QtNative.h"

#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace ui::qt {
namespace {

class TLateStandardIcon : public QIconEngine {
public:
    TLateStandardIcon(const QStyle* style, QStyle::StandardPixmap which)
        : Style(style), Which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Style == nullptr; }
    QIconEngine* clone() const override { return new TLateStandardIcon(*this); }

private:
    const QIcon& Icon() {
        if (!Made && Style != nullptr)
            Real = Style->standardIcon(Which);
        Made = true;
        return Real;
    }

    QPointer<const QStyle> Style;
    QStyle::StandardPixmap Which;
    QIcon Real;
    bool Made = false;
};

class TProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton ||
                                  which == SP_ToolBarVerticalExtensionButton))
            return QIcon(new TLateStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle* MakeProgramStyle() {
    return new TProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

} // namespace ui::qt
