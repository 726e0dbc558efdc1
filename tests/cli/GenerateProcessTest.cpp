// Generating through real process starts and real pipes, as a shell pipeline runs it.
#include "CliTestSupport.h"
#include "CodeGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GenerateProcess : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tamsuvi-generate-test-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    // Runs script under sh with $0 the program and $1 this test's folder: the exit status of
    // sh, which is that of the pipeline's last command.
    int Shell(const std::string& script) const {
        const std::string command =
            "sh -c '" + script + "' " + TAMSUVI_CHECK_BINARY + " " + dir_.string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path dir_;
};

TEST_F(GenerateProcess, EveryGeneratedCodePassesTheChecker) {
    // Each side's status is kept: the generator's in a file, the checker's as the pipeline's.
    EXPECT_EQ(Shell(R"({ "$0" --generate 100000 --seed 7; echo $? > "$1/status"; } | "$0" -q)"),
              ExitAllValid);
    EXPECT_EQ(ReadFile(Path("status")), "0\n");
}

// Many blocks of codes, made on several cores, come out in the seed's own order, the last block
// short; the same as one thread drawing them one by one.
TEST_F(GenerateProcess, WritesTheSeedsOrderWhateverTheCores) {
    constexpr std::uint64_t Count = 100003;
    CodeGenerator generator({{1990, 1, 1}, {1993, 12, 31}, SexChoice::Any}, 11);
    std::string expected;
    std::array<char, GeneratedCodeLength> code{};
    for (std::uint64_t i = 0; i < Count; ++i) {
        generator.Next(code.data());
        expected.append(code.data(), code.size()).push_back('\n');
    }
    ASSERT_EQ(Shell(R"("$0" --generate 100003 --seed 11 --born-from 1990-01-01 )"
                    R"(--born-to 1993-12-31 > "$1/out")"),
              ExitAllValid);
    EXPECT_TRUE(ReadFile(Path("out")) == expected);
}

// A hundred million codes take half a minute: the run must end at the closed pipe, long before
// timeout stops it (status 124).
TEST_F(GenerateProcess, ClosedPipeEndsItQuietly) {
    ASSERT_EQ(
        Shell(R"({ timeout 20 "$0" --generate 100000000 2> "$1/err"; echo $? > "$1/status"; })"
              R"( | head -n 1 > "$1/out")"),
        0);
    const std::string out = ReadFile(Path("out"));
    ASSERT_EQ(out.size(), 12U) << out;
    EXPECT_TRUE(CheckCode(out.substr(0, 11)).IsValid) << out;
    EXPECT_EQ(ReadFile(Path("err")), "");
    EXPECT_EQ(ReadFile(Path("status")), "2\n");
}

TEST_F(GenerateProcess, FullDiskIsReported) {
    for (const char* format : {"", "--json"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Shell(std::string(R"("$0" --generate 100000 )") + format +
                        R"( > /dev/full 2> "$1/err")"),
                  ExitUsageOrIo);
        EXPECT_EQ(ReadFile(Path("err")),
                  "tamsuvi-check: cannot write the output: No space left on device\n");
    }
}

TEST_F(GenerateProcess, BadValueWritesNothing) {
    EXPECT_EQ(Shell(R"("$0" --generate 5 --born 2023-02-29 > "$1/out" 2> "$1/err")"),
              ExitUsageOrIo);
    EXPECT_EQ(ReadFile(Path("out")), "");
    EXPECT_EQ(ReadFile(Path("err")), "tamsuvi-check: --born: there is no such day as 2023-02-29\n");
}

} // namespace
