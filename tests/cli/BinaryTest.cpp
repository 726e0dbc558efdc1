#include "CliTestSupport.h"
#include "DescriptorWriting.h"
#include "LineSplitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
    long MaxResidentKb = 0;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Child {
    pid_t Pid = -1;
    int Input = -1; // the write end of its standard input
};

// Starts the program with its standard input a pipe, its output and errors going to out and err.
Child Start(std::vector<std::string> args, int out, int err) {
    int input[2];
    EXPECT_EQ(pipe2(input, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(TAMSUVI_CHECK_BINARY)};
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(input[0]);
    return {pid, input[1]};
}

ChildRun Wait(const Child& child) {
    int status = 0;
    rusage usage{};
    wait4(child.Pid, &status, 0, &usage);
    ChildRun run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.MaxResidentKb = usage.ru_maxrss;
    return run;
}

// Reads up to and with the next newline, giving up after ten seconds without one.
std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    pollfd ready{fd, POLLIN, 0};
    while (line.empty() || line.back() != '\n') {
        if (poll(&ready, 1, 10000) <= 0 || read(fd, &c, 1) != 1) {
            return line + "(no more within ten seconds)";
        }
        line += c;
    }
    return line;
}

// Everything the descriptor gives until its end.
std::string ReadAll(int fd) {
    std::string text;
    char block[65536];
    for (ssize_t got = 0; (got = read(fd, block, sizeof block)) > 0;) {
        text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

// Runs the program between two real pipes: feed writes into its input on a thread of its own
// while the output is read here, as a shell pipeline does.
ChildRun RunPiped(std::vector<std::string> args, const std::function<void(int)>& feed) {
    int output[2];
    EXPECT_EQ(pipe2(output, O_CLOEXEC), 0);
    const Child child = Start(std::move(args), output[1], STDERR_FILENO);
    close(output[1]);
    std::thread feeder([&feed, &child] {
        feed(child.Input);
        close(child.Input);
    });
    std::string out = ReadAll(output[0]);
    feeder.join();
    close(output[0]);
    ChildRun run = Wait(child);
    run.Out = std::move(out);
    return run;
}

// Codes of every kind, one a line: valid, broken rules, conversion errors, too long.
std::string MixedCodes(int lines) {
    const std::string kinds[] = {Man1976, "37605030298", "3760503029a", Woman1987,
                                 "123",   Man1976 + "0", "77605030299"};
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += kinds[static_cast<std::size_t>(i) % std::size(kinds)] + "\n";
    }
    return text;
}

// Writes text in pieces of 1 to 40 bytes with a short pause now and then, as a slow producer
// does; each piece is a write of its own.
void WriteInRandomPieces(int fd, std::string_view text, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> size(1, 40);
    std::uniform_int_distribution<int> pause(0, 15);
    while (!text.empty()) {
        const std::size_t piece = std::min(size(random), text.size());
        WriteAll(fd, text.substr(0, piece));
        text.remove_prefix(piece);
        if (const int micros = pause(random); micros < 3) {
            usleep(static_cast<useconds_t>(micros * 100));
        }
    }
}

// Empty when the records are the same, else where they part, in a line or two.
std::string Difference(const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return "";
    }
    const auto count = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
        expected.begin());
    const std::size_t line = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = line == std::string::npos ? 0 : line + 1;
    return std::to_string(count(actual)) + " records for " + std::to_string(count(expected)) +
           ", first apart in record " +
           std::to_string(std::count(expected.begin(),
                                     expected.begin() + static_cast<std::ptrdiff_t>(start), '\n') +
                          1) +
           ": \"" + actual.substr(start, 80) + "\"";
}

class BinaryTest : public testing::Test {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN); // the program may stop reading before the test stops writing
        dir_ = fs::temp_directory_path() /
               ("tamsuvi-check-test-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Path(const char* name) const { return dir_ / name; }

    // Runs the program with its standard input a pipe that feed writes into; the output goes
    // to files.
    ChildRun RunBinary(std::vector<std::string> args, const std::function<void(int)>& feed) {
        const int out = open(Path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = open(Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const Child child = Start(std::move(args), out, err);
        close(out);
        close(err);
        feed(child.Input);
        close(child.Input);
        ChildRun run = Wait(child);
        run.Out = ReadFile(Path("out"));
        run.Err = ReadFile(Path("err"));
        return run;
    }

private:
    fs::path dir_;
};

TEST_F(BinaryTest, ChecksCodesFromAPipe) {
    const ChildRun run =
        RunBinary({}, [](int fd) { WriteAll(fd, " " + Man1976 + "\r\n\n3760503029a\n"); });
    EXPECT_EQ(run.Exit, ExitSomeNotValid);
    EXPECT_EQ(run.Out,
              ValidLine(Man1976, "03.05.1976", "Mees") +
                  NotValidLine("3760503029a", "error", "'a' is not a valid integer value."));
    EXPECT_EQ(run.Err, "");
}

TEST_F(BinaryTest, AnswersEachLineBeforeTheNextArrives) {
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const Child child = Start({}, output[1], STDERR_FILENO);
    close(output[1]);
    WriteAll(child.Input, Man1976 + "\n");
    EXPECT_EQ(ReadLine(output[0]), ValidLine(Man1976, "03.05.1976", "Mees"));
    WriteAll(child.Input, "123\n");
    EXPECT_EQ(ReadLine(output[0]), NotValidLine("123", "invalid", Verdicts::TooShort));
    close(child.Input);
    EXPECT_EQ(Wait(child).Exit, ExitSomeNotValid);
    close(output[0]);
}

// The shape of input that made two threads write the same stream at once: records repeated
// or lost would show here as a difference from the records of the same text read whole.
TEST_F(BinaryTest, RecordsMatchTheInputHoweverItTrickles) {
    const std::string input = MixedCodes(3000);
    for (const char* const format : {"", "--json"}) {
        const std::vector<std::string> args =
            *format != 0 ? std::vector<std::string>{format} : std::vector<std::string>{};
        const std::string expected = RunCheck(args, input).Out;
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(format) + " seed " + std::to_string(seed));
            const ChildRun run =
                RunPiped(args, [&input, seed](int fd) { WriteInRandomPieces(fd, input, seed); });
            EXPECT_EQ(run.Exit, ExitSomeNotValid);
            ASSERT_EQ(Difference(expected, run.Out), "");
        }
    }
}

// One write per line, as a shell loop of echo makes them: 5000 lines give 5000 records in
// every run.
TEST_F(BinaryTest, GivesOneRecordPerLineInEveryRun) {
    const std::string line = Man1976 + "\n";
    for (int round = 1; round <= 50; ++round) {
        SCOPED_TRACE("run " + std::to_string(round));
        const ChildRun run = RunPiped({}, [&line](int fd) {
            for (int i = 0; i < 5000; ++i) {
                WriteAll(fd, line);
                if (i % 64 == 0) {
                    usleep(20);
                }
            }
        });
        EXPECT_EQ(run.Exit, ExitAllValid);
        ASSERT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 5000);
    }
}

// Records, the help and the version all go to a full disk; each is a failed write.
TEST_F(BinaryTest, FullDiskIsReported) {
    const std::vector<std::string> commands[] = {{Man1976}, {"--help"}, {"--version"}, {"-"}};
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front());
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(full, 0);
        const int err = open(Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const Child child = Start(args, full, err);
        close(full);
        close(err);
        WriteAll(child.Input, Woman1987 + "\n");
        close(child.Input);
        EXPECT_EQ(Wait(child).Exit, ExitUsageOrIo);
        EXPECT_EQ(ReadFile(Path("err")),
                  "tamsuvi-check: cannot write the output: No space left on device\n");
    }
}

TEST_F(BinaryTest, UnreadableInputSaysWhy) {
    const std::pair<const char*, const char*> inputs[] = {{"< /", "Is a directory"},
                                                          {"<&-", "Bad file descriptor"}};
    for (const auto& [input, reason] : inputs) {
        SCOPED_TRACE(input);
        const std::string command =
            std::string(TAMSUVI_CHECK_BINARY) + " " + input + " 2> " + Path("err").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), ExitUsageOrIo);
        EXPECT_EQ(ReadFile(Path("err")),
                  "tamsuvi-check: cannot read standard input: " + std::string(reason) + "\n");
    }
}

TEST_F(BinaryTest, BadOptionGivesStatusTwo) {
    const ChildRun run = RunBinary({"--bogus"}, [](int) {});
    EXPECT_EQ(run.Exit, ExitUsageOrIo);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("--help"), std::string::npos) << run.Err;
}

// As a script meets them: a mistyped option reads no input and checks nothing.
TEST_F(BinaryTest, MisshapenOptionsAreUsageErrors) {
    const std::vector<std::string> commands[] = {
        {"---json"}, {"--json=no"}, {"--generate", "--seed", "1"}, {"-5"}};
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front());
        const ChildRun run = RunBinary(args, [](int fd) { WriteAll(fd, Man1976 + "\n"); });
        EXPECT_EQ(run.Exit, ExitUsageOrIo);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
}

// A code with more dashes than the line limit, arriving in two writes: compacted, it is valid.
TEST_F(BinaryTest, CompactsALongLineFromAPipe) {
    const std::string dashes(LineLimit, '-');
    const ChildRun run = RunBinary({"--compact"}, [&dashes](int fd) {
        WriteAll(fd, "376" + dashes);
        usleep(20000);
        WriteAll(fd, dashes + "05030299\n");
    });
    EXPECT_EQ(run.Exit, ExitAllValid);
    EXPECT_EQ(run.Out, ValidLine(Man1976, "03.05.1976", "Mees"));
}

// Prefixes fed one at a time are answered one at a time; a bad one ends the run with status 2.
TEST_F(BinaryTest, CompletesEachPrefixBeforeTheNextArrives) {
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const int err = open(Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const Child child = Start({"--check-digit"}, output[1], err);
    close(output[1]);
    close(err);
    WriteAll(child.Input, "3760503029\n");
    EXPECT_EQ(ReadLine(output[0]), "37605030299\n");
    WriteAll(child.Input, "4871105123\n");
    EXPECT_EQ(ReadLine(output[0]), "48711051234\n");
    WriteAll(child.Input, "48711051\n");
    close(child.Input);
    EXPECT_EQ(ReadLine(output[0]), "(no more within ten seconds)");
    EXPECT_EQ(Wait(child).Exit, ExitUsageOrIo);
    close(output[0]);
    EXPECT_EQ(ReadFile(Path("err")), "tamsuvi-check: --check-digit: '48711051' has 8 characters, "
                                     "not the ten digits before a check digit (see tamsuvi-check "
                                     "--help)\n");
}

// Memory must not follow the input: a huge single line and many lines both leave the program
// near the size it has for one short line.
TEST_F(BinaryTest, MemoryStaysFlat) {
    const long base = RunBinary({}, [](int fd) { WriteAll(fd, Man1976 + "\n"); }).MaxResidentKb;
    const std::string block(1 << 20, '7');
    const ChildRun hugeLine = RunBinary({}, [&block](int fd) {
        for (int i = 0; i < 128; ++i) {
            WriteAll(fd, block);
        }
    });
    EXPECT_EQ(hugeLine.Out, TooLongLine(block.substr(0, LineLimit)));
    std::string lines;
    for (int i = 0; i < 1 << 16; ++i) {
        lines += Man1976 + "\n";
    }
    const ChildRun manyLines = RunBinary({"-q"}, [&lines](int fd) {
        for (int i = 0; i < 32; ++i) {
            WriteAll(fd, lines);
        }
    });
    EXPECT_EQ(manyLines.Exit, ExitAllValid);
    constexpr long Slack = 32 * 1024;
    EXPECT_LT(hugeLine.MaxResidentKb, base + Slack);
    EXPECT_LT(manyLines.MaxResidentKb, base + Slack);
}

TEST_F(BinaryTest, ClosedOutputPipeEndsItQuietly) {
    {
        std::ofstream codes(Path("codes"));
        for (int i = 0; i < 200000; ++i) {
            codes << Man1976 << '\n';
        }
    }
    // The program's own status is kept before head's; head closes the pipe after one line.
    const std::string command =
        R"(sh -c '{ "$0" < "$1" 2> "$2"; echo $? > "$3"; } | head -n 1 > "$4"' )" +
        std::string(TAMSUVI_CHECK_BINARY) + " " + Path("codes").string() + " " +
        Path("err").string() + " " + Path("status").string() + " " + Path("out").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(Path("out")), ValidLine(Man1976, "03.05.1976", "Mees"));
    EXPECT_EQ(ReadFile(Path("err")), "");
    EXPECT_EQ(ReadFile(Path("status")), "2\n");
}

} // namespace
