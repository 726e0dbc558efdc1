#!/usr/bin/env bash
# Runs a command on a desktop of its own with Wine on it, as a user's desktop runs a Windows
# program: desktop-session.sh MODE PREFIX COMMAND ARGS...
# A virtual X server, Openbox (which draws frames and keeps the window list, as desktop window
# managers do), and a Wine prefix of that mode kept for the next run: "wm" leaves Wine's
# settings as Wine has them by default (the window manager frames the windows), "wine" has
# Wine draw the frames itself and stack its windows ("Managed" off, as the build's own prefix).
# One Wine server stays up for the whole command; everything is stopped at the end.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
export WINEPREFIX=$(realpath -m "$2")
shift 2
case "$mode" in
wm) export TAMSUVI_WINE_MANAGED=default ;;
wine) export TAMSUVI_WINE_MANAGED=N ;;
*) echo "desktop session: the mode is wm or wine, not $mode" >&2; exit 2 ;;
esac
. "$here/wine-env.sh"

xvfb_pid=
wm_pid=
work=$(mktemp -d)
stop() {
    wineserver -k </dev/null >/dev/null 2>&1
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "desktop session: $*" >&2
    exit 1
}
wait_for() {
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" </dev/null \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "the virtual X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")

openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for wm_running || fail "the window manager did not start: $(cat "$work/openbox.log")"

tamsuvi_wine_prefix || exit 1
wineserver -p </dev/null >/dev/null 2>&1
"$@"
