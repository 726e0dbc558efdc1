#!/usr/bin/env bash
# tamsuvi_generate gives the codes tamsuvi-check --generate prints for the same seed and
# filter, in the same order; and both refuse the same filters.
set -euo pipefail
printer=${1:?usage: same-generated.sh GENERATE_PRINTER TAMSUVI_CHECK}
check=${2:?}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "same-generated: $*" >&2; exit 1; }

# seed count sex from to, then the same as tamsuvi-check's options. 100000 codes are made on
# several threads by tamsuvi-check, past its single-thread run.
while read -r seed count sex from to options; do
    "$printer" "$seed" "$count" "$sex" "$from" "$to" > "$scratch/library" ||
        fail "library refused: $seed $count $sex $from $to"
    # shellcheck disable=SC2086 # the options are words
    "$check" --generate "$count" --seed "$seed" $options > "$scratch/check"
    cmp -s "$scratch/library" "$scratch/check" ||
        fail "different codes for seed $seed, $count codes, $options"
    echo "same-generated: seed $seed, $count codes, ${options:-no filter}: same"
done <<'CASES'
1 10 0 - -
20261221 100000 0 - -
7 1000 1 - - --sex mees
7 1000 2 - - --sex naine
42 1000 2 2000-02-29 2000-02-29 --sex naine --born 2000-02-29
9 500 0 1899-12-30 1900-01-02 --born-from 1899-12-30 --born-to 1900-01-02
3 1000 1 1800-01-01 1800-01-01 --sex mees --born 1800-01-01
CASES

# The whole of one day's codes for one sex, and one more: refused by both.
"$printer" 5 1000 1 2099-12-31 2099-12-31 | wc -l | grep -qx 1000 || fail "a day's 1000 codes"
"$printer" 5 1001 1 2099-12-31 2099-12-31 > "$scratch/library" && fail "1001 codes of a day"
grep -qx "refused: 1000 allowed" "$scratch/library" || fail "$(cat "$scratch/library")"
"$check" --generate 1001 --seed 5 --sex mees --born 2099-12-31 >/dev/null 2>&1 &&
    fail "tamsuvi-check made 1001 codes of a day"
# Filters that are not sound.
for dates in "1799-12-31 -" "- 2100-01-01" "2000-02-30 -" "2001-01-02 2000-12-31"; do
    # shellcheck disable=SC2086 # two words
    "$printer" 1 1 0 $dates > "$scratch/library" && fail "filter $dates accepted"
    grep -qx "refused: 0 allowed" "$scratch/library" || fail "$(cat "$scratch/library")"
done
"$printer" 1 1 3 - - >/dev/null && fail "sex 3 accepted"
echo "same-generated: refusals: same"
