#!/usr/bin/env bash
# window-icon-check.sh PROGRAM: starts the desktop program on the X display in DISPLAY, waits
# for its main window and checks that the window's icon (_NET_WM_ICON, which task bars and
# window switchers read) holds the picture at every size of the icon theme; then ends it.
set -euo pipefail
program=${1:?usage: window-icon-check.sh PROGRAM}
fail() { echo "window icon: $*" >&2; exit 1; }
# Run by a session without its desktop (tests/x11/session.sh): the check is skipped, status 77.
[ -z "${TAMSUVI_MISSING_TOOL:-}" ] || { echo "window icon: skipped: $TAMSUVI_MISSING_TOOL" >&2; exit 77; }

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" web &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || fail "$program ended before its window showed"
    # The largest window of that title: the form's shadow strips carry it too.
    window=$(xwininfo -root -tree | awk '/"Tamsuvi"/ && match($0, /[0-9]+x[0-9]+\+/) {
        split(substr($0, RSTART, RLENGTH - 1), side, "x")
        if (side[1] * side[2] > area) { area = side[1] * side[2]; id = $1 } }
        END { print id }')
    if [ -n "$window" ] && xprop -id "$window" _NET_WM_ICON | grep -q 'Icon ('; then
        break
    fi
    window=
    sleep 0.1
done
[ -n "$window" ] || fail "no window \"Tamsuvi\" with an icon showed"
sizes=$(xprop -len 100000000 -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' |
    sort -n | tr '\n' ' ')
echo "window icon sizes: $sizes"
for size in 16 24 32 48 64 128 256; do
    case " $sizes" in *" $size "*) ;; *) fail "no ${size}x${size} picture in the window icon" ;; esac
done
