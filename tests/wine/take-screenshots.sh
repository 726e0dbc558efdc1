#!/usr/bin/env bash
# Takes the screenshots of tamsuvi.exe under Wine on a desktop with Openbox, in both of Wine's
# modes, at 96 and 144 pixels per inch, with the menu open and with another window over the
# main window's edge, into docs/screenshots/ (or the folder given), as the desktop test sees
# the screen (tests/wine/desktop). Usage: tests/wine/take-screenshots.sh [BUILD_DIR [FOLDER]]
# (BUILD_DIR: build/win32, from make windows)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build/win32}")
folder=$(realpath -m "${2:-$here/../../docs/screenshots}")
mkdir -p "$folder"
tests=$build/tests/wine
[ -x "$tests/wine-desktop-tests" ] || { echo "$0: $tests/wine-desktop-tests is missing (make windows)" >&2; exit 2; }
for mode in wm wine; do
    TAMSUVI_DESKTOP_MODE=$mode TAMSUVI_PROGRAM=$tests/tamsuvi.exe TAMSUVI_PROBE=$tests/window_probe.exe \
        TAMSUVI_PROBE_OUTPUT=$tests/probe-$mode.txt TAMSUVI_SCREENSHOTS=$folder \
        "$here/desktop-session.sh" "$mode" "$build/wineprefix-$mode" "$tests/wine-desktop-tests" \
        --gtest_brief=1
done
echo "take-screenshots: wrote $(cd "$folder" && ls wine-w*-*.png | tr '\n' ' ')"
