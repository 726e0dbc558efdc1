#!/usr/bin/env bash
# Static analysis of the project's own sources: clang-tidy with the committed .clang-tidy, over
# the compile commands of BUILD_DIR, and cppcheck. Tests, benchmarks and fuzz targets are left
# out: they are driven by GoogleTest's and libFuzzer's macros, which the checks misread.
set -euo pipefail
build=${1:?usage: analyze.sh BUILD_DIR}
cd "$(dirname "$0")/.."

# The Win32 backend and its test driver are analysed only where they are built, so they are
# left out here.
sources=$(git ls-files ':(glob)rtl/*.cpp' ':(glob)checker/*.cpp' ':(glob)cli/*.cpp' ':(glob)libtamsuvi/*.cpp' \
    ':(glob)ui/*.cpp' ':(glob)ui/qt/*.cpp' ':(glob)ui/testing/*.cpp' ':(glob)ui/testing/qt/*.cpp' \
    'Unit*.cpp' 'Tamsuvi.cpp')
echo "analyze: clang-tidy on $(echo "$sources" | wc -w) files"
log=$(mktemp)
status=0
echo "$sources" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=1
grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed|^Use -header-filter|treated as error' \
    "$log" || true
rm -f "$log"
[ $status -eq 0 ] || { echo "analyze: clang-tidy found the above" >&2; exit 1; }

echo "analyze: cppcheck"
cppcheck --enable=warning,performance,portability --std=c++20 --inline-suppr --quiet \
    --error-exitcode=1 -I rtl -I checker -I cli -I ui -I "$build/libtamsuvi/include" -i ui/win32 -i ui/testing/win32 \
    rtl checker cli ui libtamsuvi \
    Unit*.cpp Tamsuvi.cpp
echo "analyze: clean"
