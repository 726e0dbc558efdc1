"""The Python module tamsuvi against the checker's own results: tamsuvi-check --json on the
table of codes the checker's tests use. TAMSUVI_CHECK names the program."""

import datetime
import json
import os
import subprocess
import unittest

import tamsuvi


def with_check_digit(ten: str) -> str:
    return ten + str(tamsuvi.check_digit(ten))


# The checker's tests' codes: every rule, its bounds, and the pieces that do not convert.
CODES = [
    "", "3760503029", "abcdefghij", "07605030299", "77605030299", "97605030299",
    "37625030299", "37699030299", "37600030299", "37613030299", "37619030299",
    "37605400299", "37605990299", "37605000299", "37605320299", "37605390299",
    "37604310299", "37606310299", "37609310299", "37611310299", "37502290299",
    "30402300299", "30402310299", "30302300299", "30002290299", "20002290299",
    "37605030298", "37625a30299", "3 502290299", "3-402300299", "37605030299",
    with_check_digit("3760430029"), with_check_digit("3761231029"),
    with_check_digit("5000229029"), with_check_digit("3960229029"),
    with_check_digit("5040229029"), "376050302991234",
    "a7605030299", "376a5030299", "3760a030299", "37605a30299", "376050a0299",
    "3ab05030299", "3ab02280299", "3ab04300299", "37 05030299", "3 502280299",
    "3+502280299", "3$F05030299", "3760503a299", "37605030a9b", "3760503029b",
    "3760503ä299", "ö7605030299", "ä760503029", "3760503029ä", "49403136526",
]


def checker_records(codes):
    program = os.environ["TAMSUVI_CHECK"]
    output = subprocess.run([program, "--json", "--on", "2026-12-31", "--", *codes],
                            capture_output=True, text=True, encoding="utf-8").stdout
    return [json.loads(line) for line in output.splitlines()]


class AgainstTheChecker(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.records = checker_records(CODES)

    def test_table_has_every_record(self):
        self.assertEqual([r["code"] for r in self.records], CODES)

    def test_check_gives_the_checkers_result(self):
        for code, record in zip(CODES, self.records):
            with self.subTest(code=code):
                result = tamsuvi.check(code)
                self.assertEqual(result.valid, record["status"] == "valid")
                self.assertEqual(result.rule, record["rule"])
                self.assertEqual(result.message, record["message"])
                self.assertEqual(result.sex, record["sex"] or None)
                date = result.birth_date
                self.assertEqual(date.strftime("%d.%m.%Y") if date else "", record["birthDate"])
                self.assertEqual(tamsuvi.is_valid(code), result.valid)
                if result.valid:
                    self.assertEqual(tamsuvi.age(code, datetime.date(2026, 12, 31)),
                                     record["age"])

    def test_batch_calls_agree_with_single_ones(self):
        # Any iterable: a generator here.
        valid = tamsuvi.is_valid_many(code for code in CODES)
        self.assertEqual(valid, [r["status"] == "valid" for r in self.records])
        results = tamsuvi.check_many(tuple(CODES))
        self.assertEqual([r.rule for r in results], [r["rule"] for r in self.records])
        self.assertEqual(results, [tamsuvi.check(code) for code in CODES])
        self.assertEqual(tamsuvi.is_valid_many([]), [])
        self.assertEqual(tamsuvi.check_many([]), [])


class Values(unittest.TestCase):
    def test_valid_result(self):
        result = tamsuvi.check("49403136526")
        self.assertTrue(result)
        self.assertEqual(result.birth_date, datetime.date(1994, 3, 13))
        self.assertEqual(result.sex, "Naine")
        self.assertIsNone(result.rule)

    def test_results_are_equal_when_they_show_the_same(self):
        man = tamsuvi.check("37605030299")
        same_day = tamsuvi.check(with_check_digit("3760503123"))
        # Broken codes of one rule share a result; a piece that does not convert is each one's own.
        first_digit = [tamsuvi.check(code) for code in ["07605030299", "97605030299"]]
        pieces = [tamsuvi.check(code) for code in ["3760503a299", "3760503b299", "3760503a299"]]
        self.assertEqual(man, same_day)
        self.assertEqual(hash(man), hash(same_day))
        self.assertNotEqual(man, tamsuvi.check("49403136526"))
        self.assertNotEqual(man, tamsuvi.check(with_check_digit("3760504029")))
        self.assertNotEqual(man, tamsuvi.check(with_check_digit("4760503029")))
        self.assertEqual(first_digit[0], first_digit[1])
        self.assertNotEqual(first_digit[0], tamsuvi.check("37625030299"))
        self.assertEqual([p.message for p in pieces], [f"'{c}' is not a valid integer value."
                                                       for c in "aba"])
        self.assertNotEqual(pieces[0], pieces[1])
        self.assertEqual(pieces[0], pieces[2])
        self.assertEqual(len({man, same_day, *first_digit, *pieces}), 4)
        self.assertNotEqual(man, "37605030299")
        with self.assertRaises(TypeError):
            man < same_day  # equal or not, but no order

    def test_result_shows_its_outcome(self):
        self.assertEqual(repr(tamsuvi.check("37605030299")),
                         "Result(valid=True, birth_date=03.05.1976, sex=Mees)")
        self.assertEqual(repr(tamsuvi.check("3760503029")), "Result(valid=False, rule=too-short)")
        self.assertFalse(tamsuvi.check("3760503a299"))
        self.assertIsInstance(tamsuvi.check(""), tamsuvi.Result)
        with self.assertRaises(TypeError):
            tamsuvi.Result()

    def test_compact(self):
        self.assertEqual(tamsuvi.compact("376 0503-02.99"), "37605030299")
        self.assertEqual(tamsuvi.compact("376\u00a00503\t0299"), "37605030299")
        self.assertEqual(tamsuvi.compact("376_0503"), "376_0503")
        self.assertEqual(tamsuvi.compact(""), "")

    def test_check_digit(self):
        self.assertEqual(tamsuvi.check_digit("3760503029"), 9)
        for bad in ["376050302", "37605030299", "376050302a", "376050302٣"]:
            with self.subTest(digits=bad), self.assertRaisesRegex(ValueError, "ten decimal"):
                tamsuvi.check_digit(bad)

    def test_age(self):
        leap = with_check_digit("3960229029")
        self.assertEqual(tamsuvi.age(leap, datetime.date(2023, 2, 28)), 26)
        self.assertEqual(tamsuvi.age(leap, datetime.date(2023, 3, 1)), 27)
        self.assertEqual(tamsuvi.age("37605030299", datetime.date(1976, 5, 3)), 0)
        self.assertIsInstance(tamsuvi.age("37605030299"), int)
        with self.assertRaisesRegex(ValueError, "not born"):
            tamsuvi.age("37605030299", datetime.date(1976, 5, 2))
        with self.assertRaisesRegex(ValueError, "kontrollnumber ei sobi"):
            tamsuvi.age("37605030298")

    def test_errors(self):
        for call in [tamsuvi.check, tamsuvi.is_valid, tamsuvi.compact]:
            with self.subTest(call=call.__name__), self.assertRaises(TypeError):
                call(b"37605030299")
        with self.assertRaises(TypeError):
            tamsuvi.is_valid_many(["37605030299", 5])
        with self.assertRaises(TypeError):
            tamsuvi.is_valid_many(5)
        with self.assertRaisesRegex(TypeError, "not int"):
            tamsuvi.check_many(["37605030299", 5])
        with self.assertRaises(UnicodeEncodeError):
            tamsuvi.check("3760503\udc80299")


class Generating(unittest.TestCase):
    def checker_codes(self, *options):
        program = os.environ["TAMSUVI_CHECK"]
        return subprocess.run([program, "--generate", *options], capture_output=True,
                              text=True, check=True).stdout.split()

    def test_same_codes_as_the_checker(self):
        self.assertEqual(tamsuvi.generate(50, seed=11), self.checker_codes("50", "--seed", "11"))
        self.assertEqual(
            tamsuvi.generate(20, seed=3, sex="naine", born_from=datetime.date(1899, 12, 30),
                             born_to=datetime.date(1900, 1, 2)),
            self.checker_codes("20", "--seed", "3", "--sex", "naine", "--born-from",
                               "1899-12-30", "--born-to", "1900-01-02"))
        self.assertEqual(
            tamsuvi.generate(5, seed=2**64 - 1, sex="M", born=datetime.date(2000, 2, 29)),
            self.checker_codes("5", "--seed", str(2**64 - 1), "--sex", "m", "--born",
                               "2000-02-29"))

    def test_every_code_is_valid_and_different(self):
        codes = tamsuvi.generate(1000, born=datetime.date(2099, 12, 31), sex="Mees")
        self.assertEqual(len(set(codes)), 1000)
        self.assertTrue(all(tamsuvi.is_valid_many(codes)))

    def test_refusals_name_the_reason(self):
        day = datetime.date(2099, 12, 31)
        cases = [
            ({"n": 1001, "born": day, "sex": "mees"}, "only 1000 codes"),
            ({"n": 1, "born": datetime.date(1799, 12, 31)}, "not a birth date"),
            ({"n": 1, "born_from": day, "born_to": datetime.date(2000, 1, 1)}, "before"),
            ({"n": 1, "sex": "x"}, "Mees or Naine"),
            ({"n": -1}, "negative"),
            ({"n": 1, "seed": -1}, "seed"),
            ({"n": 1, "seed": 2**64}, "seed"),
        ]
        for arguments, reason in cases:
            with self.subTest(arguments=arguments), self.assertRaisesRegex(ValueError, reason):
                tamsuvi.generate(**arguments)
        self.assertEqual(tamsuvi.generate(0), [])


if __name__ == "__main__":
    unittest.main()
