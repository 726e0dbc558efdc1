#pragma once
// The Windows start-up bench's probe (bench/wine-startup.sh), shared by tamsuvi's bench build
// and by the bare window it is measured against, so that both figures are taken the same way.

#include <windows.h>

#include <cstdio>

// Milliseconds since the system made this process, so loading the program and its DLLs count.
inline double MillisecondsSinceProcessStart() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 1e4;
}

// Writes the time to the first paint on standard error and ends the message loop.
inline void ReportFirstPaint() {
    std::fprintf(stderr, "first paint: %.1f ms\n", MillisecondsSinceProcessStart());
    std::fflush(stderr);
    PostQuitMessage(0);
}
