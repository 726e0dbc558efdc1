#include "Checker.h"

#include "CodeText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <ostream>

static_assert(std::endian::native == std::endian::little, "the fast path reads bytes as words");

namespace {

struct Century {
    int Year;
    std::uint16_t Prefix; // the two characters of the year's first half, in memory order
};

constexpr std::uint16_t Chars(char first, char second) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                      static_cast<unsigned char>(second) << 8U);
}

// The first digit gives the century and the sex: 1 and 2 the 1800s, 3 and 4 the 1900s, 5 and
// 6 the 2000s; odd digits are men, even ones women. Ten rows so any digit indexes safely.
constexpr std::array<Century, 10> Centuries{{{0, 0},
                                             {1800, Chars('1', '8')},
                                             {1800, Chars('1', '8')},
                                             {1900, Chars('1', '9')},
                                             {1900, Chars('1', '9')},
                                             {2000, Chars('2', '0')},
                                             {2000, Chars('2', '0')},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0}}};

constexpr bool IsFirstDigit(int digit) {
    return digit >= 1 && digit <= 6;
}

constexpr std::string_view SexOf(int firstDigit) {
    return firstDigit % 2 == 1 ? Sexes::Male : Sexes::Female;
}

// The year is the first digit's century plus the year pair's value, under the Gregorian rule:
// 29 February 1800 and 1900 never existed. The pair may also be a signed or hexadecimal value
// (-9 to 15), which counts from the same century.
constexpr bool IsLeapYear(int firstDigit, int yearValue) {
    return IsGregorianLeapYear(Centuries[static_cast<std::size_t>(firstDigit)].Year + yearValue);
}

constexpr bool IsFourthDigit(int digit) {
    return digit <= 1;
}

constexpr bool IsMonth(int month) {
    return month >= 1 && month <= 12;
}

constexpr bool IsSixthDigit(int digit) {
    return digit <= 3;
}

// The date rules in their order, on the values of a month pair and a day pair of two decimal
// digits each (0 to 99) and the leap-year flag: the first rule broken, or TRule::None. The
// single digits at positions 4 and 6 come before their pairs, so a month of 20 to 99 or a day of
// 40 to 99 gets the single-digit verdict. Only the two February rules depend on the year.
constexpr TRule DateRule(int month, int day, bool leap) {
    if (!IsFourthDigit(month / 10)) {
        return TRule::FourthDigit;
    }
    if (!IsMonth(month)) {
        return TRule::Month;
    }
    if (!IsSixthDigit(day / 10)) {
        return TRule::SixthDigit;
    }
    if (day < 1 || day > 31) {
        return TRule::Day;
    }
    if (day <= MonthLength(month, leap)) {
        return TRule::None;
    }
    if (month != 2) {
        return TRule::Day30;
    }
    return leap ? TRule::Day29 : TRule::Day28;
}

constexpr std::array<int, 10> FirstWeights{1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
constexpr std::array<int, 10> SecondWeights{3, 4, 5, 6, 7, 8, 9, 1, 2, 3};

// The date "dd.mm.ccyy" from the code's own characters, as two words in memory order: the day
// and month pairs and the year pair are copied, never converted, so leading zeros stay.
void PutBirthDate(TDateText& date, std::uint64_t dayMonth, std::uint16_t century,
                  std::uint16_t year, bool keep) {
    date.Assign(dayMonth | static_cast<std::uint64_t>(century) << 48U, year, keep);
}

// Day pair, full stop, month pair, full stop, in the low six bytes.
constexpr std::uint64_t DayAndMonth(std::uint16_t day, std::uint16_t month) {
    return day | std::uint64_t{'.'} << 16U | static_cast<std::uint64_t>(month) << 24U |
           std::uint64_t{'.'} << 40U;
}

// ---- The path for eleven decimal digits -------------------------------------------------------
//
// Most codes are eleven decimal digits. Then no piece can fail to convert and every rule is a
// plain comparison, so all of them are worked out at once and the first failing one is picked
// from a bit mask. No branch depends on the code, which keeps a mixed batch fast, and the digits
// stay in registers.

// The digit values of eight bytes, and whether all of them are decimal digits: a byte is one
// when its value less '0' is below 10, which adding 0x76 shows in its top bit. Only a byte that
// already fails can carry into the next one.
struct DigitWord {
    std::uint64_t Digits;
    std::uint64_t Failing; // the top bit of each byte that is no decimal digit, and maybe others
};

constexpr DigitWord ReadDigitWord(std::uint64_t bytes) {
    const std::uint64_t digits = bytes ^ 0x3030303030303030ULL;
    return {digits, (digits | (digits + 0x7676767676767676ULL)) & 0x8080808080808080ULL};
}

// The fast path's failure mask has a bit for each rule from the first digit to the check digit,
// lowest first as the rules run, and two above them: a valid code of a man, set for an odd first
// digit, and one of a woman, always set.
constexpr unsigned BitOf(TRule rule) {
    return static_cast<unsigned>(rule) - static_cast<unsigned>(TRule::FirstDigit);
}
constexpr unsigned ValidBit = BitOf(TRule::CheckDigit) + 1;
constexpr std::size_t BitCount = ValidBit + 2;
// The bits are the digits outcomes that TryCheckDigits gives.
static_assert(ValidBit == ValidManOutcome && BitCount == DigitsOutcomeCount);

// The whole result for each bit, but for the birth date, which comes from the code's
// characters: a valid code's result is copied like any other. Each on its own 64 bytes, which
// a shift indexes.
struct alignas(64) ResultEntry {
    TCheckResult Result;
};

constexpr auto ResultByBit = [] {
    std::array<ResultEntry, BitCount> results{};
    for (unsigned bit = 0; bit < ValidBit; ++bit) {
        const auto rule = static_cast<TRule>(bit + static_cast<unsigned>(TRule::FirstDigit));
        results[bit].Result = {VerdictText(rule), false, rule, {}, {}};
    }
    // Ten places, filled in from the code.
    constexpr std::string_view AnyDate = "dd.mm.yyyy";
    results[ValidBit].Result = {VerdictText(TRule::None), true, TRule::None, AnyDate, Sexes::Male};
    results[ValidBit + 1].Result = {VerdictText(TRule::None), true, TRule::None, AnyDate,
                                    Sexes::Female};
    return results;
}();

// The check digit's two weighted sums taken a pair of positions at a time (1 and 2, 3 and 4,
// up to 9 and 10): the pair's share of each sum by 11, the first sum's in the low bits and the
// second's above them. Five shares of at most 10 add up to at most 50, so the totals stay apart,
// and only their remainders by 11 count.
constexpr unsigned ShareBits = 6;
constexpr std::size_t LargestShares = 50;
constexpr std::uint16_t PairShare(std::size_t which, int first, int second) {
    const auto share = [&](const std::array<int, 10>& weights) {
        return static_cast<unsigned>(
            (first * weights[2 * which] + second * weights[2 * which + 1]) % 11);
    };
    return static_cast<std::uint16_t>(share(FirstWeights) | share(SecondWeights) << ShareBits);
}

// Positions 1 to 8, in four pairs, by the pair's value.
constexpr std::size_t LeadingPairs = 4;
constexpr auto PairShares = [] {
    std::array<std::array<std::uint16_t, 100>, LeadingPairs> shares{};
    for (std::size_t which = 0; which < LeadingPairs; ++which) {
        for (int value = 0; value < 100; ++value) {
            shares[which][static_cast<std::size_t>(value)] =
                PairShare(which, value / 10, value % 10);
        }
    }
    return shares;
}();

// Positions 9 and 10 by their two digit values as bytes in memory order, which a shift and a
// mask take from the word of positions 4 to 11.
constexpr auto NinthTenthShares = [] {
    std::array<std::uint16_t, 0x0909 + 1> shares{};
    for (int ninth = 0; ninth < 10; ++ninth) {
        for (int tenth = 0; tenth < 10; ++tenth) {
            shares[static_cast<std::size_t>(ninth | tenth << 8U)] = PairShare(4, ninth, tenth);
        }
    }
    return shares;
}();

// The digit that two such totals call for.
constexpr auto DigitByShares = [] {
    std::array<std::uint8_t, (LargestShares + 1) << ShareBits> digits{};
    for (std::size_t first = 0; first <= LargestShares; ++first) {
        for (std::size_t second = 0; second <= LargestShares; ++second) {
            digits[first | second << ShareBits] = static_cast<std::uint8_t>(
                CheckDigitOfSums({static_cast<int>(first), static_cast<int>(second)}));
        }
    }
    return digits;
}();

// A pair of two digits is at most 99, below 128: the tables below are indexed by seven bits of
// each value, which shifts and masks give without a multiply.
constexpr unsigned IndexBits = 7;
constexpr std::size_t IndexOf(int high, int low) {
    return static_cast<std::size_t>(high) << IndexBits | static_cast<std::size_t>(low);
}
constexpr std::size_t IndexCount(int highCount) {
    return static_cast<std::size_t>(highCount) << IndexBits;
}

// The date rules for every month pair and day pair of two digits, worked out once at compile
// time as the bit of the rule broken: for a common year in the first half, for a leap year in
// the second.
constexpr std::size_t DateIndex(int month, int day) {
    return IndexOf(month, day);
}

constexpr std::size_t LeapHalf = IndexCount(100);
static_assert(BitOf(TRule::Day28) < 8, "a date rule's bit fits in a byte");
constexpr std::array<std::uint8_t, 2 * LeapHalf> DateRuleTable = [] {
    std::array<std::uint8_t, 2 * LeapHalf> table{};
    const auto bit = [](TRule broken) { return broken == TRule::None ? 0U : 1U << BitOf(broken); };
    for (int month = 0; month < 100; ++month) {
        for (int day = 0; day < 100; ++day) {
            table[DateIndex(month, day)] =
                static_cast<std::uint8_t>(bit(DateRule(month, day, false)));
            table[LeapHalf + DateIndex(month, day)] =
                static_cast<std::uint8_t>(bit(DateRule(month, day, true)));
        }
    }
    return table;
}();

// For every first digit and year pair of two digits, the bits that they decide: the first-digit
// rule's (a first digit outside 1 to 6 breaks its own rule before any year counts) and the valid
// bit of a man for an odd digit; and in the high half, where no bit counts once the woman's bit
// is set, the offset of the year's half of the date rules.
constexpr std::size_t LeapIndex(int firstDigit, int year) {
    return IndexOf(firstDigit, year);
}

constexpr unsigned HalfShift = 16;
static_assert(BitCount <= HalfShift, "the bits stay below the offset");
constexpr std::array<std::uint32_t, IndexCount(10)> YearTable = [] {
    std::array<std::uint32_t, IndexCount(10)> table{};
    for (int first = 0; first < 10; ++first) {
        for (int year = 0; year < 100; ++year) {
            const std::size_t half = IsLeapYear(first, year) ? LeapHalf : 0;
            const unsigned broken = IsFirstDigit(first) ? 0 : 1U << BitOf(TRule::FirstDigit);
            const unsigned valid = first % 2 == 1 ? 1U << ValidBit : 0;
            table[LeapIndex(first, year)] =
                static_cast<std::uint32_t>(half << HalfShift | broken | valid);
        }
    }
    return table;
}();

// The full stops of "dd.mm.ccyy" and the century's two characters, by first digit.
constexpr auto DateFrameByDigit = [] {
    std::array<std::uint64_t, Centuries.size()> frames{};
    for (std::size_t first = 0; first != frames.size(); ++first) {
        frames[first] = std::uint64_t{'.'} << 16U | std::uint64_t{'.'} << 40U |
                        static_cast<std::uint64_t>(Centuries[first].Prefix) << 48U;
    }
    return frames;
}();

// The century's first year, by first digit.
constexpr auto CenturyByDigit = [] {
    std::array<int, Centuries.size()> years{};
    for (std::size_t first = 0; first != years.size(); ++first) {
        years[first] = Centuries[first].Year;
    }
    return years;
}();

// The tables above in one object, so that one address reaches them all.
struct FastPathTables {
    std::array<ResultEntry, BitCount> ResultByBit;
    std::array<std::array<std::uint16_t, 100>, LeadingPairs> PairShares;
    std::array<std::uint16_t, 0x0909 + 1> NinthTenthShares;
    std::array<std::uint8_t, (LargestShares + 1) << ShareBits> DigitByShares;
    std::array<std::uint32_t, IndexCount(10)> YearTable;
    std::array<std::uint8_t, 2 * LeapHalf> DateRuleTable;
    std::array<std::uint64_t, Centuries.size()> DateFrameByDigit;
    std::array<int, Centuries.size()> CenturyByDigit;
};

constexpr FastPathTables Tables{ResultByBit, PairShares,    NinthTenthShares, DigitByShares,
                                YearTable,   DateRuleTable, DateFrameByDigit, CenturyByDigit};

// Each byte of digit values with the next as a number of two digits, at most 99, so nothing
// carries: bytes 0 to 6 are the pairs that start at positions 1 to 7.
constexpr std::uint64_t PairsOf(std::uint64_t digits) {
    return digits * 10 + (digits >> 8U);
}

// The month and day pairs' index into the date rules, from their bytes in the pairs, without
// taking them out one by one.
constexpr std::size_t DatePairsIndex(std::uint64_t pairs) {
    return static_cast<std::size_t>(((pairs >> (24U - IndexBits)) & (0x7FU << IndexBits)) |
                                    ((pairs >> 40U) & 0x7FU));
}

// A code's first eleven bytes when they are all decimal digits: the first eight as they are,
// and the values of positions 1 to 8 and of positions 4 to 11. Returned by value, so that no
// address of it is taken.
struct ElevenDigits {
    bool Read = false; // false for any other text, fewer than 11 bytes included
    std::uint64_t Head = 0;
    std::uint64_t Digits = 0;
    std::uint64_t TailDigits = 0;
    std::uint64_t Failing = 0;     // of bytes 0 to 7, as DigitWord has it
    std::uint64_t TailFailing = 0; // of bytes 3 to 10
};

[[gnu::always_inline]] inline ElevenDigits ReadElevenDigits(std::string_view code) {
    if (code.size() < 11) {
        return {};
    }
    // Bytes 0 to 7 and 3 to 10: two overlapping loads cover the eleven characters.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, code.data(), 8);
    std::memcpy(&tail, code.data() + 3, 8);
    const DigitWord first = ReadDigitWord(head);
    const DigitWord last = ReadDigitWord(tail);
    return {(first.Failing | last.Failing) == 0,
            head,
            first.Digits,
            last.Digits,
            first.Failing,
            last.Failing};
}

// What eleven decimal digits come to: the bit of the first rule broken, or of a valid code of a
// man or of a woman, and the date's ten places, filled whatever the outcome.
struct DigitsOutcome {
    unsigned Bit;
    std::uint64_t DateHead; // "dd.mm.cc" in memory order
    std::uint16_t DateTail; // "yy"
    int Year;               // the date as numbers, whatever the outcome
    int Month;
    int Day;
};

[[gnu::always_inline]] inline DigitsOutcome OutcomeOfElevenDigits(const ElevenDigits& read) {
    const std::uint64_t head = read.Head;
    const auto byte = [](std::uint64_t word, unsigned at) {
        return static_cast<std::size_t>((word >> (8U * at)) & 0xFFU);
    };
    const std::uint64_t pairs = PairsOf(read.Digits);
    const std::size_t d1 = byte(read.Digits, 0);
    const std::size_t d11 = byte(read.TailDigits, 7);
    const std::uint32_t year =
        Tables.YearTable[LeapIndex(static_cast<int>(d1), static_cast<int>(byte(pairs, 1)))];

    const auto& shares = Tables.PairShares;
    const std::size_t total = shares[0][byte(pairs, 0)] + shares[1][byte(pairs, 2)] +
                              shares[2][byte(pairs, 4)] + shares[3][byte(pairs, 6)] +
                              Tables.NinthTenthShares[(read.TailDigits >> 40U) & 0xFFFFU];
    // A wrong check digit as arithmetic: the two differ in some of four bits exactly when adding
    // 15 reaches 16. A comparison would become a branch, which a mixed batch mispredicts.
    const auto wrongCheckDigit =
        (static_cast<unsigned>(Tables.DigitByShares[total] ^ d11) + 15U) >> 4U;
    const unsigned failures = year |
                              Tables.DateRuleTable[(year >> HalfShift) + DatePairsIndex(pairs)] |
                              wrongCheckDigit << BitOf(TRule::CheckDigit) | 1U << (ValidBit + 1);
    // Day pair, month pair and year pair copied, never converted, so leading zeros stay.
    return {static_cast<unsigned>(std::countr_zero(failures)),
            ((head >> 40U) & 0xFFFFU) | (head & 0xFFFF000000ULL) | Tables.DateFrameByDigit[d1],
            static_cast<std::uint16_t>(head >> 8U),
            Tables.CenturyByDigit[d1] + static_cast<int>(byte(pairs, 1)),
            static_cast<int>(byte(pairs, 3)),
            static_cast<int>(byte(pairs, 5))};
}

// Made in the caller's place, each field once: a local result would be a buffer for the stack
// protector, and one that is first cleared and then filled in costs a string store.
[[gnu::always_inline]] inline TCheckResult CheckElevenDigits(const ElevenDigits& read) {
    const DigitsOutcome outcome = OutcomeOfElevenDigits(read);
    const TCheckResult& chosen = Tables.ResultByBit[outcome.Bit].Result;
    // A mask keeps the date's numbers for a valid code alone, where a branch would be
    // mispredicted in a mixed batch.
    const int keep = -static_cast<int>(chosen.IsValid);
    return {chosen.Verdict,       chosen.IsValid,
            chosen.Rule,          TDateText(outcome.DateHead, outcome.DateTail, chosen.IsValid),
            chosen.Sex,           outcome.Year & keep,
            outcome.Month & keep, outcome.Day & keep};
}

// ---- The general path ---------------------------------------------------------------------------
//
// Any other text: pieces are read one by one in the rules' order, so that a rule failing before a
// piece that does not convert gives its verdict, and of several such pieces the first is named.
// Text is CodeText, or AsciiCodeText when positions are known to be bytes: they differ only in
// how a piece is found.

// Reads pieces of one code text and remembers the first one that does not convert.
template <typename Text> class PieceReader {
public:
    explicit PieceReader(const Text& code) : code_(code) {}

    bool Read(std::size_t first, std::size_t length, int& value) {
        const std::string_view piece = code_.Piece(first, length);
        if (TryReadDigits(piece, value)) {
            return true;
        }
        BadPiece = piece;
        return false;
    }

    const Text& Code() const { return code_; }

    std::string_view BadPiece;

private:
    const Text& code_;
};

// Positions 1 to 10 must all convert before position 11 is read, so a non-digit among them is
// named first even when position 11 is a non-digit too.
template <typename Text> bool TryComputeCheckDigit(PieceReader<Text>& reader, int& expected) {
    std::array<int, 10> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!reader.Read(i + 1, 1, digits[i])) {
            return false;
        }
    }
    int firstSum = 0;
    int secondSum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        firstSum += digits[i] * FirstWeights[i];
        secondSum += digits[i] * SecondWeights[i];
    }
    expected = CheckDigitOfSums({firstSum, secondSum});
    return true;
}

template <typename Text> std::uint16_t PairAt(const Text& code, std::size_t first) {
    const std::string_view pair = code.Piece(first, 2);
    return Chars(pair[0], pair[1]);
}

template <typename Text> TDateText BirthDateOf(const Text& code, int firstDigit) {
    TDateText date;
    PutBirthDate(date, DayAndMonth(PairAt(code, 6), PairAt(code, 4)),
                 Centuries[static_cast<std::size_t>(firstDigit)].Prefix, PairAt(code, 2), true);
    return date;
}

struct RuleOutcome {
    bool Converted = true;
    TRule Broken = TRule::None;
    int FirstDigit = 0;
    // When no rule is broken: the birth date that the pairs read as.
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The structural rules in their fixed order, each piece read when the first rule that needs it
// comes; the first rule that fails gives the verdict.
template <typename Text> RuleOutcome RunRules(PieceReader<Text>& reader) {
    if (!reader.Code().IsComplete()) {
        return {true, TRule::TooShort, 0};
    }
    int first = 0;
    int fourth = 0;
    int month = 0;
    int sixth = 0;
    int day = 0;
    int year = 0;
    if (!reader.Read(1, 1, first)) {
        return {false, TRule::Conversion, 0};
    }
    if (!IsFirstDigit(first)) {
        return {true, TRule::FirstDigit, first};
    }
    const auto fail = [first](TRule broken) { return RuleOutcome{true, broken, first}; };
    const RuleOutcome unconverted{false, TRule::Conversion, first};
    if (!reader.Read(4, 1, fourth)) {
        return unconverted;
    }
    if (!IsFourthDigit(fourth)) {
        return fail(TRule::FourthDigit);
    }
    if (!reader.Read(4, 2, month)) {
        return unconverted;
    }
    if (!IsMonth(month)) {
        return fail(TRule::Month);
    }
    if (!reader.Read(6, 1, sixth)) {
        return unconverted;
    }
    if (!IsSixthDigit(sixth)) {
        return fail(TRule::SixthDigit);
    }
    if (!reader.Read(6, 2, day)) {
        return unconverted;
    }
    // A rule that fails whatever the year is decided before the year pair is read.
    if (const TRule broken = DateRule(month, day, true);
        broken != TRule::None && broken == DateRule(month, day, false)) {
        return fail(broken);
    }
    // The year pair is first read here, whatever the month, so its conversion error comes here.
    if (!reader.Read(2, 2, year)) {
        return unconverted;
    }
    if (const TRule broken = DateRule(month, day, IsLeapYear(first, year)); broken != TRule::None) {
        return fail(broken);
    }
    return {true,  TRule::None, first, Centuries[static_cast<std::size_t>(first)].Year + year,
            month, day};
}

// Attempts are returned as values with every field given, so that each is made once in the
// caller's place: one cleared first and then filled takes a string store, and one filled
// elsewhere and copied in is read back in wider pieces than it was written, which stalls.
TCheckAttempt Broken(TRule rule) {
    return {{VerdictText(rule), false, rule, {}, {}, 0, 0, 0}, true, {}};
}

TCheckAttempt Unconverted(std::string_view badPiece) {
    return {{VerdictText(TRule::Conversion), false, TRule::Conversion, {}, {}, 0, 0, 0},
            false,
            badPiece};
}

// The first rule broken among the fast path's failure bits.
TCheckAttempt BrokenByBits(unsigned failures) {
    return {Tables.ResultByBit[static_cast<unsigned>(std::countr_zero(failures))].Result, true, {}};
}

template <typename Text> TCheckAttempt CheckPieces(std::string_view code) {
    const Text text(code);
    PieceReader reader(text);
    const RuleOutcome rules = RunRules(reader);
    int expected = 0;
    int carried = 0;
    if (!rules.Converted ||
        (rules.Broken == TRule::None &&
         (!TryComputeCheckDigit(reader, expected) || !reader.Read(11, 1, carried)))) {
        return Unconverted(reader.BadPiece);
    }
    if (rules.Broken != TRule::None) {
        return Broken(rules.Broken);
    }
    if (carried != expected) {
        return Broken(TRule::CheckDigit);
    }
    return {{VerdictText(TRule::None), true, TRule::None, BirthDateOf(text, rules.FirstDigit),
             SexOf(rules.FirstDigit), rules.Year, rules.Month, rules.Day},
            true,
            {}};
}

// ---- The path up to the first byte that is no digit ------------------------------------------
//
// A code with a letter in it, or a character outside ASCII, is decided by the first such byte
// that the rules reach, and everything before it is digits: each of those is one character, so
// the first non-digit byte is also a character's place, found from the fast path's mask. The
// rules before its place are read from the fast path's tables; the rest never run. A non-digit
// in the year pair (positions 2 and 3) is read after the day and may still convert as a signed
// or hexadecimal value. Piece by piece go only a character outside ASCII there, which moves the
// positions after it, and text outside ASCII whose length the first bytes do not tell.

// The digit values of bytes 0 to 7, those that are no digits read as 0, which keeps the pairs
// within the tables; the rules that would read them are left out.
constexpr std::uint64_t KnownDigits(const ElevenDigits& read) {
    return read.Digits & ~((read.Failing >> 7U) * 0xFFU);
}

// The rules that run before the piece at each byte's position is read, as fast-path bits: the
// first digit before position 4, the fourth digit before the month pair's second character at
// 5, the month before 6, the sixth digit before the day pair's 7, and every date rule before
// the check digit's positions 8 to 11. Bytes 1 and 2 do not come here.
constexpr std::array<unsigned, 11> RulesBeforeByte = [] {
    const auto through = [](TRule rule) { return (2U << BitOf(rule)) - 1; };
    return std::array<unsigned, 11>{0,
                                    0,
                                    0,
                                    through(TRule::FirstDigit),
                                    through(TRule::FourthDigit),
                                    through(TRule::Month),
                                    through(TRule::SixthDigit),
                                    through(TRule::Day28),
                                    through(TRule::Day28),
                                    through(TRule::Day28),
                                    through(TRule::Day28)};
}();

// The month and day pairs are read whole: a non-digit second character names the pair.
constexpr bool EndsPair(std::size_t byte) {
    return byte == 4 || byte == 6;
}

// At least 11 characters, told from the first 16 bytes at most without counting them one by one:
// only a continuation byte (10xxxxxx) can be part of a character before it, so there are at
// least as many characters as other bytes. The caller has read eleven bytes of the code already.
bool HasElevenCharacters(std::string_view code) {
    const std::size_t size = std::min(code.size(), std::size_t{16});
    // Bytes 0 to 7 and the eight before size, less those that the first word has already.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, code.data(), 8);
    std::memcpy(&tail, code.data() + size - 8, 8);
    tail >>= 8 * (16 - size);
    const auto continuations = [](std::uint64_t word) {
        return static_cast<std::size_t>(
            std::popcount(word & ~(word << 1U) & 0x8080808080808080ULL));
    };
    return size - continuations(head) - continuations(tail) >= CodeText::Positions;
}

// For text of at least 11 characters whose first non-digit byte, at, is not in the year pair.
TCheckAttempt CheckBeforeNonDigit(std::string_view code, const ElevenDigits& read, std::size_t at) {
    const std::uint64_t digits = KnownDigits(read);
    const std::uint64_t pairs = PairsOf(digits);
    const std::uint32_t year = Tables.YearTable[LeapIndex(static_cast<int>(digits & 0xFFU),
                                                          static_cast<int>((pairs >> 8U) & 0xFFU))];
    const unsigned failures =
        (year | Tables.DateRuleTable[(year >> HalfShift) + DatePairsIndex(pairs)]) &
        RulesBeforeByte[at];
    if (failures != 0) {
        return BrokenByBits(failures);
    }
    const std::size_t first = EndsPair(at) ? at - 1 : at;
    return Unconverted(code.substr(first, at - first + Utf8SequenceLength(code.substr(at))));
}

// For text of at least 11 characters whose first non-digit byte, at, is ASCII in the year pair.
// Positions 4 to 7 come first; when they are digits, the pair is read whole after the rules that
// fail whatever the year, and may convert as a signed or hexadecimal value, which then decides the
// leap year.
TCheckAttempt CheckYearPairNonDigit(std::string_view code, const ElevenDigits& read,
                                    std::size_t at) {
    const std::size_t later =
        read.TailFailing != 0 ? 3 + static_cast<std::size_t>(std::countr_zero(read.TailFailing)) / 8
                              : CodeText::Positions;
    if (later < 7) {
        return CheckBeforeNonDigit(code, read, later);
    }
    const std::uint64_t digits = KnownDigits(read);
    const auto first = static_cast<int>(digits & 0xFFU);
    const std::size_t date = DatePairsIndex(PairsOf(digits));
    const unsigned common = Tables.DateRuleTable[date];
    const unsigned leap = Tables.DateRuleTable[LeapHalf + date];
    const unsigned whateverTheYear =
        (Tables.YearTable[LeapIndex(first, 0)] & 1U << BitOf(TRule::FirstDigit)) |
        (common == leap ? common : 0);
    if (whateverTheYear != 0) {
        return BrokenByBits(whateverTheYear);
    }
    int year = 0;
    if (!TryReadDigitPair(code.substr(1, 2), year)) {
        return Unconverted(code.substr(1, 2));
    }
    if (const unsigned failures = IsLeapYear(first, year) ? leap : common; failures != 0) {
        return BrokenByBits(failures);
    }
    // The check digit's reading meets the non-digit alone.
    return Unconverted(code.substr(at, 1));
}

// Any text but eleven decimal digits, with the failing bytes that the fast path found. Kept out
// of line, so that the fast path saves no registers for it, and given what it needs in
// registers, so that the fast path keeps its words out of memory.
[[gnu::noinline]] TCheckAttempt CheckOtherText(std::string_view code, std::uint64_t failing,
                                               std::uint64_t tailFailing) noexcept {
    // Fewer than 11 bytes are fewer than 11 characters, and the length rule reads nothing else.
    if (code.size() < 11) {
        return Broken(TRule::TooShort);
    }
    ElevenDigits read{false, 0, 0, 0, failing, tailFailing};
    std::uint64_t tail = 0;
    std::memcpy(&read.Head, code.data(), 8);
    std::memcpy(&tail, code.data() + 3, 8);
    read.Digits = ReadDigitWord(read.Head).Digits;
    // The first failing byte of each word is exact; only the bytes after it may be marked
    // without cause. Bytes 0 to 7, then 3 to 10: one of them fails.
    const std::size_t at =
        read.Failing != 0 ? static_cast<std::size_t>(std::countr_zero(read.Failing)) / 8
                          : 3 + static_cast<std::size_t>(std::countr_zero(read.TailFailing)) / 8;
    // With no byte outside ASCII, positions need no counting.
    const bool ascii = ((read.Head | tail) & 0x8080808080808080ULL) == 0;
    if (ascii || HasElevenCharacters(code)) {
        if (at != 1 && at != 2) {
            return CheckBeforeNonDigit(code, read, at);
        }
        // A character outside ASCII in the pair moves the positions after it.
        if (((read.Head >> 8U) & 0x8080U) == 0) {
            return CheckYearPairNonDigit(code, read, at);
        }
    }
    return ascii ? CheckPieces<AsciiCodeText>(code) : CheckPieces<CodeText>(code);
}

// The first digit of a code text, or 0 when it is none of 1 to 6.
int FirstDigitOf(const CodeText& code) {
    int digit = 0;
    return TryReadDigits(code.Piece(1, 1), digit) && IsFirstDigit(digit) ? digit : 0;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const TDateText& text) {
    return out << text.View();
}

TCheckAttempt TryCheckCode(std::string_view code) noexcept {
    // Each attempt made in the caller's place: another one inlined here would be a buffer for
    // the stack protector.
    const ElevenDigits digits = ReadElevenDigits(code);
    if (digits.Read) {
        return {CheckElevenDigits(digits), true, {}};
    }
    return CheckOtherText(code, digits.Failing, digits.TailFailing);
}

bool TryCheckDigits(std::string_view code, TDigitsCheck& check) noexcept {
    if (code.size() != CodeText::Positions) {
        return false;
    }
    const ElevenDigits digits = ReadElevenDigits(code);
    if (!digits.Read) {
        return false;
    }
    const DigitsOutcome outcome = OutcomeOfElevenDigits(digits);
    check = {outcome.DateHead,
             outcome.DateTail,
             static_cast<std::uint16_t>(outcome.Year),
             static_cast<std::uint8_t>(outcome.Month),
             static_cast<std::uint8_t>(outcome.Day),
             Tables.ResultByBit[outcome.Bit].Result.Rule,
             static_cast<std::uint8_t>(outcome.Bit)};
    return true;
}

TCheckAttempt TryCheckCodeByPieces(std::string_view code) noexcept {
    return CheckPieces<CodeText>(code);
}

TCheckResult CheckCode(std::string_view code) {
    const ElevenDigits digits = ReadElevenDigits(code);
    if (digits.Read) {
        return CheckElevenDigits(digits);
    }
    const TCheckAttempt attempt = CheckOtherText(code, digits.Failing, digits.TailFailing);
    if (!attempt.Converted) {
        RaiseInvalidInteger(attempt.BadPiece);
    }
    return attempt.Result;
}

bool IsLongerThanCode(std::string_view text) noexcept {
    // Up to 11 bytes can only be up to 11 characters, so most texts skip the count; and 12 bytes
    // of ASCII at the start are 12 characters, which two words tell.
    if (text.size() <= CodeText::Positions) {
        return false;
    }
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + 4, 8);
    const std::uint64_t outsideAscii = (head | tail) & 0x8080808080808080ULL;
    if (outsideAscii == 0) {
        return true;
    }
    // The bytes before the first one outside ASCII are a character each: only the rest is
    // counted. Bytes 0 to 7 tell where it is, or that it comes after them.
    const std::uint64_t headOutside = head & 0x8080808080808080ULL;
    const std::size_t ascii =
        headOutside != 0 ? static_cast<std::size_t>(std::countr_zero(headOutside)) / 8 : 8;
    return ascii + Utf8Offset(text.substr(ascii), CodeText::Positions - ascii) < text.size();
}

int ComputeCheckDigit(std::string_view code) {
    const CodeText text(code);
    PieceReader reader(text);
    int expected = 0;
    if (!TryComputeCheckDigit(reader, expected)) {
        RaiseInvalidInteger(reader.BadPiece);
    }
    return expected;
}

int CheckDigitOfDigits(std::string_view tenDigits) noexcept {
    return CheckDigitOfSums(CheckSumsOfDigits(tenDigits, 0));
}

TCheckSums CheckSumsOfDigits(std::string_view digits, std::size_t position) noexcept {
    TCheckSums sums;
    for (std::size_t i = 0; i < digits.size() && position + i < FirstWeights.size(); ++i) {
        const int digit = digits[i] - '0';
        sums.First += digit * FirstWeights[position + i];
        sums.Second += digit * SecondWeights[position + i];
    }
    return sums;
}

TDateText DecodeBirthDate(std::string_view code) {
    const CodeText text(code);
    const int first = FirstDigitOf(text);
    return text.IsComplete() && first != 0 ? BirthDateOf(text, first) : TDateText();
}

std::string_view DecodeSex(std::string_view code) {
    const int first = FirstDigitOf(CodeText(code));
    return first != 0 ? SexOf(first) : std::string_view();
}

void PrintTo(const TCheckResult& result, std::ostream* out) {
    *out << "{Verdict \"" << result.Verdict << "\", " << (result.IsValid ? "valid" : "not valid")
         << ", Rule " << (result.Rule == TRule::None ? "none" : RuleName(result.Rule))
         << ", BirthDate \"" << result.BirthDate << "\" (" << result.BirthYear << "-"
         << result.BirthMonth << "-" << result.BirthDay << "), Sex \"" << result.Sex << "\"}";
}
