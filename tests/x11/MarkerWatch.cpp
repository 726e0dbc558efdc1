#include "MarkerWatch.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Sees each key as the window system hands it to a window, before any widget does.
class TMarkerWatch : public QObject {
public:
    int Seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Pause)
            ++Seen;
        return false;
    }
};

} // namespace

int MarkerPresses() {
    static TMarkerWatch* watch = [] {
        auto* made = new TMarkerWatch;
        QApplication::instance()->installEventFilter(made);
        return made;
    }();
    return watch->Seen;
}
