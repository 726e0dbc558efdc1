#pragma once
// The real program started as a user starts it: its own executable, real arguments, the
// environment changed as a shell's env would change it.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct TEnvironmentChange {
    std::vector<std::string> Unset; // names
    std::vector<std::string> Set;   // "NAME=value"
};

class TProgramProcess {
public:
    TProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const TEnvironmentChange& environment = {});
    ~TProgramProcess(); // stops it when it still runs
    TProgramProcess(const TProgramProcess&) = delete;
    TProgramProcess& operator=(const TProgramProcess&) = delete;

    pid_t Pid() const { return FPid; }
    // Waits until it ends by itself: its wait status, or none when it still runs then.
    std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
    // What it wrote to its standard output and error; complete once it has ended.
    std::string Output();
    std::string Errors();

private:
    pid_t FPid = -1;
    std::optional<int> FStatus;
    std::string FDirectory; // holds the files its output goes to
};
