#!/usr/bin/env bash
# tamsuvi-check.exe under Wine between real pipes from this side, as a script on a Unix machine
# with Wine would run it: pipe-check.sh PREFIX PROGRAM. Byte 0x1A does not end the input, a
# reader that stops after one line ends the program with status 2 and no message, and input that
# cannot be read is named as on Linux.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$1
program=$2
. "$here/wine-env.sh"
tamsuvi_wine_prefix || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'pipe-check: %s: expected %q, got %q\n' "$1" "$2" "$3" >&2
        failed=1
    fi
}

printf '37605030299\n\x1a\n48711051234\n' | wine "$program" > "$work/out" 2> "$work/err"
expect "records after byte 0x1A" \
    "$(printf '37605030299\tvalid\tIsikukood korrektne.\t03.05.1976\tMees\n\\x1A\tinvalid\tIsikukood on liiga lühike (norm = 11 märki).\t\t\n48711051234\tvalid\tIsikukood korrektne.\t05.11.1987\tNaine')" \
    "$(cat "$work/out")"
expect "messages after byte 0x1A" "" "$(cat "$work/err")"

for _ in $(seq 200000); do echo 37605030299; done > "$work/codes"
{ wine "$program" < "$work/codes" 2> "$work/err"; echo $? > "$work/status"; } | head -n 1 > "$work/out"
expect "the line read before the pipe closed" \
    "$(printf '37605030299\tvalid\tIsikukood korrektne.\t03.05.1976\tMees')" "$(cat "$work/out")"
expect "messages on a closed pipe" "" "$(cat "$work/err")"
expect "status on a closed pipe" 2 "$(cat "$work/status")"
# A directory gives the reason Linux gives; under Wine a closed standard input is the same case,
# since Wine puts the current directory on a closed descriptor 0. Messages end in LF alone.
wine "$program" < / > "$work/out" 2> "$work/err"
expect "status on a directory" 2 "$?"
expect "reason for a directory" \
    "$(printf 'tamsuvi-check: cannot read standard input: Is a directory\nEND')" \
    "$(cat "$work/err"; echo END)"
wine "$program" <&- > "$work/out" 2> "$work/err"
expect "reason for a closed standard input" \
    "$(printf 'tamsuvi-check: cannot read standard input: Is a directory\nEND')" \
    "$(cat "$work/err"; echo END)"
exit $failed
