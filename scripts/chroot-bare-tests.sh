#!/usr/bin/env bash
# The Linux tests on a bare machine, inside a throw-away chroot (scripts/chroot-build.sh), run
# there as root: chroot-bare-tests.sh FOLDER JOBS, FOLDER holding the unpacked tree with
# debian/. Only what builds the programs and the tests is installed, none of the tools the
# tests run with (the virtual X server, the window manager, the session and accessibility
# buses, the fonts, Qt's translations): every test must pass or skip itself at once for a
# missing tool. CTest's summary goes to FOLDER/bare-tests.log, every test's output to
# FOLDER/bare-tests-output.log.
set -euo pipefail
folder=${1:?usage: chroot-bare-tests.sh FOLDER JOBS}
jobs=${2:?usage: chroot-bare-tests.sh FOLDER JOBS}
tree=$(echo "$folder"/tamsuvi-*/)
tree=${tree%/}
export DEBIAN_FRONTEND=noninteractive

echo "bare: the build dependencies without the tests', and the libraries the tests link"
apt-get update -qq
apt-get build-dep -y -qq --no-install-recommends -P nocheck "$tree"
libraries=$(sed -n 's/^ \([^ ]*-dev\) <!nocheck>,$/\1/p' "$tree/debian/control")
# shellcheck disable=SC2086 # one package a word
apt-get install -y -qq --no-install-recommends $libraries
useradd --create-home tester
chown -R tester: "$folder"

echo "bare: building and running the tests"
runuser -u tester -- env HOME=/home/tester bash -c '
    set -euo pipefail
    cmake -S "$1" -B "$1/bare" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$1/bare" -j "$2" >/dev/null
    cd "$1/bare"
    started=$(date +%s)
    status=0
    ctest -j "$2" --output-on-failure >"$3" 2>&1 || status=$?
    grep -E "tests passed|Total Test time" "$3"
    [ $status -eq 0 ] || sed -n "/The following tests FAILED/,\$p" "$3"
    echo "bare: the tests took $(($(date +%s) - started)) s"
    exit $status' bare "$tree" "$jobs" "$folder/bare-tests.log"
cp "$tree/bare/Testing/Temporary/LastTest.log" "$folder/bare-tests-output.log"
echo "bare: $(grep -c '(Skipped)' "$folder/bare-tests.log") tests skipped, for these reasons:"
grep -ao 'missing tool: [^)]*)' "$folder/bare-tests-output.log" | sort | uniq -c || echo "  none"
