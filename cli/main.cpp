#include "TamsuviCheck.h"

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
#ifdef SIGPIPE // Windows has no such signal: a write to a closed pipe fails there anyway.
    // A closed output pipe then shows as a failed write, which ends the run quietly.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Unsynchronised streams read and write the descriptors directly in large pieces.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return RunTamsuviCheck(args, std::cin, std::cout, std::cerr);
}
