#include "TamsuviCheck.h"

#include "ArgumentShape.h"
#include "BatchCheck.h"
#include "CheckDigitRun.h"
#include "GenerateRun.h"
#include "TamsuviVersion.h"
#include "TextEscaping.h"

#include <CLI/CLI.hpp>

#include <algorithm>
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
    bool Compact = false;
    bool CheckDigit = false;
    std::vector<std::string> Codes;
    bool Generating = false;
    GenerateArguments Generate;
    std::optional<std::string> On;
    // Read from the texts above once they are known good.
    GeneratePlan Plan;
    std::optional<CalendarDate> AgeDay; // for JSON records alone
};

constexpr std::size_t HelpWidth = 86;

// The rule names come from the checker's own table, so the help cannot miss one.
std::string RuleNameList() {
    std::string list;
    std::size_t lineStart = 0;
    for (std::size_t rule = 1; rule < RuleCount; ++rule) {
        const std::string name =
            std::string(RuleName(static_cast<TRule>(rule))) + (rule + 1 < RuleCount ? "," : "");
        if (list.size() - lineStart + name.size() + 1 > HelpWidth) {
            list += '\n';
            lineStart = list.size();
        }
        list.append(list.size() == lineStart ? "  " : " ").append(name);
    }
    return list;
}

std::string HelpFooter() {
    return "Each code gives one line of five tab-separated fields: the code, valid, invalid or\n"
           "error, the message, and for a valid code the birth date and the sex. With no CODE,\n"
           "or for \"-\", codes are read from standard input, one a line; blanks and other white\n"
           "space around a code are dropped, and so is a byte-order mark opening the input.\n"
           "Without --compact nothing inside a code changes. A code that starts with a dash\n"
           "goes after --.\n"
           "The key rule of a JSON line names the rule broken, null for a valid code:\n" +
           RuleNameList() +
           "\n(conversion: a piece of the code that reads as no number; its status is error).\n"
           "The key age counts whole years on --on or today, null for a code that is not valid\n"
           "or born after that day; a birthday on 29 February counts on 1 March in common years.\n"
           "DATE is written YYYY-MM-DD.\n"
           "--generate writes one code a line, or with --json the record of each; birth dates\n"
           "are days of the real calendar. Without --seed each run differs.\n"
           "--check-digit reads the first ten digits of codes as codes are read, and then\n"
           "writes each whole code, or with --json a record with the keys prefix, checkDigit\n"
           "and code; whether the date and the other rules hold, a check of the code tells.\n"
           "Exit status: 0 every code valid, 1 some code invalid or an error, 2 a usage error or\n"
           "input or output that failed.";
}

// The options that choose which codes --generate makes; each needs it.
void DescribeGenerating(CLI::App& app, GenerateArguments& arguments, CLI::Option* codes) {
    CLI::Option* generate = app.add_option("--generate", arguments.Count,
                                           "Write N different valid codes instead of checking")
                                ->type_name("N")
                                ->excludes(codes);
    app.add_option("--sex", arguments.Sex,
                   "Generate codes of one sex: Mees or Naine (also male, female, m, n)")
        ->type_name("SEX")
        ->needs(generate);
    CLI::Option* born = app.add_option("--born", arguments.Born, "Generate codes born on DATE")
                            ->type_name("DATE")
                            ->needs(generate);
    app.add_option("--born-from", arguments.BornFrom,
                   "Generate codes born on DATE or later (default 1800-01-01)")
        ->type_name("DATE")
        ->needs(generate)
        ->excludes(born);
    app.add_option("--born-to", arguments.BornTo,
                   "Generate codes born on DATE or earlier (default 2099-12-31)")
        ->type_name("DATE")
        ->needs(generate)
        ->excludes(born);
    app.add_option("--seed", arguments.Seed,
                   "Make the same codes for the same S and options, on every platform")
        ->type_name("S")
        ->needs(generate);
}

void DescribeOptions(CLI::App& app, Options& options) {
    CLI::Option* codes =
        app.add_option("CODE", options.Codes,
                       "Codes to check, or prefixes for --check-digit; - reads standard input");
    CLI::Option* json = app.add_flag("--json", options.Json,
                                     "Write JSON Lines with the keys code, status, rule, message, "
                                     "birthDate, sex and age");
    app.add_flag("-q,--quiet", options.Quiet, "Write nothing; the exit status alone tells");
    app.add_flag("--compact", options.Compact,
                 "Drop blanks, tabs, dashes, full stops and no-break spaces inside a code, as in "
                 "376 0503 0299, before checking it");
    CLI::Option* on =
        app.add_option("--on", options.On, "Count the JSON key age on DATE (default today)")
            ->type_name("DATE")
            ->needs(json);
    DescribeGenerating(app, options.Generate, codes);
    app.add_flag("--check-digit", options.CheckDigit,
                 "Take each CODE as the first ten digits of one and write the whole code")
        ->excludes(on)
        ->excludes("--generate");
    app.set_version_flag("--version", std::string(ProgramName) + " " + TamsuviVersion::Text);
    app.footer(HelpFooter());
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

// Every name of every option the app has, and the name of the value each needs.
std::vector<OptionForm> OptionForms(const CLI::App& app) {
    std::vector<OptionForm> forms;
    for (const CLI::Option* option : app.get_options()) {
        const std::string value = option->get_type_size_max() == 0 ? "" : option->get_type_name();
        for (const std::string& name : option->get_snames()) {
            forms.push_back({"-" + name, value});
        }
        for (const std::string& name : option->get_lnames()) {
            forms.push_back({"--" + name, value});
        }
    }
    return forms;
}

std::string UsageLine(std::string_view problem) {
    return std::string(ProgramName) + ": " + OneLine(problem) + " (see " +
           std::string(ProgramName) + " --help)\n";
}

// The options, or the exit status when the arguments asked for help or the version or were
// wrong.
std::optional<int> ParseOptions(std::span<const std::string_view> args, Options& options,
                                std::ostream& out, std::ostream& err) {
    CLI::App app("Checks Estonian personal identification codes.", std::string(ProgramName));
    DescribeOptions(app, options);
    std::vector<std::string> arguments(args.begin(), args.end());
#ifdef _WIN32
    // Windows tools show their help for /? (a code after "--" stays a code). Elsewhere /? is
    // an argument like any other, as a Unix user expects.
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    std::replace(arguments.begin(), optionsEnd, std::string("/?"), std::string("--help"));
#endif
    if (const std::optional<std::string> problem =
            FindMisshapenArgument(arguments, OptionForms(app))) {
        err << UsageLine(*problem);
        return ExitUsageOrIo;
    }
    // CLI11 takes the arguments last first.
    std::reverse(arguments.begin(), arguments.end());
    try {
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        return WriteWhole(app.help(), ExitAllValid, out, err);
    } catch (const CLI::CallForVersion& version) {
        return WriteWhole(std::string(version.what()) + '\n', ExitAllValid, out, err);
    } catch (const CLI::ParseError& error) {
        err << UsageLine(error.what());
        return ExitUsageOrIo;
    }
    options.Generating = app.count("--generate") > 0;
    return std::nullopt;
}

std::optional<int> ReportBadValue(std::string_view problem, std::ostream& err) {
    err << ProgramName << ": " << OneLine(problem) << '\n';
    return ExitUsageOrIo;
}

// Reads what the options' values ask for, before anything is written: the exit status when a
// value is bad.
std::optional<int> ReadValues(Options& options, std::ostream& err) {
    if (options.Generating) {
        OptionValue<GeneratePlan> plan = PlanGeneration(options.Generate);
        if (!plan.Value) {
            return ReportBadValue(plan.Error, err);
        }
        options.Plan = *plan.Value;
    }
    if (options.On) {
        const OptionValue<CalendarDate> day = ReadDate("--on", *options.On);
        if (!day.Value) {
            return ReportBadValue(day.Error, err);
        }
        options.AgeDay = *day.Value;
    } else if (options.Json) {
        options.AgeDay = LocalToday();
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

// Bare codes go out as they are made; records go through the checker like any others.
int Generate(const Options& options, BatchCheck& batch, std::ostream& out, std::ostream& err) {
    int cause = 0;
    if (options.Json) {
        CheckGeneratedCodes(options.Plan, batch);
        cause = batch.Finish() ? 0 : batch.OutputFailureCause();
    } else if (!options.Quiet) {
        cause = WriteGeneratedCodes(options.Plan, out);
    }
    if (cause != 0) {
        ReportOutputFailure(cause, err);
        return ExitUsageOrIo;
    }
    return batch.AllValid() ? ExitAllValid : ExitSomeNotValid;
}

// The whole codes for the prefixes where codes would be checked.
int CompleteAll(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const CompletionResult result =
        CompleteCodes(options.Codes, {options.Json, options.Quiet, options.Compact}, in, out);
    switch (result.Outcome) {
    case CompletionOutcome::Done:
        return ExitAllValid;
    case CompletionOutcome::BadPrefix:
        err << UsageLine("--check-digit: " + result.Problem);
        break;
    case CompletionOutcome::InputFailed:
        err << ProgramName << ": cannot read standard input: " << std::strerror(result.Cause)
            << '\n';
        break;
    case CompletionOutcome::OutputFailed:
        ReportOutputFailure(result.Cause, err);
        break;
    }
    return ExitUsageOrIo;
}

} // namespace

int RunTamsuviCheck(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    Options options;
    if (const std::optional<int> status = ParseOptions(args, options, out, err)) {
        return *status;
    }
    if (const std::optional<int> status = ReadValues(options, err)) {
        return *status;
    }
    if (options.CheckDigit) {
        return CompleteAll(options, in, out, err);
    }
    BatchCheck batch(out, options.Json ? OutputFormat::Json : OutputFormat::Tsv, options.Quiet,
                     {options.Compact, options.AgeDay});
    if (options.Generating) {
        return Generate(options, batch, out, err);
    }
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
