#pragma once
// The start-up bench's probe (bench/startup.sh), shared by tamsuvi's bench build and by the
// bare window it is measured against, so that both figures are taken the same way.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

// Milliseconds since the kernel started this process: its start time in /proc/self/stat
// against the boot-time clock, so loading the libraries and the static objects count too.
// The start time is cut down to whole clock ticks (10 ms); half a tick added back makes the
// figure right on average, and a median of many runs close.
inline double MillisecondsSinceProcessStart() {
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
    const auto ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 -
           (static_cast<double>(startTicks) + 0.5) * 1e3 / ticksPerSecond;
}

// How long a program stays after its first paint before it ends: TAMSUVI_BENCH_LINGER_MS, or
// not at all.
inline int Linger() {
    const char* linger = std::getenv("TAMSUVI_BENCH_LINGER_MS");
    return linger != nullptr ? std::atoi(linger) : 0;
}

// Watches a window: at its first paint, once the children are painted too, says on standard
// error how long the process took to get there, and ends the application's loop a little
// later (Linger).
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
                QTimer::singleShot(Linger(), [] { QApplication::exit(0); });
            });
        }
        return false;
    }
};
