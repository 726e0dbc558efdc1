#!/usr/bin/env bash
# Takes the screenshots of both windows under Xvfb into docs/screenshots/ (or the folder given).
# Usage: tests/app/take-screenshots.sh BUILD_DIR [FOLDER]
set -euo pipefail
build=${1:?usage: take-screenshots.sh BUILD_DIR [FOLDER]}
folder=${2:-$(cd "$(dirname "$0")/../.." && pwd)/docs/screenshots}
mkdir -p "$folder"
command -v xvfb-run >/dev/null || { echo "take-screenshots: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "$build/tests/app/app_screenshots" "$folder"
echo "take-screenshots: wrote $(ls "$folder" | tr '\n' ' ')"
