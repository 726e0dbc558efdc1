#pragma once
// Checking an Estonian personal identification code: the structural rules, the check digit,
// and for a valid code the birth date and the sex it encodes. No window code here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// A birth date text of at most ten characters, held inline: a result never touches the heap and
// copies as plain bytes. Reads as a std::string_view.
class TDateText {
public:
    static constexpr std::size_t Capacity = 10;

    constexpr TDateText() = default;
    TDateText(std::string_view text) noexcept; // cut to Capacity
    TDateText(const char* text) noexcept : TDateText(std::string_view(text)) {}

    std::string_view View() const noexcept { return {chars_.data(), length_}; }
    operator std::string_view() const noexcept { return View(); }
    operator std::string() const { return std::string(View()); }
    bool empty() const noexcept { return length_ == 0; }
    std::size_t size() const noexcept { return length_; }

    friend bool operator==(const TDateText& a, const TDateText& b) { return a.View() == b.View(); }
    friend bool operator==(const TDateText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TDateText& a, const char* b) { return a.View() == b; }

    // Fills all ten places at once from two words holding the bytes in memory order, and keeps
    // them (length 10) or not (length 0).
    void Assign(std::uint64_t first8, std::uint16_t last2, bool keep) noexcept;

private:
    std::array<char, Capacity> chars_{};
    std::uint8_t length_ = 0;
};

std::ostream& operator<<(std::ostream& out, const TDateText& text);

// Verdict and Sex always refer to the checker's constant texts, which live as long as the
// program: a result never dangles, and batch writers may recognise a text by its address.
struct TCheckResult {
    std::string_view Verdict; // one of the Verdicts below, always set
    bool IsValid = false;
    TDateText BirthDate;  // "dd.mm.yyyy" for a valid code, else empty
    std::string_view Sex; // "Mees" or "Naine" for a valid code, else empty (constant texts)

    friend bool operator==(const TCheckResult&, const TCheckResult&) = default;
};

void PrintTo(const TCheckResult& result, std::ostream* out);

// Checks a code text. Raises EConvertError, naming the piece, when a character or pair that the
// check reads does not convert; a broken rule is an ordinary result, not an error.
TCheckResult CheckCode(std::string_view code);

// The digit that positions 1 to 10 call for, 0 to 9. Raises EConvertError at the first of those
// positions that is not a decimal digit.
int ComputeCheckDigit(std::string_view code);

// For a valid code: day, month and four-digit year, built from the code's own characters.
TDateText DecodeBirthDate(std::string_view code);

// For a valid code: "Mees" for an odd first digit, "Naine" for an even one.
std::string_view DecodeSex(std::string_view code);

// The outcome of a check that raises nothing, for batch work where a conversion error is one
// outcome among others and throwing would dominate the cost.
struct TCheckAttempt {
    TCheckResult Result;       // meaningful when Converted
    bool Converted = true;     // false when a piece did not convert
    std::string_view BadPiece; // that piece, pointing into the code text
};

TCheckAttempt TryCheckCode(std::string_view code) noexcept;

// The same check read piece by piece, without the shortcut for eleven decimal digits that
// TryCheckCode and CheckCode take. Slower; tests and fuzzing hold the shortcut to it.
TCheckAttempt TryCheckCodeByPieces(std::string_view code) noexcept;

namespace Verdicts {
inline constexpr std::string_view TooShort = "Isikukood on liiga lühike (norm = 11 märki).";
inline constexpr std::string_view FirstDigit = "Esimene number peab jääma 1 ja 6 vahele.";
inline constexpr std::string_view FourthDigit = "Neljas number peab jääma 0 ja 1 vahele.";
inline constexpr std::string_view Month =
    "Neljanda ja viienda numbri kombinatsioon peab jääma 1 ja 12 vahele.";
inline constexpr std::string_view SixthDigit = "Kuues number peab jääma 0 ja 3 vahele.";
inline constexpr std::string_view Day31 =
    "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 31 vahele.";
inline constexpr std::string_view Day30 =
    "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 30 vahele.";
inline constexpr std::string_view Day29 =
    "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 29 vahele.";
inline constexpr std::string_view Day28 =
    "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 28 vahele.";
inline constexpr std::string_view CheckDigit = "Vigane isikukood - kontrollnumber ei sobi.";
inline constexpr std::string_view Valid = "Isikukood korrektne.";
} // namespace Verdicts

namespace Sexes {
inline constexpr std::string_view Male = "Mees";
inline constexpr std::string_view Female = "Naine";
} // namespace Sexes
