// Checks per second over a set of a million codes, too many to stay in the processor's caches,
// made with a fixed seed: half valid, the rest breaking every rule of the chain, letters among
// them, beside a plain validity loop as the yardstick. Run pinned to one core:
// taskset -c 2 build/release/bench/checker_bench
#include "Checker.h"
#include "tamsuvi.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t SetSize = std::size_t{1} << 20;
constexpr unsigned Seed = 20261221;

// The codes of a set side by side in one block, as a batch reads them, and a view of each.
struct CodeSet {
    std::string Bytes;
    std::vector<std::string_view> Codes;
};

class CodeMaker {
public:
    explicit CodeMaker(unsigned seed) : random_(seed) {}

    // A valid code of any century, month and day, with random serial digits.
    std::string Valid() {
        for (;;) {
            std::string code = Digits(10);
            code[0] = Digit(1, 6);
            code[3] = Digit(0, 1);
            code[5] = Digit(0, 2);
            code += static_cast<char>('0' + ComputeCheckDigit(code));
            if (CheckCode(code).IsValid) {
                return code;
            }
        }
    }

    // A code that breaks rule, made from a valid one. Letters go in anywhere, so that some end
    // in a conversion error and some meet a rule before the letter is read.
    std::string Breaking(TRule rule) {
        std::string code = Valid();
        switch (rule) {
        case TRule::TooShort:
            code.resize(Below(11));
            break;
        case TRule::FirstDigit:
            code[0] = "0789"[Below(4)];
            break;
        case TRule::FourthDigit:
            code[3] = Digit(2, 9);
            break;
        case TRule::Month:
            code.replace(3, 2,
                         Below(8) == 0 ? std::string("00") : "1" + std::string(1, Digit(3, 9)));
            break;
        case TRule::SixthDigit:
            code[5] = Digit(4, 9);
            break;
        case TRule::Day:
            code.replace(5, 2,
                         Below(8) == 0 ? std::string("00") : "3" + std::string(1, Digit(2, 9)));
            break;
        case TRule::Day30:
            code.replace(3, 4, std::string(std::array{"04", "06", "09", "11"}[Below(4)]) + "31");
            break;
        case TRule::Day29:
            code.replace(1, 6, "040230");
            code[6] = Digit(0, 1);
            break;
        case TRule::Day28:
            code.replace(1, 6, "030229");
            code[2] = "1235679"[Below(7)];
            break;
        case TRule::CheckDigit:
            code[10] = static_cast<char>('0' + (code[10] - '0' + 1 + Below(9)) % 10);
            break;
        default:
            break;
        }
        return code;
    }

    std::string WithLetter(bool outsideAscii) {
        std::string code = Valid();
        const std::size_t at = Below(code.size());
        if (outsideAscii) {
            code.replace(at, 1, std::array{"ä", "õ", "ö", "ü"}[Below(4)]);
        } else {
            code[at] = static_cast<char>('a' + Below(26));
        }
        return code;
    }

    std::size_t Below(std::size_t bound) { return random_() % bound; }

private:
    char Digit(int low, int high) {
        return static_cast<char>('0' + low + static_cast<int>(Below(high - low + 1)));
    }
    std::string Digits(std::size_t count) {
        std::string digits;
        for (std::size_t i = 0; i < count; ++i) {
            digits += Digit(0, 9);
        }
        return digits;
    }

    std::mt19937 random_;
};

// Half the codes valid; the other half in twelve equal parts, about 4.2 % each: one for each
// rule from the length to the check digit, one with a letter and one with a letter outside
// ASCII. Each code is drawn on its own, so the kinds come in a shuffled order.
std::string MixedCode(CodeMaker& maker) {
    constexpr std::array<TRule, 10> Rules{
        TRule::TooShort, TRule::FirstDigit, TRule::FourthDigit, TRule::Month, TRule::SixthDigit,
        TRule::Day,      TRule::Day30,      TRule::Day29,       TRule::Day28, TRule::CheckDigit};
    constexpr std::size_t Parts = Rules.size() + 2;
    const std::size_t pick = maker.Below(2 * Parts);
    if (pick < Parts) {
        return maker.Valid();
    }
    if (pick - Parts < Rules.size()) {
        return maker.Breaking(Rules[pick - Parts]);
    }
    return maker.WithLetter(pick - Parts == Rules.size() + 1);
}

bool Converts(std::string_view code) {
    return TryCheckCode(code).Converted;
}

// size codes that make gives and keep accepts, made from the same seed every time.
template <typename Make, typename Keep> CodeSet MakeSet(std::size_t size, Make make, Keep keep) {
    CodeMaker maker(Seed);
    std::vector<std::string> codes;
    while (codes.size() < size) {
        std::string code = make(maker);
        if (keep(code)) {
            codes.push_back(std::move(code));
        }
    }
    CodeSet set;
    for (const std::string& code : codes) {
        set.Bytes += code;
    }
    std::size_t at = 0;
    for (const std::string& code : codes) {
        set.Codes.emplace_back(set.Bytes.data() + at, code.size());
        at += code.size();
    }
    return set;
}

const CodeSet& Mixed() {
    static const CodeSet set = MakeSet(SetSize, MixedCode, [](const std::string&) { return true; });
    return set;
}

// The mixed set less the codes that raise the conversion error, which CheckCode would throw.
const CodeSet& MixedThatConverts() {
    static const CodeSet set = MakeSet(SetSize, MixedCode, Converts);
    return set;
}

// Codes with a letter that raise the conversion error: fewer, since each throw costs
// microseconds.
const CodeSet& ConversionErrors() {
    static const CodeSet set = MakeSet(
        SetSize / 16, [](CodeMaker& maker) { return maker.WithLetter(maker.Below(4) == 0); },
        [](const std::string& code) { return !Converts(code); });
    return set;
}

// Each iteration checks the whole set once.
template <typename Check> void CheckEach(benchmark::State& state, const CodeSet& set, Check check) {
    for (auto _ : state) {
        for (const std::string_view code : set.Codes) {
            check(code);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.Codes.size()));
}

// The yardstick: whether a code is valid, worked out by a plain loop of its own, apart from the
// checker, which tells the rule broken too. The digits are tested eight bytes at a time, and
// every condition is taken whole, with & rather than &&, so that past the length the loop has
// no branch for a mixed set to mispredict. Text longer than a code does not occur in the set.
[[gnu::always_inline]] inline bool IsValidByLoop(std::string_view code) {
    if (code.size() != 11) {
        return false;
    }
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, code.data(), 8);
    std::memcpy(&tail, code.data() + 3, 8);
    const auto notDigits = [](std::uint64_t bytes) {
        const std::uint64_t values = bytes - 0x3030303030303030ULL;
        return (bytes | values | (values + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
    };
    const bool digits = (notDigits(head) | notDigits(tail)) == 0;
    std::array<unsigned, 11> d{};
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = static_cast<unsigned>(code[i] - '0');
    }
    const unsigned year = d[1] * 10 + d[2];
    // 1800 and 1900 are no leap years, 2000 is one.
    const bool leap = (year % 4 == 0) & ((year != 0) | (d[0] >= 5));
    const unsigned month = d[3] * 10 + d[4];
    const unsigned day = d[5] * 10 + d[6];
    constexpr std::array<unsigned, 16> Days{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const unsigned length = Days[month & 15U] + ((month == 2) & leap ? 1 : 0);
    const unsigned firstSum = d[0] + 2 * d[1] + 3 * d[2] + 4 * d[3] + 5 * d[4] + 6 * d[5] +
                              7 * d[6] + 8 * d[7] + 9 * d[8] + d[9];
    const unsigned secondSum = 3 * d[0] + 4 * d[1] + 5 * d[2] + 6 * d[3] + 7 * d[4] + 8 * d[5] +
                               9 * d[6] + d[7] + 2 * d[8] + 3 * d[9];
    const unsigned second = secondSum % 11 == 10 ? 0 : secondSum % 11;
    const unsigned expected = firstSum % 11 == 10 ? second : firstSum % 11;
    return digits & (d[0] >= 1) & (d[0] <= 6) & (month <= 12) & (day >= 1) & (day <= length) &
           (d[10] == expected);
}

void BM_ValidityLoop(benchmark::State& state) {
    for (const std::string_view code : Mixed().Codes) {
        const TCheckAttempt attempt = TryCheckCode(code);
        if (IsValidByLoop(code) != (attempt.Converted && attempt.Result.IsValid)) {
            state.SkipWithError("the yardstick disagrees with the checker");
            return;
        }
    }
    CheckEach(state, Mixed(), [](std::string_view code) {
        bool valid = IsValidByLoop(code);
        benchmark::DoNotOptimize(valid);
    });
}
BENCHMARK(BM_ValidityLoop);

// The batch path: the mixed set, conversion errors reported without throwing. Its goal is at
// most 1.25 times the yardstick's time.
void BM_TryCheckCode(benchmark::State& state) {
    CheckEach(state, Mixed(), [](std::string_view code) {
        TCheckAttempt attempt = TryCheckCode(code);
        benchmark::DoNotOptimize(attempt);
    });
}
BENCHMARK(BM_TryCheckCode);

// The same set read piece by piece, without the shortcuts for eleven decimal digits and ASCII text.
void BM_TryCheckCodeByPieces(benchmark::State& state) {
    CheckEach(state, Mixed(), [](std::string_view code) {
        TCheckAttempt attempt = TryCheckCodeByPieces(code);
        benchmark::DoNotOptimize(attempt);
    });
}
BENCHMARK(BM_TryCheckCodeByPieces);

// The desktop program's check, on the mixed set less its conversion errors.
void BM_CheckCode(benchmark::State& state) {
    CheckEach(state, MixedThatConverts(), [](std::string_view code) {
        TCheckResult result = CheckCode(code);
        benchmark::DoNotOptimize(result);
    });
}
BENCHMARK(BM_CheckCode);

// CheckCode on texts that raise the conversion error, caught each time: the price of throwing.
void BM_CheckCodeConversionError(benchmark::State& state) {
    CheckEach(state, ConversionErrors(), [](std::string_view code) {
        try {
            TCheckResult result = CheckCode(code);
            benchmark::DoNotOptimize(result);
        } catch (const EConvertError& error) {
            benchmark::DoNotOptimize(error.Message.data());
        }
    });
}
BENCHMARK(BM_CheckCodeConversionError);

// The C interface of libtamsuvi, the shared library called through its exported functions, on
// the same mixed set: the whole result, validity alone, and the batch call over the set. Its
// goal is at most 1.1 times BM_TryCheckCode's time.
void BM_LibraryCheck(benchmark::State& state) {
    CheckEach(state, Mixed(), [](std::string_view code) {
        tamsuvi_result result;
        tamsuvi_check(code.data(), code.size(), &result);
        benchmark::DoNotOptimize(result);
    });
}
BENCHMARK(BM_LibraryCheck);

void BM_LibraryIsValid(benchmark::State& state) {
    CheckEach(state, Mixed(), [](std::string_view code) {
        int valid = tamsuvi_is_valid(code.data(), code.size());
        benchmark::DoNotOptimize(valid);
    });
}
BENCHMARK(BM_LibraryIsValid);

void BM_LibraryCheckMany(benchmark::State& state) {
    const std::vector<std::string_view>& codes = Mixed().Codes;
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    for (const std::string_view code : codes) {
        texts.push_back(code.data());
        lengths.push_back(code.size());
    }
    std::vector<tamsuvi_result> results(codes.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tamsuvi_check_many(texts.data(), lengths.data(), codes.size(), results.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}
BENCHMARK(BM_LibraryCheckMany);

} // namespace

BENCHMARK_MAIN();
