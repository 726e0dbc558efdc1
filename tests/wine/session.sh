#!/usr/bin/env bash
# Runs a command (a build that discovers tests, or ctest) with one Wine session around it:
# session.sh PREFIX COMMAND ARGS...
# Creates the prefix when it is missing, starts a virtual X server when there is no display,
# keeps one Wine server up for the whole command (each program start then takes well under a
# second) and stops both at the end, whatever the command's outcome.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$(realpath -m "$1")
shift
. "$here/wine-env.sh"

xvfb_pid=
stop() {
    wineserver -k </dev/null >/dev/null 2>&1
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
}
trap stop EXIT

if [ -z "${DISPLAY:-}" ]; then
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null \
        >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    export DISPLAY=:$(head -n1 "$display_file")
    rm -f "$display_file"
    [ "$DISPLAY" != ":" ] || { echo "session: the virtual X server did not start" >&2; exit 1; }
fi

tamsuvi_wine_prefix || exit 1
wineserver -p </dev/null >/dev/null 2>&1
"$@"
