#!/usr/bin/env python3
"""The Python module tamsuvi against python-stdnum's ee.ik, in the same run, on the same
shuffled million codes: half valid, half broken in every way (rules, letters, a letter outside
ASCII), from a fixed seed. Per call: is_valid, and the birth date (tamsuvi.check(code).birth_date
against ee.ik.get_birth_date, which raises for an invalid code); in batch: is_valid_many against
a list comprehension of ee.ik.is_valid. Prints each figure in nanoseconds per code and the
ratios, and beside them the floor of any call per code here: a loop that only takes len() of
each code, which reads each str's head as a check must. The strs lie in memory in the list's
order, as codes read from a file or a socket do.
Usage: PYTHONPATH=build/release/python python3 bench/python-bench.py [COUNT]"""

import random
import sys
import time

import tamsuvi
from stdnum.ee import ik

COUNT = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000


def make_codes(count):
    rng = random.Random(20261221)
    valid = tamsuvi.generate(count, seed=20261221)
    codes = []
    for code in valid:
        kind = rng.randrange(16)
        if kind < 8:
            codes.append(code)
        elif kind == 8:
            codes.append(code[: rng.randrange(11)])
        elif kind == 9:
            at = rng.randrange(11)
            codes.append(code[:at] + rng.choice("abcxyzäõöü") + code[at + 1:])
        else:  # a wrong digit somewhere: a rule or the check digit
            at = rng.choice([0, 3, 4, 5, 6, 10])
            codes.append(code[:at] + str((int(code[at]) + rng.randrange(1, 10)) % 10) + code[at + 1:])
    rng.shuffle(codes)
    # Made anew in the shuffled order, as a program that reads codes from a file holds them:
    # each str lies after the one before it, not where it was first made.
    return "\n".join(codes).split("\n")


def timed(function, codes):
    start = time.perf_counter()
    function(codes)
    return (time.perf_counter() - start) / len(codes) * 1e9


def stdnum_birth_dates(codes):
    for code in codes:
        try:
            ik.get_birth_date(code)
        except Exception:  # stdnum raises for an invalid code
            pass


def length_floor(codes):
    for code in codes:
        len(code)


def tamsuvi_birth_dates(codes):
    check = tamsuvi.check
    for code in codes:
        check(code).birth_date


def main():
    codes = make_codes(COUNT)
    agree = sum(tamsuvi.is_valid_many(codes)) == sum(ik.is_valid(c) for c in codes)
    figures = {
        "stdnum is_valid per call": timed(lambda cs: [ik.is_valid(c) for c in cs], codes),
        "tamsuvi is_valid per call": timed(lambda cs: [tamsuvi.is_valid(c) for c in cs], codes),
        "stdnum get_birth_date per call": timed(stdnum_birth_dates, codes),
        "tamsuvi check().birth_date per call": timed(tamsuvi_birth_dates, codes),
        "tamsuvi is_valid_many batch": timed(tamsuvi.is_valid_many, codes),
        "tamsuvi check_many batch": timed(tamsuvi.check_many, codes),
        "len() per call, the floor": timed(length_floor, codes),
    }
    print(f"python bench: {COUNT} shuffled codes, the same valid count: {agree}")
    for name, ns in figures.items():
        print(f"  {name:38} {ns:9.1f} ns per code")
    base = figures["stdnum is_valid per call"]
    print(f"  is_valid per call: {base / figures['tamsuvi is_valid per call']:.1f} times stdnum's (goal 20)")
    print(f"  birth date per call: {figures['stdnum get_birth_date per call'] / figures['tamsuvi check().birth_date per call']:.1f} times stdnum's (goal 20)")
    print(f"  is_valid_many batch: {base / figures['tamsuvi is_valid_many batch']:.1f} times stdnum's is_valid (goal 200)")
    print(f"  check_many batch: {base / figures['tamsuvi check_many batch']:.1f} times stdnum's is_valid")
    floor = figures["len() per call, the floor"]
    print(f"  the floor: a call per code could be at most {base / floor:.1f} times stdnum's is_valid, "
          f"{figures['stdnum get_birth_date per call'] / floor:.1f} times its get_birth_date")


if __name__ == "__main__":
    main()
