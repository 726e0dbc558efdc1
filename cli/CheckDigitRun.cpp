#include "CheckDigitRun.h"

#include "Checker.h"
#include "CompactCode.h"
#include "LineSplitter.h"
#include "RecordWriter.h"

#include <cerrno>
#include <istream>
#include <memory>

namespace {

constexpr std::size_t PrefixLength = 10;
constexpr std::string_view StandardInputName = "-";
constexpr std::size_t ReadSize = std::size_t{64} * 1024;

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) {
        text.remove_prefix(Utf8SequenceLength(text));
    }
    return count;
}

// The prefix as a code is read: stripped of the white space around it, and compacted when asked.
std::string_view Prepared(std::string_view prefix, const CompletionOptions& options,
                          std::string& buffer) {
    prefix = TrimBlanks(prefix);
    return options.Compact ? CompactCode(prefix, buffer) : prefix;
}

class Completer {
public:
    Completer(const CompletionOptions& options, std::ostream& out) : options_(options), out_(out) {}

    // Adds the code of one prefix, or says why there is none.
    bool Add(std::string_view prefix) {
        prefix = Prepared(prefix, options_, buffer_);
        if (std::optional<std::string> problem = PrefixProblem(prefix)) {
            result_ = {CompletionOutcome::BadPrefix, std::move(*problem), 0};
            return false;
        }
        if (options_.Quiet) {
            return true;
        }
        const auto checkDigit = static_cast<char>('0' + ComputeCheckDigit(prefix));
        if (options_.Json) {
            pending_.append(R"({"prefix":")").append(prefix).append(R"(","checkDigit":)");
            pending_.append(1, checkDigit).append(R"(,"code":")").append(prefix);
            pending_.append(1, checkDigit).append("\"}\n");
        } else {
            pending_.append(prefix).append(1, checkDigit).append(1, '\n');
        }
        return true;
    }

    // Writes what was added; false once a write failed.
    bool Flush() {
        if (!pending_.empty()) {
            if (const int cause = WriteOut(out_, pending_); cause != 0) {
                result_ = {CompletionOutcome::OutputFailed, {}, cause};
                return false;
            }
            pending_.clear();
        }
        return true;
    }

    // Every line of the stream, its codes written before each read that may wait.
    bool AddLines(std::istream& in) {
        const auto block = std::make_unique_for_overwrite<char[]>(ReadSize); // filled before use
        LineSplitter lines(true, options_.Compact);
        bool good = true;
        const auto add = [this, &good](std::string_view line, bool) { good = good && Add(line); };
        for (;;) {
            errno = 0;
            if (std::istream::traits_type::eq_int_type(in.peek(),
                                                       std::istream::traits_type::eof())) {
                if (in.bad()) {
                    // Read at once, before anything else can set errno again.
                    const int cause = errno != 0 ? errno : EIO;
                    Flush();
                    result_ = {CompletionOutcome::InputFailed, {}, cause};
                    return false;
                }
                break;
            }
            const std::streamsize got = in.readsome(block.get(), ReadSize);
            lines.Feed(std::string_view(block.get(), static_cast<std::size_t>(got)), add);
            if (!Flush() || !good) {
                return false;
            }
        }
        lines.Finish(add);
        return good && Flush();
    }

    const CompletionResult& Result() const { return result_; }

private:
    const CompletionOptions& options_;
    std::ostream& out_;
    std::string buffer_;
    std::string pending_;
    CompletionResult result_;
};

} // namespace

std::optional<std::string> PrefixProblem(std::string_view prefix) {
    const std::string quoted = "'" + std::string(prefix) + "'";
    if (const std::size_t count = CharacterCount(prefix); count != PrefixLength) {
        return quoted + " has " + std::to_string(count) +
               (count == 1 ? " character" : " characters") +
               ", not the ten digits before a check digit";
    }
    try {
        ComputeCheckDigit(prefix);
    } catch (const EConvertError& error) {
        return quoted + ": " + error.Message;
    }
    return std::nullopt;
}

CompletionResult CompleteCodes(std::span<const std::string> prefixes,
                               const CompletionOptions& options, std::istream& in,
                               std::ostream& out) {
    std::string buffer;
    for (const std::string& prefix : prefixes) {
        if (prefix == StandardInputName) {
            continue;
        }
        if (std::optional<std::string> problem = PrefixProblem(Prepared(prefix, options, buffer))) {
            return {CompletionOutcome::BadPrefix, std::move(*problem), 0};
        }
    }
    Completer completer(options, out);
    if (prefixes.empty()) {
        completer.AddLines(in);
        return completer.Result();
    }
    for (const std::string& prefix : prefixes) {
        const bool good = prefix == StandardInputName ? completer.Flush() && completer.AddLines(in)
                                                      : completer.Add(prefix);
        if (!good) {
            return completer.Result();
        }
    }
    completer.Flush();
    return completer.Result();
}
