#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's own prefix: wine-run.sh PREFIX PROGRAM ARGS...
# CMake uses it as the cross-compiling emulator, for test discovery and for every test.
#
# Wine's helper processes outlive the program and keep its output open, which would make
# whoever reads a pipe from us wait forever; so the program writes into files, which are
# passed on once it has ended. Wine can also report success for a program that never
# started, so a GoogleTest run must show GoogleTest's own verdict as well.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$1
shift
. "$here/wine-env.sh"
tamsuvi_wine_prefix || exit 1

output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
wine "$@" </dev/null >"$output/out" 2>"$output/err"
status=$?
cat "$output/out"
cat "$output/err" >&2

case " $* " in
*" --gtest_list_tests "*)
    if [ ! -s "$output/out" ]; then
        echo "wine-run: $1 listed no tests (exit status $status)" >&2
        status=1
    fi
    ;;
*" --gtest_filter="*)
    # Wine's own process (not the Windows program, whose faults end it with an exception code)
    # now and then dies of SIGSEGV while it shuts down after the program has ended: seen once in
    # about 400 test runs. GoogleTest's closing lines tell whether the program itself passed.
    if [ "$status" -eq 139 ] && grep -q '^\[  PASSED  \] ' "$output/out" &&
        ! grep -q '^\[  FAILED  \]' "$output/out"; then
        echo "wine-run: Wine crashed after $1 had passed; taken as passed" >&2
        status=0
    fi
    if [ "$status" -eq 0 ] && ! grep -q '^\[  PASSED  \] ' "$output/out"; then
        echo "wine-run: $1 reported no passed test (exit status 0)" >&2
        status=1
    fi
    ;;
esac
exit "$status"
