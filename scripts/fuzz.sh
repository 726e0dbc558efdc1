#!/usr/bin/env bash
# Runs every fuzz target in BUILD_DIR for SECONDS each, on a scratch copy of its seed corpus
# (fuzz/corpus/<name>), and fails on the first crash. Findings are kept in BUILD_DIR/findings.
set -euo pipefail
build=${1:?usage: fuzz.sh BUILD_DIR SECONDS}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
findings="$build/findings"
mkdir -p "$findings"

status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    work=$(mktemp -d)
    cp -r "$root/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
    log="$findings/$name.log"
    echo "fuzz: $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
        "$work" >"$log" 2>&1; then
        echo "fuzz: $name FAILED, see $log" >&2
        tail -n 30 "$log" >&2
        status=1
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec)|DONE' "$log" | sed "s/^/  $name: /"
    rm -rf "$work"
done
exit $status
