#!/bin/sh
# Times tamsuvi-check end to end over a file of 10,000,000 codes (LINES), about half of them
# valid and the rest spread over the ways a code fails, from a file to a file, for the
# tab-separated and the JSON Lines output, and --generate writing a million codes to a file.
# Beside each it times the write floor in the same run: cat copying a file of the same size as
# that output, from a file to a file, which is the least that reading the codes and storing the
# records can cost. Everything runs twice: on all the cores this script may use, then on two
# (taskset -c 0,1, or the two in PAIR). Prints lines per second and the ratio of each run to its
# floor, best run against best run. Usage: [PAIR=4,5] bench/cli-throughput.sh BINARY [LINES]
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/tamsuvi-check [lines]" >&2
    exit 2
fi
binary=$1
lines=${2:-10000000}
generated=1000000
pair=${PAIR:-0,1}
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

# The best of five runs: the machine's other work only ever adds time, and the page cache makes
# single runs of large writes swing by twice. The output file is removed first, since emptying
# the last run's output is no part of this run's work.
rounds=5

# best_time INPUT COMMAND...: the best wall time of COMMAND < INPUT > out.txt, in seconds.
best_time() {
    input=$1
    shift
    best=
    for round in $(seq "$rounds"); do
        rm -f "$work/out.txt"
        start=$(now)
        status=0
        $pin "$@" < "$input" > "$work/out.txt" || status=$?
        end=$(now)
        if [ "$status" -gt 1 ]; then
            echo "$* failed with exit status $status" >&2
            exit 1
        fi
        best=$(awk -v s="$start" -v e="$end" -v b="$best" \
            'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
    done
    echo "$best"
}

# run LABEL EXPECTED INPUT ARGUMENTS...: times the binary, then cat of an equal output.
run() {
    label=$1
    expected=$2
    input=$3
    shift 3
    took=$(best_time "$input" "$binary" "$@")
    written=$(wc -l < "$work/out.txt")
    if [ "$written" -ne "$expected" ]; then
        echo "$label: $written lines written, $expected expected" >&2
        exit 1
    fi
    # The floor's source: as many bytes as the output, read from a file as the codes are.
    mv "$work/out.txt" "$work/floor.txt"
    floor=$(best_time "$work/floor.txt" cat)
    bytes=$(wc -c < "$work/floor.txt")
    rm -f "$work/floor.txt" "$work/out.txt"
    awk -v label="$label" -v n="$written" -v t="$took" -v f="$floor" -v b="$bytes" \
        -v r="$rounds" -v cores="$cores" 'BEGIN {
        printf "%-8s %-9s %d lines, %.0f MB, best of %d runs %.3f s: %.1f million lines per second; ", \
               cores, label, n, b / 1e6, r, t, n / t / 1e6
        printf "cat of as many bytes %.3f s: %.2fx the write floor\n", f, t / f
    }'
}

for cores in all 2; do
    pin=
    if [ "$cores" = 2 ]; then
        pin="taskset -c $pair"
    fi
    cores="$cores cores"
    run TSV "$lines" "$work/codes.txt"
    run JSON "$lines" "$work/codes.txt" --json
    run generate "$generated" /dev/null --generate "$generated" --seed 1976
done
