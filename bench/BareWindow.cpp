// The yardstick for tamsuvi's start-up: a bare Qt Widgets window with a menu bar and one label
// and nothing else. It reports its first paint and quits with the same probe as tamsuvi's bench
// build (FirstPaintProbe.h), so the two figures of bench/startup.sh compare like with like.

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenuBar menu(&window);
    menu.addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Välju"));
    QLabel label(QStringLiteral("Isikukood:"), &window);
    label.move(16, 34);
    window.resize(298, 299);
    window.installEventFilter(new TFirstPaintProbe(&window));
    window.show();
    return QApplication::exec();
}
