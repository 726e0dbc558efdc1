#!/bin/sh
# Times tamsuvi-check end to end over a file of 1,000,000 codes, about half of them valid and
# the rest spread over the ways a code fails, with output to a file; prints lines per second for
# the tab-separated and the JSON Lines output. Usage: bench/cli-throughput.sh BINARY
set -eu

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/tamsuvi-check" >&2
    exit 2
fi
binary=$1
lines=1000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Valid codes get their check digit from the two weight rows; every eighth line in the other
# half is one failure kind.
awk -v n="$lines" 'BEGIN {
    srand(1976)
    split("1 2 3 4 5 6 7 8 9 1", w1, " ")
    split("3 4 5 6 7 8 9 1 2 3", w2, " ")
    for (i = 0; i < n; i++) {
        code = sprintf("%d%02d%02d%02d%03d", 1 + int(rand() * 6), int(rand() * 100),
                       1 + int(rand() * 12), 1 + int(rand() * 28), int(rand() * 1000))
        s1 = 0; s2 = 0
        for (k = 1; k <= 10; k++) {
            d = substr(code, k, 1) + 0
            s1 += d * w1[k]; s2 += d * w2[k]
        }
        check = s1 % 11
        if (check == 10) { check = s2 % 11; if (check == 10) check = 0 }
        code = code check
        kind = i % 16
        if (kind == 9)  code = substr(code, 1, 10) (check + 1) % 10        # check digit
        if (kind == 10) code = substr(code, 1, 3) "13" substr(code, 6)     # month
        if (kind == 11) code = substr(code, 1, 5) "32" substr(code, 8)     # day
        if (kind == 12) code = substr(code, 1, 7)                          # too short
        if (kind == 13) code = code "7"                                    # too long
        if (kind == 14) code = substr(code, 1, 8) "a" substr(code, 10)     # conversion error
        if (kind == 15) code = "7" substr(code, 2)                         # first digit
        print code
    }
}' > "$work/codes.txt"

now() { date +%s.%N; }

# The best of a few runs: the machine's other work only ever adds time. The output file is
# removed first, since emptying the last run's output is no part of this run's work.
rounds=3

run() {
    label=$1
    shift
    best=
    for round in $(seq "$rounds"); do
        rm -f "$work/out.txt"
        start=$(now)
        status=0
        "$binary" "$@" < "$work/codes.txt" > "$work/out.txt" || status=$?
        end=$(now)
        if [ "$status" -gt 1 ]; then
            echo "$label: $binary failed with exit status $status" >&2
            exit 1
        fi
        best=$(awk -v s="$start" -v e="$end" -v b="$best" \
            'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
    done
    written=$(wc -l < "$work/out.txt")
    if [ "$written" -ne "$lines" ]; then
        echo "$label: $written records for $lines lines" >&2
        exit 1
    fi
    awk -v label="$label" -v n="$written" -v t="$best" -v r="$rounds" 'BEGIN {
        printf "%-5s %d lines, best of %d runs %.3f s: %.1f million lines per second\n", label,
               n, r, t, n / t / 1e6
    }'
}

run TSV
run JSON --json
