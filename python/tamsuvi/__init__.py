"""Checking Estonian personal identification codes (isikukood).

The checker of the Tamsuvi programs, through its C library libtamsuvi::

    >>> import tamsuvi
    >>> result = tamsuvi.check("37605030299")
    >>> result.valid, result.birth_date, result.sex
    (True, datetime.date(1976, 5, 3), 'Mees')
    >>> tamsuvi.check("37605030298").rule
    'check-digit'

A code is a str. A code longer than eleven characters breaks the rule "too-long"; compact()
first drops the blanks, dashes and full stops of a code written in groups.
"""

from __future__ import annotations

import datetime as _datetime
from typing import List, Optional

from . import _tamsuvi
from ._tamsuvi import Result
# Called once per code, or over many at once: called straight, with no Python call in between.
from ._tamsuvi import check, check_many, is_valid, is_valid_many

__all__ = [
    "Result",
    "age",
    "check",
    "check_digit",
    "check_many",
    "compact",
    "generate",
    "is_valid",
    "is_valid_many",
]

__version__: str = _tamsuvi.__version__

EARLIEST_BIRTH = _datetime.date(1800, 1, 1)
LATEST_BIRTH = _datetime.date(2099, 12, 31)

_SEXES = {"mees": 1, "male": 1, "m": 1, "naine": 2, "female": 2, "n": 2}


def compact(code: str) -> str:
    """The code without the blanks, tabs, dashes, full stops and no-break spaces it was
    written with, such as "376 0503-0299"; every other character stays."""
    return _tamsuvi.compact(code)


def check_digit(digits: str) -> int:
    """The check digit, 0 to 9, that the first ten digits of a code call for.

    Raises ValueError unless digits is ten decimal digits.
    """
    return _tamsuvi.check_digit(digits)


def age(code: str, on: Optional[_datetime.date] = None) -> int:
    """Whole years from the birth of a valid code to the day on (today when None); one more
    on each birthday, which for someone born on 29 February comes on 1 March in a common year.

    Raises ValueError for a code that is not valid (with its message) or a day before the
    birth.
    """
    day = _datetime.date.today() if on is None else on
    if not isinstance(day, _datetime.date):
        raise TypeError(f"on must be a datetime.date, not {type(day).__name__}")
    return _tamsuvi.age(code, day.year, day.month, day.day)


def _sex_number(sex: Optional[str]) -> int:
    if sex is None:
        return 0
    number = _SEXES.get(sex.lower()) if isinstance(sex, str) else None
    if number is None:
        raise ValueError(f"sex must be Mees or Naine (male or female, m or n), not {sex!r}")
    return number


def _birth_date(name: str, value: Optional[_datetime.date], default: _datetime.date) -> _datetime.date:
    if value is None:
        return default
    if not isinstance(value, _datetime.date):
        raise TypeError(f"{name} must be a datetime.date, not {type(value).__name__}")
    if not EARLIEST_BIRTH <= value <= LATEST_BIRTH:
        raise ValueError(f"{name} {value} is not a birth date a code can hold "
                         f"({EARLIEST_BIRTH} to {LATEST_BIRTH})")
    return value


def generate(
    n: int,
    seed: Optional[int] = None,
    sex: Optional[str] = None,
    born: Optional[_datetime.date] = None,
    born_from: Optional[_datetime.date] = None,
    born_to: Optional[_datetime.date] = None,
) -> List[str]:
    """n different valid codes, as tamsuvi-check --generate makes them: with a seed, the same
    codes in the same order as tamsuvi-check --generate n --seed seed with the same filters;
    without one, a different order each call.

    sex is "Mees" or "Naine" (or male/female, m/n, in any case); born is one birth date, and
    born_from and born_to bound the birth dates (both included; given with born, they take its
    place on their side). Raises ValueError for a filter no code meets or more codes than it
    allows.
    """
    if isinstance(n, bool) or not isinstance(n, int):
        raise TypeError(f"n must be an int, not {type(n).__name__}")
    if n < 0:
        raise ValueError(f"n must not be negative, not {n}")
    if seed is None:
        seed = _tamsuvi.random_seed()
    elif isinstance(seed, bool) or not isinstance(seed, int) or not 0 <= seed < 2**64:
        raise ValueError(f"seed must be an int from 0 to 2**64 - 1, not {seed!r}")
    first = _birth_date("born_from", born_from, _birth_date("born", born, EARLIEST_BIRTH))
    last = _birth_date("born_to", born_to, _birth_date("born", born, LATEST_BIRTH))
    if last < first:
        raise ValueError(f"born_to {last} is before born_from {first}")
    sex_number = _sex_number(sex)
    bounds = (first.year, first.month, first.day, last.year, last.month, last.day)
    allowed = _tamsuvi.generate_count(sex_number, *bounds)
    if n > allowed:
        raise ValueError(f"only {allowed} codes meet the filter, not {n}")
    return _tamsuvi.generate(n, seed, sex_number, *bounds)
