#!/bin/sh
# Start-up of the desktop program against a bare Qt window with a menu and a label, both under
# an Xvfb of the script's own, first with no window manager and then under Openbox, which
# frames the windows as a desktop's window manager does: each is built for the bench (tamsuvi
# as tamsuvi_startup_bench, the program's own start) with a probe that reports how long its
# first paint took since its process started and ends it a little later (a user's program is
# left running a while; LINGER_MS, 300); /usr/bin/time gives its peak memory. The two run in
# turn, RUNS times each after a warm-up; for each desktop the script prints the medians and
# the ratios tamsuvi / bare, and says whether they meet the goal (at most 1.2 for time, 1.1
# for memory).
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
tamsuvi=$1/bench/tamsuvi_startup_bench
bare=$1/bench/bare_window_bench
runs=${2:-20}
warmup=3
for program in "$tamsuvi" "$bare" /usr/bin/time; do
    if [ ! -x "$program" ]; then
        echo "$0: $program is missing (build with -DTAMSUVI_BENCH=ON; /usr/bin/time is in package time)" >&2
        exit 2
    fi
done
command -v Xvfb >/dev/null || { echo "$0: Xvfb is missing (package xvfb)" >&2; exit 2; }
command -v openbox >/dev/null || { echo "$0: openbox is missing (package openbox)" >&2; exit 2; }
command -v xprop >/dev/null || { echo "$0: xprop is missing (package x11-utils)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
wm_pid=
stop() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts connections. It
# stays up between clients (-noreset), as a desktop's server does with its other clients:
# otherwise it resets whenever a run's last client leaves, and the next run pays for that.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "$0: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done

display=$(cat "$work/display")
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TAMSUVI_BENCH_LINGER_MS=${LINGER_MS:-300}

# One run: appends "milliseconds kilobytes" to the program's record.
run() {
    name=$1
    shift
    if ! timeout 20 /usr/bin/time -f '%M' -o "$work/rss" "$@" 2>"$work/stderr"; then
        echo "$0: $name failed:" >&2
        cat "$work/stderr" "$work/rss" >&2
        exit 1
    fi
    ms=$(sed -n 's/^first paint: \([0-9.]*\) ms$/\1/p' "$work/stderr")
    if [ -z "$ms" ]; then
        echo "$0: $name did not report its first paint:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    echo "$ms $(tail -n 1 "$work/rss")" >>"$work/$name"
}

# Runs both programs in turn and prints the figures: measure DESKTOP
measure() {
    i=0
    while [ $i -lt $((warmup + runs)) ]; do
        [ $i -eq $warmup ] && rm -f "$work/tamsuvi" "$work/bare"
        run tamsuvi "$tamsuvi" 37605030299
        run bare "$bare"
        i=$((i + 1))
    done

    # The value at a fraction of the way through one column, sorted: 0.5 is the median.
    quantile() { # fraction column file
        cut -d ' ' -f "$2" "$3" | sort -n | awk -v q="$1" '{ v[NR] = $1 }
            END { i = 1 + q * (NR - 1); j = int(i); f = i - j
                  printf "%.1f\n", (j < NR) ? v[j] + f * (v[j + 1] - v[j]) : v[j] }'
    }
    t_ms=$(quantile 0.5 1 "$work/tamsuvi")
    b_ms=$(quantile 0.5 1 "$work/bare")
    t_kb=$(quantile 0.5 2 "$work/tamsuvi")
    b_kb=$(quantile 0.5 2 "$work/bare")
    # The middle half of the times shows how steady the machine was during the runs.
    t_spread="$(quantile 0.25 1 "$work/tamsuvi")-$(quantile 0.75 1 "$work/tamsuvi")"
    b_spread="$(quantile 0.25 1 "$work/bare")-$(quantile 0.75 1 "$work/bare")"
    awk -v runs="$runs" -v desktop="$1" -v tms="$t_ms" -v bms="$b_ms" -v tkb="$t_kb" -v bkb="$b_kb" \
        -v tsp="$t_spread" -v bsp="$b_spread" 'BEGIN {
        time = tms / bms; memory = tkb / bkb
        printf "start-up, medians of %d runs each under Xvfb, %s\n", runs, desktop
        printf "%-8s %12s %16s %13s\n", "", "first paint", "middle half", "peak memory"
        printf "%-8s %9.1f ms %13s ms %10d KB\n", "tamsuvi", tms, tsp, tkb
        printf "%-8s %9.1f ms %13s ms %10d KB\n", "bare", bms, bsp, bkb
        printf "ratio    %12.2f %16s %13.2f\n", time, "", memory
        printf "goal     %12s %16s %13s\n", (time <= 1.2 ? "met" : "MISSED") " (1.2)", "",
            (memory <= 1.1 ? "met" : "MISSED") " (1.1)"
    }'
}

measure "no window manager"
openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
        echo "$0: openbox did not start:" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
    sleep 0.1
done
echo
measure "under Openbox"
