#pragma once
// The whole code for the first ten digits of one: the check digit as the checker computes it,
// written after them. Whether the date and the other rules hold is for a check of the whole code
// to say.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Why prefix gives no check digit, or nothing when it is ten decimal digits.
std::optional<std::string> PrefixProblem(std::string_view prefix);

struct CompletionOptions {
    bool Json = false;    // a record {"prefix":...,"checkDigit":...,"code":...} for each
    bool Quiet = false;   // write nothing
    bool Compact = false; // drop separators inside a prefix first, as for a code
};

enum class CompletionOutcome { Done, BadPrefix, InputFailed, OutputFailed };

struct CompletionResult {
    CompletionOutcome Outcome = CompletionOutcome::Done;
    std::string Problem; // for BadPrefix: what PrefixProblem said
    int Cause = 0;       // for InputFailed and OutputFailed: the errno
};

// Writes the whole code for each prefix in its order, standard input's lines where "-" stands,
// or those alone with no prefix. The prefixes given are all looked at before anything is
// written; a bad line of standard input ends the run after the codes of the lines before it.
CompletionResult CompleteCodes(std::span<const std::string> prefixes,
                               const CompletionOptions& options, std::istream& in,
                               std::ostream& out);
