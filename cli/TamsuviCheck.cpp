#include "TamsuviCheck.h"

#include "BatchCheck.h"
#include "TextEscaping.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view ProgramName = "tamsuvi-check";
constexpr std::string_view StandardInputName = "-";

struct Options {
    bool Json = false;
    bool Quiet = false;
    std::vector<std::string> Codes;
};

constexpr std::string_view HelpFooter =
    "Each code gives one line of five tab-separated fields: the code, valid, invalid or error,\n"
    "the message, and for a valid code the birth date and the sex. With no CODE, or for \"-\",\n"
    "codes are read from standard input, one a line.\n"
    "Exit status: 0 every code valid, 1 some code invalid or an error, 2 a usage error or\n"
    "input or output that failed.";

void DescribeOptions(CLI::App& app, Options& options) {
    app.add_option("CODE", options.Codes, "Codes to check; - reads standard input");
    app.add_flag("--json", options.Json,
                 "Write JSON Lines with the keys code, status, message, "
                 "birthDate and sex");
    app.add_flag("-q,--quiet", options.Quiet, "Write nothing; the exit status alone tells");
    app.set_version_flag("--version", "tamsuvi-check 1.0");
    app.footer(std::string(HelpFooter));
}

// CLI11's message may quote an argument, which can hold any bytes; escaped, it stays one line.
std::string OneLine(std::string_view message) {
    std::string line(MaxEscapedSize(message.size()), '\0');
    line.resize(static_cast<std::size_t>(EscapeForTsv(message, line.data()) - line.data()));
    return line;
}

// A closed output pipe ends the run without a word: whoever closed it wanted no more. Any other
// failed write, a full disk say, would otherwise go unexplained.
void ReportOutputFailure(int cause, std::ostream& err) {
    if (cause != EPIPE) {
        err << ProgramName << ": cannot write the output: " << std::strerror(cause) << '\n';
    }
}

// Writes text that the run's outcome rests on, such as the help: its status, or the usage error
// status when the text could not be written whole.
int WriteWhole(std::string_view text, int status, std::ostream& out, std::ostream& err) {
    if (const int cause = WriteOut(out, text); cause != 0) {
        ReportOutputFailure(cause, err);
        return ExitUsageOrIo;
    }
    return status;
}

// The options, or the exit status when the arguments asked for help or the version or were
// wrong.
std::optional<int> ParseOptions(std::span<const std::string_view> args, Options& options,
                                std::ostream& out, std::ostream& err) {
    CLI::App app("Checks Estonian personal identification codes.", std::string(ProgramName));
    DescribeOptions(app, options);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return WriteWhole(app.help(), ExitAllValid, out, err);
    } catch (const CLI::CallForVersion& version) {
        return WriteWhole(std::string(version.what()) + '\n', ExitAllValid, out, err);
    } catch (const CLI::ParseError& error) {
        err << ProgramName << ": " << OneLine(error.what()) << " (see " << ProgramName
            << " --help)\n";
        return ExitUsageOrIo;
    }
    return std::nullopt;
}

// Checks the codes in their order, standard input where "-" stands; stops at a failed stream.
ReadOutcome CheckAll(BatchCheck& batch, const Options& options, std::istream& in) {
    if (options.Codes.empty()) {
        return batch.CheckLines(in);
    }
    for (const std::string& code : options.Codes) {
        if (code != StandardInputName) {
            batch.CheckArgument(code);
            continue;
        }
        if (const ReadOutcome outcome = batch.CheckLines(in); outcome != ReadOutcome::Done) {
            return outcome;
        }
    }
    return ReadOutcome::Done;
}

} // namespace

int RunTamsuviCheck(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    Options options;
    if (const std::optional<int> status = ParseOptions(args, options, out, err)) {
        return *status;
    }
    BatchCheck batch(out, options.Json ? OutputFormat::Json : OutputFormat::Tsv, options.Quiet);
    const ReadOutcome outcome = CheckAll(batch, options, in);
    if (outcome == ReadOutcome::InputFailed) {
        batch.Finish();
        err << ProgramName
            << ": cannot read standard input: " << std::strerror(batch.InputFailureCause()) << '\n';
        return ExitUsageOrIo;
    }
    if (outcome == ReadOutcome::OutputFailed || !batch.Finish()) {
        ReportOutputFailure(batch.OutputFailureCause(), err);
        return ExitUsageOrIo;
    }
    return batch.AllValid() ? ExitAllValid : ExitSomeNotValid;
}
