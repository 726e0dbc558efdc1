#include "BatchCheck.h"

#include "CheckPool.h"
#include "Checker.h"
#include "CompactCode.h"
#include "LineSplitter.h"

#include <cerrno>
#include <istream>
#include <memory>
#include <system_error>

namespace {

constexpr std::size_t ReadBlockSize = std::size_t{1024} * 1024;
constexpr std::size_t JobInputSize = std::size_t{256} * 1024;

// The checker reads 11 characters; the desktop program can hold no more. Longer text is refused
// here instead of cut, since checking only its start could call a wrong code valid.
bool IsTooLong(std::string_view code, bool cut) {
    return cut || IsLongerThanCode(code);
}

// Waits for input, then takes what the stream holds ready, up to a block, or a full block from
// a stream that cannot tell how much it holds. Zero at the end of input or on a failed read,
// which leaves the stream bad and cause set from errno.
std::size_t ReadBlock(std::istream& in, char* block, int& cause) {
    errno = 0;
    if (std::istream::traits_type::eq_int_type(in.peek(), std::istream::traits_type::eof())) {
        // Read at once, before anything else can set errno again.
        cause = in.bad() ? (errno != 0 ? errno : EIO) : 0;
        return 0;
    }
    std::size_t size = 0;
    while (size < ReadBlockSize) {
        const std::streamsize got =
            in.readsome(block + size, static_cast<std::streamsize>(ReadBlockSize - size));
        if (got <= 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    if (size == 0) {
        in.read(block, static_cast<std::streamsize>(ReadBlockSize));
        size = static_cast<std::size_t>(in.gcount());
    }
    return size;
}

// True when the next read may have to wait, as it does on a pipe that a slow writer fills.
bool MayWaitForInput(std::istream& in) {
    return in.rdbuf()->in_avail() <= 0;
}

std::optional<int> AgeOf(const TCheckResult& result, const BatchExtras& extras) {
    if (!result.IsValid || !extras.AgeDay) {
        return std::nullopt;
    }
    return AgeOn(DateOfBirthDateText(result.BirthDate), *extras.AgeDay);
}

// Checks one code already stripped and puts its record to sink, or nowhere for a null sink;
// true when the code is valid. scratch holds the texts of the record.
template <typename Sink>
bool CheckInto(std::string_view code, bool cut, Sink* sink, const BatchExtras& extras,
               CheckScratch& scratch) {
    if (extras.Compact) {
        code = CompactCode(code, scratch.Compacted);
    }
    if (IsTooLong(code, cut)) {
        if (sink != nullptr) {
            sink->Write({code, TRule::TooLong, {}, {}, {}, {}});
        }
        return false;
    }
    const TCheckAttempt attempt = TryCheckCode(code);
    if (sink != nullptr) {
        if (!attempt.Converted) {
            scratch.ErrorMessage = WithDisplayFullStop(InvalidIntegerMessage(attempt.BadPiece));
            sink->Write({code, TRule::Conversion, scratch.ErrorMessage, {}, {}, {}});
        } else {
            const TCheckResult& result = attempt.Result;
            sink->Write(
                {code, result.Rule, {}, result.BirthDate, result.Sex, AgeOf(result, extras)});
        }
    }
    return attempt.Converted && attempt.Result.IsValid;
}

} // namespace

// A block of complete lines for a check thread, after the line that the reading thread
// finished with the block's first newline.
struct LineJob {
    explicit LineJob(const RecordFormat& format) : Records(format) {}

    // Ready for another block, with the memory of this one.
    void Reset() {
        HasFirstLine = false;
        FirstCut = false;
        FirstLine.clear();
        Lines.clear();
        Records.Clear();
        AllValid = true;
    }

    bool HasFirstLine = false;
    bool FirstCut = false;
    std::string FirstLine;
    std::string Lines; // each line ends with a newline
    RecordBlock Records;
    bool AllValid = true;
};

BatchCheck::BatchCheck(std::ostream& out, OutputFormat format, bool quiet, BatchExtras extras)
    : writer_(out, format), quiet_(quiet), extras_(extras) {}

BatchCheck::~BatchCheck() = default;

void BatchCheck::Check(std::string_view code, bool cut) {
    const bool valid = CheckInto(code, cut, quiet_ ? nullptr : &writer_, extras_, scratch_);
    allValid_ = allValid_ && valid;
}

void BatchCheck::CheckArgument(std::string_view argument) {
    std::string compacted; // apart from the scratch that Check compacts into
    std::string_view code = TrimBlanks(argument);
    if (extras_.Compact && code.size() > LineLimit) {
        code = CompactCode(code, compacted);
    }
    if (code.size() > LineLimit) {
        Check(CutToLineLimit(code), true);
    } else {
        Check(code, false);
    }
}

ReadOutcome BatchCheck::CheckLines(std::istream& in) {
    const auto block = std::make_unique_for_overwrite<char[]>(ReadBlockSize); // filled before use
    LineSplitter lines(true, extras_.Compact);
    const auto check = [this](std::string_view code, bool cut) { Check(code, cut); };
    while (const std::size_t size = ReadBlock(in, block.get(), inputFailureCause_)) {
        const std::string_view text(block.get(), size);
        // A full block tells that more input is ready at once (a file, a full pipe).
        if (size == ReadBlockSize && HandOver(text, lines)) {
            if (writer_.Failed()) {
                return ReadOutcome::OutputFailed;
            }
            continue;
        }
        if (!WriteAllJobs()) {
            return ReadOutcome::OutputFailed;
        }
        lines.Feed(text, check);
        // Records go out before a read that may wait, so that whoever feeds the lines sees
        // their answers; a file or a full pipe is read on with no pause.
        if (MayWaitForInput(in) && !writer_.Flush()) {
            return ReadOutcome::OutputFailed;
        }
        if (writer_.Failed()) {
            return ReadOutcome::OutputFailed;
        }
    }
    if (!WriteAllJobs()) {
        return ReadOutcome::OutputFailed;
    }
    if (inputFailureCause_ != 0) {
        return ReadOutcome::InputFailed;
    }
    lines.Finish(check);
    return ReadOutcome::Done;
}

bool BatchCheck::Finish() {
    return WriteAllJobs() && writer_.Flush();
}

// Hands the complete lines of block to the check threads, the line that it finishes and the
// start of the line that it leaves open staying with lines. False when there is nothing to
// hand over or no thread to take it: then the caller checks the block itself.
bool BatchCheck::HandOver(std::string_view block, LineSplitter& lines) {
    const std::size_t first = block.find('\n');
    const std::size_t last = block.rfind('\n');
    if (first == std::string_view::npos || first == last) {
        return false;
    }
    if (pool_ == nullptr && !poolTried_) {
        poolTried_ = true;
        if (const std::size_t threads = CheckThreadsWorthUsing(); threads > 0) {
            try {
                pool_ = std::make_unique<CheckPool<LineJob>>(threads,
                                                             [this](LineJob& job) { RunJob(job); });
            } catch (const std::system_error&) { // no threads to be had: checked here alone
            }
        }
    }
    if (pool_ == nullptr) {
        return false;
    }
    std::string_view rest = block.substr(first + 1, last - first);
    bool firstJob = true;
    while (!rest.empty()) {
        std::unique_ptr<LineJob> job = SpareJob();
        if (firstJob) {
            lines.Feed(block.substr(0, first + 1), [&job](std::string_view line, bool cut) {
                job->HasFirstLine = true;
                job->FirstLine.assign(line);
                job->FirstCut = cut;
            });
            firstJob = false;
        }
        // Whole lines of about JobInputSize bytes: the records of a job are held in memory.
        std::size_t size = std::min(rest.size(), JobInputSize);
        size = size == rest.size() ? size : rest.find('\n', size - 1) + 1;
        job->Lines.assign(rest.substr(0, size));
        rest.remove_prefix(size);
        while (pool_->Full() && !writer_.Failed()) {
            WriteJob(pool_->TakeOldest());
        }
        pool_->Submit(std::move(job));
    }
    lines.Feed(block.substr(last + 1), [](std::string_view, bool) {}); // no newline: kept
    return true;
}

std::unique_ptr<LineJob> BatchCheck::SpareJob() {
    if (spareJobs_.empty()) {
        return std::make_unique<LineJob>(writer_.Format());
    }
    std::unique_ptr<LineJob> job = std::move(spareJobs_.back());
    spareJobs_.pop_back();
    job->Reset();
    return job;
}

// On a check thread: touches nothing but the job and what no thread changes.
void BatchCheck::RunJob(LineJob& job) const {
    RecordBlock* sink = quiet_ ? nullptr : &job.Records;
    CheckScratch scratch;
    if (job.HasFirstLine) {
        job.AllValid = CheckInto(job.FirstLine, job.FirstCut, sink, extras_, scratch);
    }
    LineSplitter lines(false, extras_.Compact);
    lines.Feed(job.Lines, [this, &job, sink, &scratch](std::string_view code, bool cut) {
        const bool valid = CheckInto(code, cut, sink, extras_, scratch);
        job.AllValid = job.AllValid && valid;
    });
}

void BatchCheck::WriteJob(std::unique_ptr<LineJob> job) {
    allValid_ = allValid_ && job->AllValid;
    writer_.WriteBytes(job->Records.Bytes());
    spareJobs_.push_back(std::move(job));
}

// Writes the records of every block handed over, in their order; false once a write failed.
bool BatchCheck::WriteAllJobs() {
    while (pool_ != nullptr && !pool_->Empty() && !writer_.Failed()) {
        WriteJob(pool_->TakeOldest());
    }
    return !writer_.Failed();
}
