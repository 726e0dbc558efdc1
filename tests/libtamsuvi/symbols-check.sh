#!/usr/bin/env bash
# The Debian symbols file holds exactly the library's interface: dpkg-gensymbols at the package
# build's strictness passes with it, and fails once a symbol is missing from it (one added to
# the library) or once it names one the library lacks (one removed).
set -euo pipefail
library=${1:?usage: symbols-check.sh LIBRARY SYMBOLS}
symbols=${2:?}
if ! command -v dpkg-gensymbols >/dev/null; then
    echo "missing tool: dpkg-gensymbols is not installed (package dpkg-dev)"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "symbols-check: $*" >&2; exit 1; }
gensymbols() { # symbols file
    dpkg-gensymbols -c4 -q -plibtamsuvi1 -v1.0.0-1 -e"$library" -I"$1" -O"$scratch/out" \
        >"$scratch/log" 2>&1
}

gensymbols "$symbols" || fail "the symbols file does not match the library: $(cat "$scratch/log")"
grep -v '^ tamsuvi_check@' "$symbols" >"$scratch/added"
gensymbols "$scratch/added" && fail "a symbol new to the library passed"
{ cat "$symbols"; echo " tamsuvi_gone@TAMSUVI_1 1.0.0"; } >"$scratch/removed"
gensymbols "$scratch/removed" && fail "a symbol gone from the library passed"
echo "symbols-check: the symbols file is the library's interface"
