// The yardstick for tamsuvi's start-up: a bare Qt Widgets window with one label and nothing
// else. With TAMSUVI_QUIT_AFTER_FIRST_PAINT=1 it reports its first paint and quits exactly
// the way the window layer does for tamsuvi (ui/qt/QtApplication.cpp), so the two figures
// of bench/startup.sh compare like with like.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process: its start time in /proc/self/stat
// against the boot-time clock, so loading the libraries and the static objects count too.
// The start time is cut down to whole clock ticks (10 ms); half a tick added back makes the
// figure right on average, and a median of many runs close.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string line(std::istreambuf_iterator<char>(stat), {});
    // The fields after the command name, which may hold blanks, start after its ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number < 22; ++number)
        fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 -
           (static_cast<double>(startTicks) + 0.5) * 1e3 / ticksPerSecond;
}

class TFirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the children are painted and the window flushed first.
            QTimer::singleShot(0, this, [] {
                std::fprintf(stderr, "first paint: %.1f ms\n", MillisecondsSinceProcessStart());
                QApplication::exit(0);
            });
        }
        return false;
    }
};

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
