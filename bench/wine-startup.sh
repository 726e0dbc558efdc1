#!/bin/sh
# Start-up of tamsuvi.exe under Wine against a bare Win32 window with one static control and
# the same imports (bench/win32/BareWindow.cpp), side by side under one wineserver: each is
# built for the bench (tamsuvi as tamsuvi_startup_bench.exe, the program's own start with its
# resources) with a probe that quits right after its first paint and reports how long that took
# since the system made its process. The two run in turn, RUNS times each after a warm-up, in
# both of Wine's ways of showing windows: with Wine's own frames and no window manager
# (tests/wine/session.sh, as the build's tests run), and as Wine runs by default, framed by the
# desktop's window manager (Openbox, tests/wine/desktop-session.sh wm). For each the script
# prints the medians and the ratio tamsuvi / bare, against the goal 1.5.
# Usage: bench/wine-startup.sh [BUILD_DIR [RUNS]]   (BUILD_DIR: build/win32, from make windows)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/win32}
runs=${2:-20}
if [ -z "${TAMSUVI_BENCH_SESSION:-}" ]; then
    for program in "$build/bench/win32/tamsuvi_startup_bench.exe" \
        "$build/bench/win32/bare_window_bench.exe"; do
        [ -f "$program" ] || { echo "$0: $program is missing (make windows)" >&2; exit 2; }
    done
    TAMSUVI_BENCH_SESSION="Wine's own frames, no window manager" \
        "$here/../tests/wine/session.sh" "$build/wineprefix" "$0" "$build" "$runs"
    echo
    TAMSUVI_BENCH_SESSION="Wine's default, framed by Openbox" \
        exec "$here/../tests/wine/desktop-session.sh" wm "$build/wineprefix-wm" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # name program arguments...
    name=$1
    shift
    if ! timeout 30 wine "$@" </dev/null >/dev/null 2>"$work/stderr"; then
        echo "$0: $name failed:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    ms=$(sed -n 's/^first paint: \([0-9.]*\) ms.*$/\1/p' "$work/stderr" | tr -d '\r')
    [ -n "$ms" ] || { echo "$0: $name did not report its first paint:" >&2; cat "$work/stderr" >&2; exit 1; }
    echo "$ms" >>"$work/$name"
}

warmup=3
i=0
while [ $i -lt $((warmup + runs)) ]; do
    [ $i -eq $warmup ] && rm -f "$work/tamsuvi" "$work/bare"
    run tamsuvi "$build/bench/win32/tamsuvi_startup_bench.exe" 37605030299
    run bare "$build/bench/win32/bare_window_bench.exe"
    i=$((i + 1))
done

quantile() { # fraction file
    sort -n "$2" | awk -v q="$1" '{ v[NR] = $1 }
        END { i = 1 + q * (NR - 1); j = int(i); f = i - j
              printf "%.1f\n", (j < NR) ? v[j] + f * (v[j + 1] - v[j]) : v[j] }'
}
awk -v mode="$TAMSUVI_BENCH_SESSION" -v runs="$runs" -v t="$(quantile 0.5 "$work/tamsuvi")" -v b="$(quantile 0.5 "$work/bare")" \
    -v ts="$(quantile 0.25 "$work/tamsuvi")-$(quantile 0.75 "$work/tamsuvi")" \
    -v bs="$(quantile 0.25 "$work/bare")-$(quantile 0.75 "$work/bare")" 'BEGIN {
    printf "start-up under Wine (%s), medians of %d runs each, one wineserver\n", mode, runs
    printf "%-12s %12s %16s\n", "", "first paint", "middle half"
    printf "%-12s %9.1f ms %13s ms\n", "tamsuvi.exe", t, ts
    printf "%-12s %9.1f ms %13s ms\n", "bare window", b, bs
    printf "ratio        %12.2f\n", t / b
    printf "goal         %12s\n", (t / b <= 1.5 ? "met" : "MISSED") " (1.5)"
}'
