/*
 * Runs the command-line tool inside the test process and builds the output expected of it.
 * RunCheck passes arguments and input text through RunWithStreams to RunTamsuviCheck and returns
 * the exit status and both outputs as strings. The line builders spell out the tab-separated
 * record of code, status, message, birth date and sex.
 */
#pragma once

#include "BatchCheck.h"
#include "Checker.h"
#include "TamsuviCheck.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

struct RunResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

inline void PrintTo(const RunResult& result, std::ostream* out) {
    *out << "exit " << result.Exit << ", out \"" << result.Out << "\", err \"" << result.Err
         << "\"";
}

// A line feed ends a line and is dropped, so "a\nb\n" gives two lines and an empty text none.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Leaves Out empty, because the output goes to the caller's stream; RunCheck fills it in
// afterwards.
inline RunResult RunWithStreams(const std::vector<std::string>& args, std::istream& in,
                                std::ostream& out) {
    // The views point into args, which must therefore outlive the run.
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream err;
    RunResult result;
    result.Exit = RunTamsuviCheck(views, in, out, err);
    result.Err = err.str();
    return result;
}

inline RunResult RunCheck(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    RunResult result = RunWithStreams(args, in, out);
    result.Out = out.str();
    return result;
}

// The first ten characters followed by the digit they call for.
inline std::string WithCheckDigit(std::string_view firstTen) {
    return std::string(firstTen) + static_cast<char>('0' + ComputeCheckDigit(firstTen));
}

// 03.05.1976, Mees
inline const std::string Man1976 = WithCheckDigit("3760503029");
// 05.11.1987, Naine
inline const std::string Woman1987 = WithCheckDigit("4871105123");

inline std::string ValidLine(const std::string& code, std::string_view date, std::string_view sex) {
    return code + "\tvalid\tIsikukood korrektne.\t" + std::string(date) + "\t" + std::string(sex) +
           "\n";
}

// The date and sex are empty but keep their tabs, so the record still has five fields.
inline std::string NotValidLine(const std::string& echo, std::string_view status,
                                std::string_view message) {
    return echo + "\t" + std::string(status) + "\t" + std::string(message) + "\t\t\n";
}

inline std::string TooLongLine(const std::string& echo) {
    return NotValidLine(echo, "invalid", Verdicts::TooLong);
}
