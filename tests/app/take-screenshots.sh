#!/usr/bin/env bash
# Takes the screenshots of both windows into docs/screenshots/ (or the folder given): the
# windows themselves under Xvfb, and then the screen of a desktop with a window manager
# (tests/x11/session.sh) at 96 pixels per inch and at 1.5 times that, with the shadow along the
# main window's frame, another program's window over its right edge, and the about window open.
# Usage: tests/app/take-screenshots.sh BUILD_DIR [FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: take-screenshots.sh BUILD_DIR [FOLDER]}
folder=${2:-$here/../../docs/screenshots}
mkdir -p "$folder"
command -v xvfb-run >/dev/null || { echo "take-screenshots: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "$build/tests/app/app_screenshots" "$folder"
"$here/../x11/session.sh" "$build/tests/x11/x11_desktop_screenshots" "$folder" >/dev/null
echo "take-screenshots: wrote $(ls "$folder" | grep -v '^wine-' | tr '\n' ' ')"
