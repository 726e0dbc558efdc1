#!/usr/bin/env bash
# Fails when a test in the last CTest run of any BUILD_DIR was skipped because a tool, font or
# translation it needs is not installed (tests/support/MissingTool.h, tests/x11/session.sh),
# or when a BUILD_DIR's tests have not run at all: missing-tool-check.sh BUILD_DIR...
# CI and the Debian package's build have everything installed, so nothing may be left out.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: missing-tool-check.sh BUILD_DIR..." >&2; exit 2; }
status=0
for build in "$@"; do
    log=$build/Testing/Temporary/LastTest.log
    if [ ! -f "$log" ]; then
        echo "missing-tool-check: no tests have run in $build" >&2
        status=1
        continue
    fi
    if grep -a 'missing tool: ' "$log" | sort -u | sed "s|^|missing-tool-check: $build: |" >&2; then
        status=1
    fi
done
[ $status -ne 0 ] || echo "missing-tool-check: no test was skipped for a missing tool"
exit $status
