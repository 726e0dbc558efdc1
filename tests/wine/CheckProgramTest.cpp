#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records go out as bytes: a line ends with LF on Windows too, as on every other system, so
// that a script reads the same bytes everywhere.
const std::string ManLine = ValidLine(Man1976, "03.05.1976", "Mees");
const std::string WomanLine = ValidLine(Woman1987, "05.11.1987", "Naine");

class CheckProgram : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tamsuvi-check-program-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    const fs::path& Dir() const { return dir_; }

    // Runs the copy of the program beside this test through the command interpreter, as a
    // batch file would; arguments are given as the interpreter reads them.
    ProgramRun Run(const std::string& arguments, const std::string& input = "") {
        std::ofstream(dir_ / "in", std::ios::binary) << input;
        const std::string command = "tamsuvi-check.exe " + arguments + " < \"" +
                                    (dir_ / "in").string() + "\" > \"" + (dir_ / "out").string() +
                                    "\" 2> \"" + (dir_ / "err").string() + "\"";
        const int status = std::system(command.c_str());
        return {status, ReadFile(dir_ / "out"), ReadFile(dir_ / "err")};
    }

    // As Run, with the arguments as wide text and no input.
    ProgramRun RunWide(const std::wstring& arguments) {
        const std::wstring command = L"tamsuvi-check.exe " + arguments + L" > \"" +
                                     (dir_ / "out").wstring() + L"\" 2> \"" +
                                     (dir_ / "err").wstring() + L"\"";
        const int status = _wsystem(command.c_str());
        return {status, ReadFile(dir_ / "out"), ReadFile(dir_ / "err")};
    }

private:
    fs::path dir_;
};

TEST_F(CheckProgram, WritesOneRecordPerArgumentAndTellsByItsStatus) {
    const ProgramRun run = Run(Man1976 + " 3760503029a");
    EXPECT_EQ(run.Exit, ExitSomeNotValid);
    EXPECT_EQ(run.Out, (ValidLine(Man1976, "03.05.1976", "Mees") +
                        NotValidLine("3760503029a", "error", "'a' is not a valid integer value.")));
    EXPECT_EQ(run.Err, "");
}

TEST_F(CheckProgram, ReadsWindowsLinesFromStandardInput) {
    const ProgramRun run = Run("", Man1976 + "\r\n" + Woman1987 + "\r\n");
    EXPECT_EQ(run.Exit, ExitAllValid);
    EXPECT_EQ(run.Out, (ValidLine(Man1976, "03.05.1976", "Mees") +
                        ValidLine(Woman1987, "05.11.1987", "Naine")));
}

TEST_F(CheckProgram, KeepsTheVerdictsInUtf8) {
    const ProgramRun run = Run("3760503029");
    EXPECT_EQ(run.Exit, ExitSomeNotValid);
    EXPECT_EQ(run.Out, (NotValidLine("3760503029", "invalid", Verdicts::TooShort)));
    EXPECT_NE(run.Out.find("l\xC3\xBChike"), std::string::npos) << run.Out;
}

// The interpreter gets the command as wide text, so a letter outside the ANSI code page
// reaches the program whole, and the program names it in UTF-8.
TEST_F(CheckProgram, TakesItsArgumentsAsUnicode) {
    const ProgramRun run = RunWide(L"3760503\u0436299");
    EXPECT_EQ(run.Exit, ExitSomeNotValid);
    EXPECT_EQ(run.Out, (NotValidLine("3760503\xD0\xB6"
                                     "299",
                                     "error", "'\xD0\xB6' is not a valid integer value.")));
}

// The C runtime's text mode ends input at byte 0x1A and would report the lines after it as
// never there; standard input is read as bytes.
TEST_F(CheckProgram, ReadsOnPastByte1A) {
    const ProgramRun run = Run("", Man1976 + "\n\x1A\n" + Woman1987 + "\n");
    EXPECT_EQ(run.Exit, ExitSomeNotValid);
    EXPECT_EQ(run.Out, ManLine + NotValidLine("\\x1A", "invalid", Verdicts::TooShort) + WomanLine);
}

TEST_F(CheckProgram, DropsAByteOrderMarkAndUnicodeSpaces) {
    const ProgramRun run =
        Run("", "\xEF\xBB\xBF\xC2\xA0" + Man1976 + "\xE3\x80\x80\r\n" + Woman1987 + "\r\n");
    EXPECT_EQ(run.Exit, ExitAllValid);
    EXPECT_EQ(run.Out, ManLine + WomanLine);
}

TEST_F(CheckProgram, SlashQuestionMarkShowsTheHelp) {
    const ProgramRun run = Run("/?");
    EXPECT_EQ(run.Exit, ExitAllValid);
    EXPECT_NE(run.Out.find("Usage: tamsuvi-check [OPTIONS] [CODE...]"), std::string::npos)
        << run.Out;
}

// The reader of a pipe stops after one line and closes it: the program ends with status 2 and
// no message, as it does on a closed pipe elsewhere.
TEST_F(CheckProgram, ClosedOutputPipeEndsItQuietly) {
    std::string codes;
    for (int i = 0; i < 200000; ++i) {
        codes += Man1976 + "\n";
    }
    std::ofstream(Dir() / "in", std::ios::binary) << codes;
    const std::string command = "tamsuvi-check.exe < \"" + (Dir() / "in").string() + "\" 2> \"" +
                                (Dir() / "err").string() + "\"";
    FILE* pipe = _popen(command.c_str(), "rb");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    const int status = _pclose(pipe);
    EXPECT_EQ(line, ManLine);
    EXPECT_EQ(ReadFile(Dir() / "err"), "");
    EXPECT_EQ(status, ExitUsageOrIo);
}

// The console belongs to the shell that started the program too; whatever way the program
// ends, the console's code page is what it was before.
TEST_F(CheckProgram, GivesTheConsoleItsCodePageBack) {
    // Started with its streams in files, the test may have no console of its own to share.
    if (!SetConsoleOutputCP(850)) {
        FreeConsole();
        AllocConsole();
    }
    ASSERT_TRUE(SetConsoleOutputCP(850));
    for (const char* arguments : {"37605030299", "--bogus", "--help", "123"}) {
        SCOPED_TRACE(arguments);
        Run(arguments);
        EXPECT_EQ(GetConsoleOutputCP(), 850U);
    }
}

TEST_F(CheckProgram, BadOptionGivesStatusTwo) {
    const ProgramRun run = Run("--bogus");
    EXPECT_EQ(run.Exit, ExitUsageOrIo);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("--help"), std::string::npos) << run.Err;
}

// Messages end in LF, as records do: a usage error, a bad value and a bad prefix.
TEST_F(CheckProgram, MessagesEndInLineFeedAlone) {
    for (const char* arguments : {"---json", "--generate 1 --seed x", "--check-digit 123"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.Exit, ExitUsageOrIo);
        ASSERT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Err.back(), '\n');
        EXPECT_EQ(run.Err.find('\r'), std::string::npos) << run.Err;
    }
}

TEST_F(CheckProgram, CompletesPrefixes) {
    const ProgramRun run = Run("--check-digit 3760503029 -", "4871105123\r\n");
    EXPECT_EQ(run.Exit, ExitAllValid);
    EXPECT_EQ(run.Out, "37605030299\n48711051234\n");
    EXPECT_EQ(run.Err, "");
}

// Starts the program with standard input the handle given (inheritable, or none at all), and
// its standard error in a file; the standard error's text.
std::string ErrorsWithInput(const fs::path& dir, HANDLE input) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE err = CreateFileW((dir / "err").wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = err;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring command = L"tamsuvi-check.exe";
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, static_cast<DWORD>(ExitUsageOrIo));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(err);
    return ReadFile(dir / "err");
}

// The same reasons as on Linux, not the runtime's "Invalid argument" for both.
TEST_F(CheckProgram, UnreadableInputSaysWhy) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE directory =
        CreateFileW(Dir().wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(directory, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ErrorsWithInput(Dir(), directory),
              "tamsuvi-check: cannot read standard input: Is a directory\n");
    CloseHandle(directory);
    EXPECT_EQ(ErrorsWithInput(Dir(), nullptr),
              "tamsuvi-check: cannot read standard input: Bad file descriptor\n");
}

// The codes of a seed are those of every other platform. Line ends are compared without a CR,
// which a text-mode output adds.
TEST_F(CheckProgram, GeneratesTheCodesOfASeedAsOnLinux) {
    const ProgramRun run = Run("--generate 4 --seed 7");
    EXPECT_EQ(run.Exit, ExitAllValid);
    std::string out = run.Out;
    std::erase(out, '\r');
    EXPECT_EQ(out, "58303120119\n40711274420\n28308235444\n31102210048\n");
    EXPECT_EQ(run.Err, "");
}

TEST_F(CheckProgram, GivesAgesAndTakesCompactCodes) {
    const ProgramRun run = Run("--json --on 2026-05-03 --compact \"376 0503-02.99\"");
    EXPECT_EQ(run.Exit, ExitAllValid);
    EXPECT_NE(run.Out.find(R"({"code":"37605030299","status":"valid")"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find(R"("age":50})"), std::string::npos) << run.Out;
}

TEST_F(CheckProgram, BadGenerateValueGivesStatusTwo) {
    const ProgramRun run = Run("--generate 1001 --born 2000-01-01 --sex m");
    EXPECT_EQ(run.Exit, ExitUsageOrIo);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("only 1000 different codes"), std::string::npos) << run.Err;
}

} // namespace
