#!/usr/bin/env bash
# Runs a command on a desktop of its own: session.sh COMMAND ARGS...
# A virtual X server (its display number chosen by the server, so parallel runs never meet),
# a keyboard with dead keys, a compose key and AltGr (US international: ' and " are dead
# acute and dead diaeresis, right Alt is AltGr, the Menu key composes), and Openbox, which
# draws frames and sets _NET_FRAME_EXTENTS as desktop window managers do. Everything it started
# is stopped at the end, whatever the command's outcome. Listing a test program's tests
# (--gtest_list_tests) needs no desktop and runs the command as it is.
set -uo pipefail

for argument in "$@"; do
    [ "$argument" != --gtest_list_tests ] || exec "$@"
done

session_command=("$@")
. "$(dirname "$0")/missing-tools.sh"
skip_session_without "${x11_session_tools[@]}"

xvfb_pid=
wm_pid=
work=$(mktemp -d)
stop() {
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "x11 session: $*" >&2
    exit 1
}
# Polls for a state, not for a time: each check is quick, and a start that never comes ends
# after 20 seconds with a message.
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

setxkbmap -layout us -variant intl -option compose:menu ||
    fail "the keyboard map could not be set"

openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for wm_running || fail "the window manager did not start: $(cat "$work/openbox.log")"

# The session is the user's whole desktop: Qt's platform and input method are its defaults,
# and the compose key's table is that of a UTF-8 locale when the caller chose none (with one
# sequence of our own, XCompose).
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM QT_IM_MODULE XMODIFIERS
[ -n "${LC_ALL:-}" ] || export LC_CTYPE=${LC_CTYPE:-C.UTF-8}
export XCOMPOSEFILE=$(cd "$(dirname "$0")" && pwd)/XCompose
mkdir -m 700 "$work/runtime" && export XDG_RUNTIME_DIR=$work/runtime
# A session bus of its own, for the accessibility bus that assistive technology reads.
dbus-run-session -- "$@"
