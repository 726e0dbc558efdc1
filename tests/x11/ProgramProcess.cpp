/*
 * Runs a program as a child process with its output and errors going to two files in a fresh
 * temporary folder, so that it never blocks on a full pipe. The wait status is stored once the
 * child has been reaped, and the destructor goes by it to decide whether there is still a process
 * to kill. The files can be read until the object is destroyed.
 */
#include "ProgramProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Drops the names to unset and also those about to be set, so a new value replaces the old one:
// with DISPLAY=:64999 in Set, an inherited DISPLAY=:0 is left out. Two entries of one name would
// leave it open which one the program reads.
std::vector<std::string> ChangedEnvironment(const TEnvironmentChange& change) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool dropped = false;
        for (const std::string& unset : change.Unset)
            dropped = dropped || unset == name;
        for (const std::string& set : change.Set)
            dropped = dropped || set.substr(0, set.find('=')) == name;
        if (!dropped)
            result.push_back(variable);
    }
    result.insert(result.end(), change.Set.begin(), change.Set.end());
    return result;
}

// The pointers borrow the strings' buffers, so the vector must outlive them unchanged. The closing
// null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TProgramProcess::TProgramProcess(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const TEnvironmentChange& environment) {
    // mkdtemp overwrites the six X's in place, which is why the pattern is a modifiable string.
    std::string pattern = "/tmp/tamsuvi-process-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder for the program's output");
    FDirectory = pattern;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard input is at its end from the start, so a read cannot wait for the terminal.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (FDirectory + "/out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (FDirectory + "/err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // By convention the first entry is the program itself; the real arguments follow.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = ChangedEnvironment(environment);
    const std::vector<char*> argvPointers = Pointers(argv);
    const std::vector<char*> envpPointers = Pointers(envp);
    // Returns an error number instead of setting errno. The path is used as given, without a
    // search through PATH.
    const int failed = posix_spawn(&FPid, program.c_str(), &files, nullptr, argvPointers.data(),
                                   envpPointers.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0)
        throw std::runtime_error("cannot start " + program);
}

TProgramProcess::~TProgramProcess() {
    // A reaped process ID may already belong to another process, so the kill is only for a child
    // not yet waited for. The wait after it leaves no zombie.
    if (!FStatus) {
        kill(FPid, SIGKILL);
        int status = 0;
        waitpid(FPid, &status, 0);
    }
    std::remove((FDirectory + "/out").c_str());
    std::remove((FDirectory + "/err").c_str());
    // rmdir removes only an empty folder, so the files go first.
    rmdir(FDirectory.c_str());
}

std::optional<int> TProgramProcess::WaitForEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!FStatus) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs. It comes before the deadline
        // check, so a timeout of 0 still looks once. A stored status skips the loop, as a child
        // can be reaped only once.
        if (waitpid(FPid, &status, WNOHANG) == FPid)
            FStatus = status;
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return FStatus;
}

std::string TProgramProcess::Output() {
    return FileText(FDirectory + "/out");
}

std::string TProgramProcess::Errors() {
    return FileText(FDirectory + "/err");
}
