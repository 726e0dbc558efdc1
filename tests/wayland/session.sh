#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: session.sh COMMAND ARGS...
# A headless Weston compositor on a socket in a runtime directory of the session's own, no X
# server (DISPLAY unset, so Qt runs on Wayland itself), and a session bus for the accessibility
# bus. Weston is stopped at the end, whatever the command's outcome. Listing a test program's
# tests (--gtest_list_tests) needs no session.
set -uo pipefail

for argument in "$@"; do
    [ "$argument" != --gtest_list_tests ] || exec "$@"
done

session_command=("$@")
. "$(dirname "$0")/../x11/missing-tools.sh"
skip_session_without weston:weston \
    "/usr/lib/$(gcc -print-multiarch)/qt6/plugins/platforms/libqwayland-generic.so:qt6-wayland" \
    dbus-run-session:dbus-bin /usr/libexec/at-spi-bus-launcher:at-spi2-core

weston_pid=
work=$(mktemp -d)
stop() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

mkdir -m 700 "$work/runtime" && export XDG_RUNTIME_DIR=$work/runtime
weston --backend=headless-backend.so --socket=wayland-tamsuvi --idle-time=0 --no-config \
    </dev/null >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 400); do
    [ -S "$XDG_RUNTIME_DIR/wayland-tamsuvi" ] && break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/wayland-tamsuvi" ]; then
    echo "wayland session: weston did not start: $(cat "$work/weston.log")" >&2
    exit 1
fi

unset DISPLAY QT_QPA_PLATFORM QT_IM_MODULE XMODIFIERS
export WAYLAND_DISPLAY=wayland-tamsuvi XDG_SESSION_TYPE=wayland
[ -n "${LC_ALL:-}" ] || export LC_CTYPE=${LC_CTYPE:-C.UTF-8}
dbus-run-session -- "$@"
