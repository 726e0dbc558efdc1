// The program as a script meets it with large inputs: a batch sent through a socket or a large
// pipe gets all its answers while the input stays open, and the exit status counts every block
// of a large file, however the blocks are spread over threads.
#include "CliTestSupport.h"
#include "DescriptorWriting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A second gives no record on a loaded machine only when the program holds its answers back;
// this long, a hang fails the test instead of stopping it.
constexpr int PatienceMs = 30000;

// Starts the program with standard input and output on in and out; standard error stays.
// Either may be -1 with path set: that file is opened there instead.
pid_t Start(const std::vector<std::string>& args, int in, int out, const char* inputPath = "") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) {
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath, O_RDONLY, 0);
    }
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<std::string> owned{TAMSUVI_CHECK_BINARY};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : owned) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads from fd onto text until it holds records lines, the end of the output comes, or
// nothing comes for PatienceMs.
void ReadRecords(int fd, std::string& text, std::size_t records) {
    char block[65536];
    auto have = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    pollfd ready{fd, POLLIN, 0};
    while (have < records && poll(&ready, 1, PatienceMs) > 0) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got <= 0) {
            return;
        }
        text.append(block, static_cast<std::size_t>(got));
        have += static_cast<std::size_t>(std::count(block, block + got, '\n'));
    }
}

// Lines of twelve bytes, each a code of every kind in turn, count of them.
std::string Batch(std::size_t count) {
    const std::string kinds[] = {Man1976 + "\n",  "37605030298\n", Woman1987 + "\n",
                                 "3760503029a\n", "77605030299\n", "376050302 9\n"};
    std::string text;
    text.reserve(count * 12);
    for (std::size_t i = 0; i < count; ++i) {
        text += kinds[i % std::size(kinds)];
    }
    return text;
}

constexpr std::size_t MiB = std::size_t{1} << 20;

// Exactly a megabyte, the size of one read, then exactly six more.
const std::string OneBlock = "\n\n\n\n" + Batch((MiB - 4) / 12);
const std::string SixBlocks = Batch(6 * MiB / 12);

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct Transport {
    const char* Name;
    // Makes the two ends of the program's input: [0] its, [1] the test's.
    bool (*Make)(int (&ends)[2]);
};

bool LargePipe(int (&ends)[2]) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0 || fcntl(fds[1], F_SETPIPE_SZ, static_cast<int>(MiB)) < 0) {
        return false;
    }
    ends[0] = fds[0];
    ends[1] = fds[1];
    return true;
}

bool SocketPair(int (&ends)[2]) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return false;
    }
    // Room for whole blocks at once, as far as the system allows.
    const int room = static_cast<int>(4 * MiB);
    setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    return true;
}

void PrintTo(const Transport& transport, std::ostream* out) {
    *out << transport.Name;
}

class AnswersTest : public testing::TestWithParam<Transport> {};

// A script sends a batch and waits for its answers before it sends more or closes its end:
// every complete line is answered while the input stays open, one block or many.
TEST_P(AnswersTest, EveryLineSentIsAnsweredWhileTheInputStaysOpen) {
    signal(SIGPIPE, SIG_IGN);
    int input[2];
    ASSERT_TRUE(GetParam().Make(input));
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    // The first batch waits whole in the input before the program starts, so that its first
    // read takes one full block.
    const bool prefilled = std::string_view(GetParam().Name) == "large_pipe";
    if (prefilled) {
        WriteAll(input[1], OneBlock);
    }
    const pid_t pid = Start({}, input[0], output[1]);
    close(input[0]);
    close(output[1]);
    if (prefilled) {
        const std::string expected = RunCheck({}, OneBlock).Out;
        std::string out;
        ReadRecords(output[0], out, LineCount(expected));
        EXPECT_EQ(LineCount(out), LineCount(expected)) << "answers to one block, input open";
        ASSERT_TRUE(out == expected) << out.size() << " bytes";
    }
    const std::string expected = RunCheck({}, SixBlocks).Out;
    std::thread sender([&input] { WriteAll(input[1], SixBlocks); });
    std::string out;
    ReadRecords(output[0], out, LineCount(expected));
    sender.join();
    const std::size_t answered = LineCount(out);
    close(input[1]);
    ReadRecords(output[0], out, SIZE_MAX);
    close(output[0]);
    EXPECT_EQ(answered, LineCount(expected)) << "answers to six blocks, input open";
    EXPECT_TRUE(out == expected) << out.size() << " bytes";
    EXPECT_EQ(ExitStatus(pid), ExitSomeNotValid);
}

INSTANTIATE_TEST_SUITE_P(Transports, AnswersTest,
                         testing::Values(Transport{"large_pipe", LargePipe},
                                         Transport{"socketpair", SocketPair}),
                         [](const testing::TestParamInfo<Transport>& transport) {
                             return std::string(transport.param.Name);
                         });

// The peak memory of a run over a file, in kilobytes, on two cores as CI has them: then one
// thread checks beside the reading and the writing ones, and the blocks between them must wait
// for it rather than pile up.
long PeakKilobytesOnTwoCores(const fs::path& input) {
    cpu_set_t all;
    CPU_ZERO(&all);
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof two, &two); // the program started now inherits it
    const pid_t pid = Start({}, -1, -1, input.c_str());
    sched_setaffinity(0, sizeof all, &all);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    EXPECT_TRUE(WIFEXITED(status));
    return usage.ru_maxrss;
}

// However large the file, the blocks held at once stay few: the memory of 64 MB of codes is
// that of 4 MB.
TEST(LargeFile, MemoryStaysFlat) {
    const fs::path path =
        fs::temp_directory_path() / ("tamsuvi-check-memory-" + std::to_string(getpid()) + ".txt");
    const std::string block = Batch(4 * MiB / 12);
    std::ofstream(path, std::ios::binary) << block;
    const long base = PeakKilobytesOnTwoCores(path);
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 16; ++i) {
            out << block;
        }
    }
    const long large = PeakKilobytesOnTwoCores(path);
    fs::remove(path);
    EXPECT_LT(large, base + 24 * 1024) << "kilobytes for 4 MB: " << base;
}

// A large file is read in full blocks, checked on other cores a part at a time: one code not
// valid anywhere in it makes the status 1, as the records say, with or without them.
TEST(LargeFile, ExitStatusCountsEveryBlock) {
    const std::size_t lines = 4 * MiB / 12;
    // Line 87381 runs over the first block's end: the line the second block finishes.
    const std::size_t places[] = {0, 1, 1000, 87381, 87382, lines / 2, lines - 1};
    const fs::path path =
        fs::temp_directory_path() / ("tamsuvi-check-large-" + std::to_string(getpid()) + ".txt");
    const std::string valid = Man1976 + "\n";
    for (const char* const quiet : {"-q", ""}) {
        for (std::size_t place = 0; place <= std::size(places); ++place) {
            const bool allValid = place == std::size(places);
            SCOPED_TRACE(allValid ? std::string("all valid")
                                  : "not valid at line " + std::to_string(places[place]));
            std::string text;
            text.reserve(lines * valid.size());
            for (std::size_t i = 0; i < lines; ++i) {
                text += !allValid && i == places[place] ? "37605030298\n" : valid;
            }
            std::ofstream(path, std::ios::binary) << text;
            const std::vector<std::string> args =
                *quiet != 0 ? std::vector<std::string>{quiet} : std::vector<std::string>{};
            EXPECT_EQ(ExitStatus(Start(args, -1, -1, path.c_str())),
                      allValid ? ExitAllValid : ExitSomeNotValid);
        }
    }
    fs::remove(path);
}

} // namespace
