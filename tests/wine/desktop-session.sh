#!/usr/bin/env bash
# Runs a command on a desktop of its own with Wine on it, as a user's desktop runs a Windows
# program: desktop-session.sh MODE PREFIX COMMAND ARGS...
# The desktop is the X tests' (tests/x11/session.sh: a virtual X server and Openbox, which
# draws frames and keeps the window list, as desktop window managers do); on it a Wine prefix
# of that mode, kept for the next run: "wm" leaves Wine's settings as Wine has them by default
# (the window manager frames the windows), "wine" has Wine draw the frames itself and stack its
# windows ("Managed" off, as the build's own prefix). One Wine server stays up for the whole
# command and is stopped at the end.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --on-desktop ]; then
    exec "$here/../x11/session.sh" "$0" --on-desktop "$@"
fi
mode=$2
export WINEPREFIX=$(realpath -m "$3")
shift 3
case "$mode" in
wm) export TAMSUVI_WINE_MANAGED=default ;;
wine) export TAMSUVI_WINE_MANAGED=N ;;
*) echo "desktop session: the mode is wm or wine, not $mode" >&2; exit 2 ;;
esac
. "$here/wine-env.sh"

trap 'wineserver -k </dev/null >/dev/null 2>&1' EXIT
tamsuvi_wine_prefix || exit 1
wineserver -p </dev/null >/dev/null 2>&1
"$@"
