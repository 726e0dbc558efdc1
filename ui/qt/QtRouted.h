#pragma once
// The event handling that all of our widgets share: keys through the layer's routing, mouse
// enter and leave, hints, focus. Each widget class is a TRouted<QtWidgetClass>.

#include "KeyRouting.h"
#include "QtNative.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace ui::qt {

// Handles the events other than keys that every control treats the same. True when the
// event is used up.
bool CommonEvent(TControl& control, QEvent* event);

// The key routing's outcome applied to a key event: what the widget's own processing gets.
enum class TKeyDelivery { Drop, Original, Replaced };
TKeyDelivery RouteKey(TWinControl& control, QKeyEvent& key, QString& replacement);

template <class Base> class TRouted : public Base {
public:
    template <class... Args>
    explicit TRouted(TControl& control, Args&&... args)
        : Base(std::forward<Args>(args)...), Control(control) {
        Bind(this, control);
    }

protected:
    bool event(QEvent* event) override {
        if (Control.Destroying())
            return Base::event(event);
        if (event->type() == QEvent::KeyPress) {
            if (auto* control = dynamic_cast<TWinControl*>(&Control); control != nullptr)
                return DeliverKey(*control, static_cast<QKeyEvent*>(event));
        }
        const QPointer<QWidget> alive(this);
        if (CommonEvent(Control, event))
            return true;
        return alive ? Base::event(event) : true;
    }

    TControl& Control;

private:
    bool DeliverKey(TWinControl& control, QKeyEvent* key) {
        const QPointer<QWidget> alive(this);
        QString replacement;
        const TKeyDelivery delivery = RouteKey(control, *key, replacement);
        if (!alive)
            return true;
        if (delivery == TKeyDelivery::Original) {
            Base::event(key);
        } else if (delivery == TKeyDelivery::Replaced) {
            QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), replacement,
                              key->isAutoRepeat(), static_cast<quint16>(key->count()));
            Base::event(&changed);
        }
        // Keys do not travel on to the parent window, as on Windows.
        key->accept();
        return true;
    }
};

} // namespace ui::qt
