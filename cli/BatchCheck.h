#pragma once
// One run of the tool over its codes: checks each code, writes its record and keeps what the
// exit status needs.

#include "CalendarDate.h"
#include "RecordWriter.h"

#include <atomic>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class LineSplitter;
struct LineJob;
template <typename Job> class CheckPool;

enum class ReadOutcome { Done, InputFailed, OutputFailed };

// What a run does beyond the check: each code compacted first (CompactCode.h), and the day on
// which records count ages, for JSON records only.
struct BatchExtras {
    bool Compact = false;
    std::optional<CalendarDate> AgeDay;
};

// The texts that a record being written may point into, one set per thread.
struct CheckScratch {
    std::string ErrorMessage;
    std::string Compacted;
};

class BatchCheck {
public:
    BatchCheck(std::ostream& out, OutputFormat format, bool quiet, BatchExtras extras = {});
    ~BatchCheck();
    BatchCheck(const BatchCheck&) = delete;
    BatchCheck& operator=(const BatchCheck&) = delete;

    // Checks one code already stripped of blanks; cut tells that it was longer than LineLimit
    // and only its start is left.
    void Check(std::string_view code, bool cut);

    // Checks a code given as an argument, stripped and cut as a line would be.
    void CheckArgument(std::string_view argument);

    // Checks every line of the stream. Each record is written before the input is waited for
    // again, so that a writer upstream sees its answers as it goes. Once whole blocks come
    // ready at once (a file, a full pipe), lines are checked on other cores and written by a
    // thread of their own as soon as they are checked, whatever the reading waits for.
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
    void StartPool();
    void HandOver(std::string_view block, LineSplitter& lines);
    std::unique_ptr<LineJob> SpareJob();
    void RunJob(LineJob& job) const;
    void WriteJob(const LineJob& job);
    bool WriteAllJobs();

    RecordWriter writer_;
    bool quiet_;
    BatchExtras extras_;
    bool allValid_ = true;
    int inputFailureCause_ = 0;
    CheckScratch scratch_;
    // Set by the delivering thread, read by the reading one while the pool runs.
    std::atomic<bool> outputFailed_ = false;
    bool poolTried_ = false;
    // Made at the first full block; last, so that its threads stop before the rest goes.
    std::unique_ptr<CheckPool<LineJob>> pool_;
};
