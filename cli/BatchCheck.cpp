#include "BatchCheck.h"

#include "Checker.h"
#include "CodeText.h"
#include "CompactCode.h"
#include "LineSplitter.h"
#include "SysUtils.h"

#include <cerrno>
#include <istream>
#include <memory>

namespace {

constexpr std::size_t ReadBlockSize = std::size_t{1024} * 1024;
constexpr char FullStop = '.';

// The checker reads 11 characters; the desktop program can hold no more. Longer text is refused
// here instead of cut, since checking only its start could call a wrong code valid.
bool IsTooLong(std::string_view code, bool cut) {
    // Up to 11 bytes can only be up to 11 characters, so most codes skip the count.
    return cut || (code.size() > CodeText::Positions && CharacterCount(code) > CodeText::Positions);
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

} // namespace

std::string WithDisplayFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > FullStop) {
        message += FullStop;
    }
    return message;
}

BatchCheck::BatchCheck(std::ostream& out, OutputFormat format, bool quiet, BatchExtras extras)
    : writer_(out, format), quiet_(quiet), ages_(format == OutputFormat::Json), extras_(extras) {}

void BatchCheck::Check(std::string_view code, bool cut) {
    if (extras_.Compact) {
        code = CompactCode(code, compacted_);
    }
    if (IsTooLong(code, cut)) {
        allValid_ = false;
        if (!quiet_) {
            writer_.Write({code, TRule::TooLong, {}, {}, {}, {}});
        }
        return;
    }
    const TCheckAttempt attempt = TryCheckCode(code);
    allValid_ = allValid_ && attempt.Converted && attempt.Result.IsValid;
    if (quiet_) {
        return;
    }
    if (!attempt.Converted) {
        errorMessage_ = WithDisplayFullStop(InvalidIntegerMessage(attempt.BadPiece));
        writer_.Write({code, TRule::Conversion, errorMessage_, {}, {}, {}});
        return;
    }
    const TCheckResult& result = attempt.Result;
    std::optional<int> age;
    if (result.IsValid && ages_) {
        age = AgeOn(DateOfBirthDateText(result.BirthDate), extras_.AgeDay);
    }
    writer_.Write({code, result.Rule, {}, result.BirthDate, result.Sex, age});
}

void BatchCheck::CheckArgument(std::string_view argument) {
    const std::string_view code = TrimBlanks(argument);
    if (code.size() > LineLimit) {
        Check(CutToLineLimit(code), true);
    } else {
        Check(code, false);
    }
}

ReadOutcome BatchCheck::CheckLines(std::istream& in) {
    const auto block = std::make_unique_for_overwrite<char[]>(ReadBlockSize); // filled before use
    LineSplitter lines;
    const auto check = [this](std::string_view code, bool cut) { Check(code, cut); };
    while (const std::size_t size = ReadBlock(in, block.get(), inputFailureCause_)) {
        lines.Feed(std::string_view(block.get(), size), check);
        // Records go out before a read that may wait, so that whoever feeds the lines sees
        // their answers; a file or a full pipe is read on with no pause.
        if (MayWaitForInput(in) && !writer_.Flush()) {
            return ReadOutcome::OutputFailed;
        }
        if (writer_.Failed()) {
            return ReadOutcome::OutputFailed;
        }
    }
    if (inputFailureCause_ != 0) {
        return ReadOutcome::InputFailed;
    }
    lines.Finish(check);
    return ReadOutcome::Done;
}

bool BatchCheck::Finish() {
    return writer_.Flush();
}
