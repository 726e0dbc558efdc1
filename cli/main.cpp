#include "DescriptorBuffer.h"
#include "TamsuviCheck.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace {

// The arguments as UTF-8, like the rest of the program's text. Windows hands main() its
// arguments in the ANSI code page, which cannot hold every code a user may pass, so they are
// read again from the wide command line.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}

// The console's output code page as it was before the program set UTF-8; 0 without a console.
UINT savedCodePage = 0;

void GiveCodePageBack() {
    if (savedCodePage != 0) {
        SetConsoleOutputCP(savedCodePage);
    }
}

// Ctrl+C, Ctrl+Break and closing the console end the process without returning from main.
BOOL WINAPI OnConsoleEnd(DWORD) {
    GiveCodePageBack();
    return FALSE; // and let the default handler end the process
}

// The records are UTF-8, also on a console; the console is shared with the shell that started
// the program, so its code page is given back however the program ends.
class Utf8Console {
public:
    Utf8Console() {
        savedCodePage = GetConsoleOutputCP();
        if (savedCodePage != 0) {
            SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~Utf8Console() { GiveCodePageBack(); }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
};

} // namespace
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef SIGPIPE // Windows has no such signal: a write to a closed pipe fails there anyway.
    // A closed output pipe then shows as a failed write, which ends the run quietly.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    const Utf8Console console;
    // Messages end in LF as records do, not in the CR LF of the runtime's text mode.
    _setmode(_fileno(stderr), _O_BINARY);
    const std::vector<std::string> owned = Utf8Arguments();
    const std::vector<std::string_view> args(owned.begin(), owned.end());
#else
    const std::vector<std::string_view> args(argv + 1, argv + argc);
#endif
    // Standard input and output each have a buffer of their own on this one thread.
    DescriptorBuffer input(0);
    DescriptorBuffer output(1);
    std::istream in(&input);
    std::ostream out(&output);
    try {
        return RunTamsuviCheck(args, in, out, std::cerr);
    } catch (const std::exception& error) { // out of memory, say: still a clean end
        std::cerr << "tamsuvi-check: " << error.what() << '\n';
        return ExitUsageOrIo;
    }
}
