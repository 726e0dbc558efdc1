#pragma once
// One run of the tool over its codes: checks each code, writes its record and keeps what the
// exit status needs.

#include "CalendarDate.h"
#include "RecordWriter.h"

#include <iosfwd>
#include <string>
#include <string_view>

// A conversion error's message as the default error display shows it: a full stop is added
// when the message is not empty and its last byte is above the full stop's code (46).
std::string WithDisplayFullStop(std::string message);

enum class ReadOutcome { Done, InputFailed, OutputFailed };

// What a run does beyond the check: each code compacted first (CompactCode.h), and the day on
// which the ages of JSON records count.
struct BatchExtras {
    bool Compact = false;
    CalendarDate AgeDay;
};

class BatchCheck {
public:
    BatchCheck(std::ostream& out, OutputFormat format, bool quiet, BatchExtras extras = {});

    // Checks one code already stripped of blanks; cut tells that it was longer than LineLimit
    // and only its start is left.
    void Check(std::string_view code, bool cut);

    // Checks a code given as an argument, stripped and cut as a line would be.
    void CheckArgument(std::string_view argument);

    // Checks every line of the stream; records are written whenever the input has nothing
    // more ready, so that a slow writer upstream sees its answers as it goes.
    ReadOutcome CheckLines(std::istream& in);

    // Writes what is left; false when the output has failed.
    bool Finish();

    // The errno of the output's failed write, 0 while none has.
    int OutputFailureCause() const noexcept { return writer_.FailureCause(); }

    // The errno of the input's failed read, 0 while none has.
    int InputFailureCause() const noexcept { return inputFailureCause_; }

    bool OutputFailed() const noexcept { return writer_.Failed(); }

    bool AllValid() const noexcept { return allValid_; }

private:
    RecordWriter writer_;
    bool quiet_;
    bool ages_; // only JSON records have them
    BatchExtras extras_;
    std::string compacted_;
    bool allValid_ = true;
    int inputFailureCause_ = 0;
    std::string errorMessage_;
};
