#include "BatchCheck.h"

#include "CheckPool.h"
#include "Checker.h"
#include "CompactCode.h"
#include "LineSplitter.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t ReadBlockSize = std::size_t{1024} * 1024;
constexpr std::size_t JobInputSize = std::size_t{256} * 1024;
constexpr std::size_t CodeLength = 11; // characters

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

int AgeOf(const TCheckResult& result, const BatchExtras& extras) {
    if (!result.IsValid || !extras.AgeDay) {
        return NoAge;
    }
    return AgeOn(BirthDateOf(result), *extras.AgeDay).value_or(NoAge);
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
            sink->Write({code, TRule::TooLong, {}, {}, {}, NoAge});
        }
        return false;
    }
    const TCheckAttempt attempt = TryCheckCode(code);
    if (sink != nullptr) {
        if (attempt.Converted && sink->Format().TakesChecked(code)) {
            sink->WriteChecked(code, attempt.Result);
        } else if (!attempt.Converted) {
            // Made in the scratch's memory, kept from one error to the next.
            scratch.ErrorMessage.clear();
            AppendInvalidIntegerMessage(scratch.ErrorMessage, attempt.BadPiece);
            scratch.ErrorMessage = WithDisplayFullStop(std::move(scratch.ErrorMessage));
            sink->Write({code, TRule::Conversion, scratch.ErrorMessage, {}, {}, NoAge});
        } else {
            const TCheckResult& result = attempt.Result;
            sink->Write(
                {code, result.Rule, {}, result.BirthDate, result.Sex, AgeOf(result, extras)});
        }
    }
    return attempt.Converted && attempt.Result.IsValid;
}

// The result that a code longer than a code gives.
constexpr TCheckResult TooLongResult{VerdictText(TRule::TooLong), false, TRule::TooLong, {}, {}};

// Checks a code that the sink's format TakesChecked and puts its record straight from the
// check's result; a conversion error, whose message is made, goes to general; true when the
// code is valid.
template <typename General>
bool CheckPlainInto(std::string_view code, RecordBlock& sink, General& general) {
    // Plain bytes are ASCII: each is a character.
    if (code.size() > CodeLength) {
        sink.WriteChecked(code, TooLongResult);
        return false;
    }
    const TCheckAttempt attempt = TryCheckCode(code);
    if (!attempt.Converted) {
        general(code, false);
        return false;
    }
    sink.WriteChecked(code, attempt.Result);
    return attempt.Result.IsValid;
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
        // A full block tells that more input is ready at once (a file, a full pipe): from then
        // on the lines are checked on other cores and written by a thread of their own.
        if (size == ReadBlockSize) {
            StartPool();
        }
        if (pool_ != nullptr) {
            HandOver(text, lines);
            if (outputFailed_) {
                break;
            }
            continue;
        }
        lines.Feed(text, check);
        // Records go out before a read that may wait, so that whoever feeds the lines sees
        // their answers; a file or a full pipe is read on with no pause.
        if (MayWaitForInput(in) && !writer_.Flush()) {
            break;
        }
        if (writer_.Failed()) {
            break;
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

void BatchCheck::StartPool() {
    if (pool_ != nullptr || poolTried_) {
        return;
    }
    poolTried_ = true;
    if (const std::size_t threads = CheckThreadsWorthUsing(); threads > 0) {
        try {
            pool_ = std::make_unique<CheckPool<LineJob>>(
                threads, [this](LineJob& job) { RunJob(job); },
                [this](LineJob& job) { WriteJob(job); });
        } catch (const std::system_error&) { // no threads to be had: checked here alone
        }
    }
}

// Hands the complete lines of block to the check threads, the line that it finishes and the
// start of the line that it leaves open staying with lines.
void BatchCheck::HandOver(std::string_view block, LineSplitter& lines) {
    const std::size_t first = block.find('\n');
    if (first == std::string_view::npos) {
        lines.Feed(block, [](std::string_view, bool) {}); // no newline: only gathered
        return;
    }
    const std::size_t last = block.rfind('\n');
    std::unique_ptr<LineJob> job = SpareJob();
    lines.Feed(block.substr(0, first + 1), [&job](std::string_view line, bool cut) {
        job->HasFirstLine = true;
        job->FirstLine.assign(line);
        job->FirstCut = cut;
    });
    std::string_view rest = block.substr(first + 1, last - first);
    for (;;) {
        // Whole lines of about JobInputSize bytes: the records of a job are held in memory.
        std::size_t size = std::min(rest.size(), JobInputSize);
        size = size == rest.size() ? size : rest.find('\n', size - 1) + 1;
        job->Lines.assign(rest.substr(0, size));
        rest.remove_prefix(size);
        pool_->Submit(std::move(job));
        if (rest.empty()) {
            break;
        }
        job = SpareJob();
    }
    lines.Feed(block.substr(last + 1), [](std::string_view, bool) {}); // no newline: kept
}

std::unique_ptr<LineJob> BatchCheck::SpareJob() {
    std::unique_ptr<LineJob> job = pool_->TakeSpare();
    if (job == nullptr) {
        return std::make_unique<LineJob>(writer_.Format());
    }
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
    const auto check = [this, &job, sink, &scratch](std::string_view code, bool cut) {
        const bool valid = CheckInto(code, cut, sink, extras_, scratch);
        job.AllValid = job.AllValid && valid;
    };
    if (sink == nullptr || extras_.Compact || !sink->Format().TakesChecked()) {
        lines.Feed(job.Lines, check);
        return;
    }
    // A line that no trimming or escaping changes, as almost every line is, goes from the block
    // to its check and its record; any other goes through the splitter alone. Most lines are
    // eleven characters, which is tried before the newline is looked for.
    const char* at = job.Lines.data();
    const char* const end = at + job.Lines.size();
    while (at != end) {
        const auto left = static_cast<std::size_t>(end - at);
        std::size_t size = CodeLength;
        if (left <= size || at[size] != '\n') {
            const void* newline = std::memchr(at, '\n', left);
            if (newline == nullptr) { // no line ends here: gathered, as the splitter does
                lines.Feed(std::string_view(at, left), check);
                return;
            }
            size = static_cast<std::size_t>(static_cast<const char*>(newline) - at);
        }
        const std::string_view line(at, size);
        at += size + 1;
        if (!line.empty() && line.front() != ' ' && line.back() != ' ' &&
            sink->Format().TakesChecked(line)) {
            job.AllValid = CheckPlainInto(line, *sink, check) && job.AllValid;
        } else {
            lines.Feed(std::string_view(line.data(), size + 1), check);
        }
    }
}

// On the delivering thread, alone with the writer and the exit status while the pool runs:
// the reading thread touches them only before the first job and once the jobs are drained.
void BatchCheck::WriteJob(const LineJob& job) {
    allValid_ = allValid_ && job.AllValid;
    if (!outputFailed_) {
        writer_.WriteBytes(job.Records.Bytes());
        outputFailed_ = writer_.Failed();
    }
}

// Waits until the records of every block handed over are written, in their order; false once
// a write failed.
bool BatchCheck::WriteAllJobs() {
    if (pool_ != nullptr) {
        pool_->Drain();
    }
    return !writer_.Failed();
}
