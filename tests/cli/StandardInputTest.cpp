#include "CliTestSupport.h"
#include "LineSplitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ios>
#include <streambuf>
#include <type_traits>

namespace {

// Hands out its text a few bytes at a time and tells only of those, as a pipe does.
class ChunkedInput : public std::streambuf {
public:
    // chunk must be at least 1: with 0 the offset would never advance and the end would never
    // come.
    ChunkedInput(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}

protected:
    // Called when the current chunk is used up. With the text "abcdefgh" and chunks of 3, it
    // exposes "abc", "def" and "gh", then reports the end. The pointers given to setg stay valid
    // because text_ is not changed afterwards.
    int_type underflow() override {
        if (offset_ == text_.size()) {
            return traits_type::eof();
        }
        char* begin = text_.data() + offset_;
        const std::size_t size = std::min(chunk_, text_.size() - offset_);
        offset_ += size;
        setg(begin, begin, begin + size);
        // to_int_type keeps a byte 0xFF apart from the end-of-file value; a plain conversion of a
        // signed char would give -1.
        return traits_type::to_int_type(*begin);
    }

private:
    std::string text_;
    std::size_t chunk_;
    // Where the part not yet handed out begins; equal to the size of text_ at the end.
    std::size_t offset_ = 0;
};

// Hands out its text once, then fails as a broken read does, errno telling why.
class FailingInput : public ChunkedInput {
public:
    // The chunk of 1 MiB is meant to cover the whole text. Anything beyond it would never be
    // delivered, since the second read fails.
    explicit FailingInput(std::string text) : ChunkedInput(std::move(text), 1 << 20) {}

protected:
    int_type underflow() override {
        if (handedOut_) {
            // Set before the throw, because the reported message is expected to carry the text for
            // EIO.
            errno = EIO;
            throw std::ios_base::failure("read error");
        }
        handedOut_ = true;
        return ChunkedInput::underflow();
    }

private:
    bool handedOut_ = false;
};

// Takes limit bytes, then refuses every write with cause as errno, as a closed pipe (EPIPE) or
// a full disk (ENOSPC) does.
class FailingOutput : public std::streambuf {
public:
    FailingOutput(std::size_t limit, int cause) : limit_(limit), cause_(cause) {}
    // Public so that a test can see how many bytes got through. It never exceeds limit_, which
    // keeps the subtraction in xsputn from wrapping round.
    std::size_t taken = 0;

protected:
    // Counts the bytes and discards them. With a limit of 100, two writes of 60 are accepted as 60
    // and 40; the short second count tells the stream of the failure, and errno is set only then.
    std::streamsize xsputn(const char*, std::streamsize size) override {
        const std::size_t accepted = std::min(limit_ - taken, static_cast<std::size_t>(size));
        taken += accepted;
        if (accepted < static_cast<std::size_t>(size)) {
            errno = cause_;
        }
        return static_cast<std::streamsize>(accepted);
    }
    // No put area is set up, so a character written singly comes here and is refused, even while
    // taken is below the limit.
    int_type overflow(int_type) override {
        errno = cause_;
        return traits_type::eof();
    }

private:
    std::size_t limit_;
    int cause_;
};

const std::string ManLine = ValidLine(Man1976, "03.05.1976", "Mees");
const std::string WomanLine = ValidLine(Woman1987, "05.11.1987", "Naine");

// args and input are given together, because whether standard input is read at all depends on the
// arguments.
struct InputCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string expected;
};

// Length is counted in characters after trimming: a byte-order mark before eleven digits makes
// twelve, and so does a no-break space between 37605 and 030299, hence the too-long verdicts. That
// last literal is split because a hex escape would otherwise swallow the digits after it.
const InputCase InputCases[] = {
    {"no code reads every line", {}, Man1976 + "\n" + Woman1987 + "\n", ManLine + WomanLine},
    {"last line without a newline", {}, Man1976 + "\n" + Woman1987, ManLine + WomanLine},
    {"Windows line ends", {}, Man1976 + "\r\n" + Woman1987 + "\r\n", ManLine + WomanLine},
    {"blanks and tabs around dropped", {}, " \t " + Man1976 + "\t \r\n", ManLine},
    {"empty and blank lines skipped", {}, "\n\n \t\r\n" + Man1976 + "\n\r\n\n", ManLine},
    {"a dash reads standard input in its place",
     {Woman1987, "-", "123"},
     Man1976 + "\n",
     WomanLine + ManLine + NotValidLine("123", "invalid", Verdicts::TooShort)},
    {"a second dash finds the input used up", {"-", "-"}, Man1976 + "\n", ManLine},
    {"codes given leave standard input unread", {Woman1987}, Man1976 + "\n", WomanLine},
    {"tab inside a line is part of the code", {}, "376\t05030299\n", TooLongLine("376\\t05030299")},
    {"byte-order mark opening the input dropped", {}, "\xEF\xBB\xBF" + Man1976 + "\n", ManLine},
    {"byte-order mark on a line of its own dropped",
     {},
     "\xEF\xBB\xBF\r\n" + Man1976 + "\n",
     ManLine},
    {"byte-order mark later is part of the code",
     {},
     Man1976 + "\n\xEF\xBB\xBF" + Woman1987 + "\n",
     ManLine + TooLongLine("\xEF\xBB\xBF" + Woman1987)},
    {"a second byte-order mark is part of the code",
     {},
     "\xEF\xBB\xBF\xEF\xBB\xBF" + Man1976 + "\n",
     TooLongLine("\xEF\xBB\xBF" + Man1976)},
    {"no-break spaces around dropped", {}, "\xC2\xA0" + Man1976 + "\xC2\xA0\xC2\xA0\r\n", ManLine},
    {"every Unicode space character around dropped",
     {},
     "\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xAF \xE2\x81\x9F\xE3\x80\x80" + Man1976 +
         "\xE3\x80\x80\xE2\x81\x9F\xE2\x80\xAF\t\xE2\x80\x85\xE1\x9A\x80\xC2\xA0\n",
     ManLine},
    {"no-break space inside a line is part of the code",
     {},
     "37605\xC2\xA0"
     "030299\n",
     TooLongLine("37605\xC2\xA0"
                 "030299")},
    {"blanks inside a line are part of the code",
     {},
     "376 0503 0299\n",
     TooLongLine("376 0503 0299")},
    {"zero-width and other non-space characters are kept",
     {},
     "\xE2\x80\x8B" + Man1976 + "\xE2\x80\x8C\n",
     TooLongLine("\xE2\x80\x8B" + Man1976 + "\xE2\x80\x8C")},
    {"a line of white space alone is empty", {}, "\xC2\xA0\xE3\x80\x80\n" + Man1976, ManLine},
};

TEST(StandardInput, ChecksEachLine) {
    for (const InputCase& c : InputCases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunCheck(c.args, c.input);
        EXPECT_EQ(result.Out, c.expected);
        EXPECT_EQ(result.Err, "");
    }
}

// Not a multiple of LineLimit, so the line also ends partway through a stretch of that length.
const std::string HugeDigits(3 * LineLimit + 5, '7');
const std::string HugeBlanks(2 * LineLimit, ' ');

// Needed for characters of several bytes, since the std::string constructor with a count repeats a
// single char.
std::string Repeated(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// No-break spaces (two bytes each) and ideographic spaces (three) past the limit.
const std::string HugeWideSpace =
    Repeated("\xC2\xA0", LineLimit) + Repeated("\xE3\x80\x80", LineLimit);

// A byte-order mark, lines that run over many reads, long runs of white space and a line past
// the limit.
const std::string MixedInput = "\xEF\xBB\xBF" + HugeBlanks + Man1976 + HugeBlanks + "\r\n" +
                               HugeDigits + "\n\n" + " " + Woman1987 + "\t\n" + "12" + HugeBlanks +
                               "3\n" + HugeWideSpace + Woman1987 + HugeWideSpace + "\n" + Man1976;

// The empty line gives no record. White space around a code does not count towards the limit, so
// those codes survive whole. In "12", blanks and "3", the cut falls within the blanks: only "12"
// is left to echo, yet the verdict is still too long.
const std::string MixedOutput = ManLine + TooLongLine(HugeDigits.substr(0, LineLimit)) + WomanLine +
                                TooLongLine("12") + WomanLine + ManLine;

TEST(StandardInput, CutsOnlyLinesPastTheLimit) {
    EXPECT_EQ(RunCheck({}, MixedInput).Out, MixedOutput);
}

TEST(StandardInput, GivesTheSameRecordsHoweverTheInputArrives) {
    // Chunks of 1 split every multi-byte character, the byte-order mark and the CR LF pair. The
    // sizes next to LineLimit put the read boundary just before and just after the place of the
    // cut.
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, LineLimit - 1, LineLimit + 1}) {
        SCOPED_TRACE("chunks of " + std::to_string(chunk));
        ChunkedInput buffer(MixedInput, chunk);
        std::istream in(&buffer);
        std::ostringstream out;
        const RunResult result = RunWithStreams({}, in, out);
        EXPECT_EQ(out.str(), MixedOutput);
        EXPECT_EQ(result.Exit, ExitSomeNotValid);
    }
}

// Megabytes of every kind of line, long ones across block boundaries among them.
std::string ManyMixedLines() {
    const std::string kinds[] = {Man1976 + "\n",
                                 " 37605030298\r\n",
                                 "3760503029a\n",
                                 "\xC2\xA0" + Woman1987 + "\n",
                                 "\n",
                                 "12\t\n",
                                 HugeDigits + "\n",
                                 "x\xFF\"\\\n",
                                 HugeBlanks + Man1976 + "\n",
                                 "123\n",
                                 Man1976 + "0\n",
                                 Woman1987 + "  \n",
                                 " 123\n"};
    std::string text = "\xEF\xBB\xBF";
    // A step that shares no factor with the number of kinds reaches each.
    static_assert(std::extent_v<decltype(kinds)> % 7 != 0);
    for (std::size_t i = 0; text.size() < std::size_t{6} * 1024 * 1024; ++i) {
        text += kinds[(i * 7) % std::size(kinds)];
    }
    return text;
}

// A stream that holds whole blocks ready has them checked on other cores; a stream that hands
// out a little at a time is checked on the reading thread. The records are the same.
TEST(StandardInput, BlocksCheckedOnOtherCoresGiveTheSameRecordsInOrder) {
    const std::string input = ManyMixedLines();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        SCOPED_TRACE(args.empty() ? "TSV" : "JSON");
        // Small chunks keep a whole block from being ready, which makes this the single-threaded
        // reference run.
        ChunkedInput buffer(input, 4096);
        std::istream trickle(&buffer);
        std::ostringstream inOrder;
        const RunResult alone = RunWithStreams(args, trickle, inOrder);
        const RunResult together = RunCheck(args, input);
        EXPECT_EQ(together.Exit, alone.Exit);
        // Compared inside EXPECT_TRUE so that a failure prints two sizes and not megabytes of
        // records.
        EXPECT_TRUE(together.Out == inOrder.str())
            << together.Out.size() << " bytes for " << inOrder.str().size();
    }
}

// A code that is not valid sets the exit status wherever it stands in an input of many blocks:
// the first line, a line inside a block checked on another core, the line that runs over into
// the second block, one inside a later block, and the last.
TEST(StandardInput, ExitStatusCountsEveryBlock) {
    const std::string line = Man1976 + "\n";
    std::string valid;
    while (valid.size() < std::size_t{4} * 1024 * 1024) {
        valid += line;
    }
    const std::size_t lines = valid.size() / line.size();
    const std::size_t overTheFirstBlock = std::size_t{1024} * 1024 / line.size();
    EXPECT_EQ(RunCheck({"-q"}, valid).Exit, ExitAllValid);
    for (const std::size_t at : {std::size_t{0}, std::size_t{1000}, overTheFirstBlock,
                                 overTheFirstBlock + 30000, lines / 2, lines - 1}) {
        SCOPED_TRACE(at);
        std::string input = valid;
        input.replace(at * line.size(), line.size() - 1, "37605030298");
        EXPECT_EQ(RunCheck({"-q"}, input).Exit, ExitSomeNotValid);
        if (at == 0) {
            EXPECT_EQ(RunCheck({}, input).Exit, ExitSomeNotValid);
        }
    }
}

TEST(StandardInput, CutsAnOverlongArgumentLikeALine) {
    // The leading blank is dropped before the cut; if it counted, one digit fewer would be echoed.
    EXPECT_EQ(RunCheck({" " + HugeDigits}).Out, TooLongLine(HugeDigits.substr(0, LineLimit)));
}

TEST(StandardInput, UnreadableInputGivesStatusTwo) {
    // The second code has no line feed when the read fails, so it may be incomplete and must give
    // no record. The first line was complete and is still written.
    FailingInput buffer(Man1976 + "\n" + Woman1987);
    std::istream in(&buffer);
    std::ostringstream out;
    const RunResult result = RunWithStreams({}, in, out);
    EXPECT_EQ(result.Exit, ExitUsageOrIo);
    EXPECT_EQ(result.Err, "tamsuvi-check: cannot read standard input: Input/output error\n");
    EXPECT_EQ(out.str(), ManLine);
}

// Many more than the blocks that the check threads hold at once.
std::string ManyLines() {
    // A valid code has eleven characters, so with the line feeds this makes 12,000,000 bytes.
    std::string lines;
    for (int i = 0; i < 1000000; ++i) {
        lines += Man1976 + "\n";
    }
    return lines;
}

TEST(StandardInput, ClosedOutputEndsTheRunQuietly) {
    const std::string lines = ManyLines();
    std::istringstream in(lines);
    // EPIPE means that the reader has gone away, so no message is expected, though the status
    // still tells of the failure.
    FailingOutput buffer(100, EPIPE);
    std::ostream out(&buffer);
    const RunResult result = RunWithStreams({}, in, out);
    EXPECT_EQ(result.Exit, ExitUsageOrIo);
    EXPECT_EQ(result.Err, "");
    // Exactly the limit: the write that crosses it is accepted in part.
    EXPECT_EQ(buffer.taken, 100U);
    EXPECT_LT(in.tellg(), static_cast<std::streamoff>(lines.size())) << "read on after the failure";
}

// --check-digit ends at a closed output and at a bad prefix as soon as it knows, without
// reading on to the end of an input that may never come.
TEST(StandardInput, CompletingPrefixesStopsReadingWhenTheRunEnds) {
    std::string prefixes;
    while (prefixes.size() < std::size_t{4} * 1024 * 1024) {
        prefixes += "3760503029\n";
    }
    {
        SCOPED_TRACE("closed output");
        std::istringstream in(prefixes);
        FailingOutput buffer(100, EPIPE);
        std::ostream out(&buffer);
        const RunResult result = RunWithStreams({"--check-digit"}, in, out);
        EXPECT_EQ(result.Exit, ExitUsageOrIo);
        EXPECT_EQ(result.Err, "");
        EXPECT_FALSE(in.eof()) << "read on after the failure";
    }
    {
        SCOPED_TRACE("bad prefix");
        std::istringstream in(prefixes + "123\n" + prefixes);
        std::ostringstream out;
        const RunResult result = RunWithStreams({"--check-digit"}, in, out);
        EXPECT_EQ(result.Exit, ExitUsageOrIo);
        std::string codes;
        for (std::size_t size = 0; size < prefixes.size(); size += 11) {
            codes += "37605030299\n";
        }
        EXPECT_TRUE(out.str() == codes) << out.str().size() << " bytes for " << codes.size();
        EXPECT_FALSE(in.eof()) << "read on after the bad prefix";
    }
}

// A line that opens with a byte-order mark inside the input is no first line: its mark stays,
// also where a block checked on another core begins with it.
TEST(StandardInput, MarkAfterTheFirstLineIsPartOfTheCode) {
    std::string input = Man1976 + "\n\xEF\xBB\xBF" + Man1976 + "\n";
    while (input.size() < std::size_t{3} * 1024 * 1024) {
        input += Man1976 + "\n";
    }
    const RunResult result = RunCheck({}, input);
    EXPECT_EQ(result.Exit, ExitSomeNotValid);
    const std::vector<std::string> records = SplitLines(result.Out);
    ASSERT_GE(records.size(), 2U);
    EXPECT_EQ(records[1] + "\n", TooLongLine("\xEF\xBB\xBF" + Man1976));
}

TEST(StandardInput, OtherFailedOutputIsReported) {
    std::istringstream in(ManyLines());
    // Differs from the closed pipe only in errno, which alone decides that a message is written.
    FailingOutput buffer(100, ENOSPC);
    std::ostream out(&buffer);
    const RunResult result = RunWithStreams({}, in, out);
    EXPECT_EQ(result.Exit, ExitUsageOrIo);
    EXPECT_EQ(result.Err, "tamsuvi-check: cannot write the output: No space left on device\n");
}

} // namespace
