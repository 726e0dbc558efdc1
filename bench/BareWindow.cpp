// The yardstick for tamsuvi's start-up: a bare Qt Widgets window with one label and nothing
// else. With TAMSUVI_QUIT_AFTER_FIRST_PAINT=1 it reports its first paint and quits exactly
// the way the window layer does for tamsuvi (ui/qt/FirstPaintProbe.h), so the two figures
// of bench/startup.sh compare like with like.

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

using ui::qt::TFirstPaintProbe;

bool QuitAfterFirstPaint() {
    const char* value = std::getenv("TAMSUVI_QUIT_AFTER_FIRST_PAINT");
    return value != nullptr && std::string(value) == "1";
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QLabel label(QStringLiteral("Isikukood:"), &window);
    label.move(16, 16);
    window.resize(298, 299);
    if (QuitAfterFirstPaint())
        window.installEventFilter(new TFirstPaintProbe(&window));
    window.show();
    return QApplication::exec();
}
