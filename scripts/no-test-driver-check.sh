#!/usr/bin/env bash
# no-test-driver-check.sh NM PROGRAM...: fails when a program carries the window layer's test
# driver (ui/testing) or a piece of it. It looks at what survives in the file: the symbols (NM
# is the tool chain's nm), and the strings, where the names of the driver's classes stay even in
# a stripped program (the type names of its lambdas and shared states); Qt's test library; the
# class names of the message box and the menu window that the Windows driver looks for (UTF-16);
# and the keyboard state that only the Windows driver fakes.
set -uo pipefail
nm=${1:?usage: no-test-driver-check.sh NM PROGRAM...}
shift
[ $# -gt 0 ] || { echo "usage: no-test-driver-check.sh NM PROGRAM..." >&2; exit 2; }
marks='TestDriver|TShellObserver|TCommandLineOverride|TMessageBoxAnswer|TPngWriter|QTest|libQt6Test|#32770|#32768|SetKeyboardState'
status=0
for program in "$@"; do
    [ -f "$program" ] || { echo "$program is missing" >&2; exit 2; }
    found=$({
        "$nm" -C "$program" 2>/dev/null
        "$nm" -C -D "$program" 2>/dev/null
        strings -a "$program"
        strings -a -e l "$program"
    } | grep -Eo "$marks" | sort -u | tr '\n' ' ')
    if [ -n "$found" ]; then
        echo "$program carries the test driver: $found" >&2
        status=1
    else
        echo "$program: no test driver"
    fi
done
exit $status
