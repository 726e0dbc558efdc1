// The test seams that every backend shares: each observer puts its own hook in the
// application's place and gives the one it found back when it goes, so that they nest.

#include "TestDriver.h"

#include <utility>

namespace {

// Keeps a null pointer apart from an empty string, and owns the text, since the caller's buffer
// may be gone when a test reads the record.
std::optional<std::string> Copy(const char* text) {
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}

} // namespace

TMessageBoxAnswer::TMessageBoxAnswer(int ButtonId) : FState(std::make_shared<TState>()) {
    TestDriver::Start();
    // Set before the state is handed over; Action keeps its default, Click. The driver fills in
    // the same shared state that the getters read.
    FState->ButtonId = ButtonId;
    TestDriver::AnswerNextBox(FState);
}

TMessageBoxAnswer::TMessageBoxAnswer(TBoxAction Action) : FState(std::make_shared<TState>()) {
    TestDriver::Start();
    FState->Action = Action;
    TestDriver::AnswerNextBox(FState);
}

TMessageBoxAnswer::~TMessageBoxAnswer() = default;

bool TMessageBoxAnswer::StayedOpen() const {
    return FState->StayedOpen;
}

bool TMessageBoxAnswer::Answered() const {
    return FState->Answered;
}

const TMessageBoxSeen& TMessageBoxAnswer::Seen() const {
    return FState->Seen;
}

// The outer hook is moved out before the new one takes its place. The lambda holds `this`, so
// nested observers must go in reverse order of their making.
TShellObserver::TShellObserver() : FOuter(std::move(Application->Hooks.ShellExecute)) {
    Application->Hooks.ShellExecute = [this](ui::sys::HWND owner, const char* verb,
                                             const char* file, const char* parameters,
                                             const char* directory, int show) {
        Record({owner, Copy(verb), Copy(file), Copy(parameters), Copy(directory), show});
    };
}

TShellObserver::~TShellObserver() {
    Application->Hooks.ShellExecute = std::move(FOuter);
}

TCommandLineOverride::TCommandLineOverride(std::vector<std::string> Arguments)
    : FArguments(std::move(Arguments)), FOuter(std::move(Application->Hooks.CommandLine)) {
    // Returns a copy at each call, so a caller cannot change the stored arguments.
    Application->Hooks.CommandLine = [this] { return FArguments; };
}

TCommandLineOverride::~TCommandLineOverride() {
    Application->Hooks.CommandLine = std::move(FOuter);
}
