// The system calls' common part: the test seams, which every backend shares.

#include "SysApi.h"

#include "Backend.h"
#include "TestDriver.h"

#include <string_view>

namespace {

TShellObserver* InnermostShellObserver = nullptr;
TCommandLineOverride* InnermostCommandLine = nullptr;

std::optional<std::string> Copy(const char* text) {
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}

const std::vector<std::string>& OwnCommandLine() {
    static const std::vector<std::string> arguments = ui::backend::ProcessCommandLine();
    return arguments;
}

} // namespace

TShellObserver::TShellObserver() : FOuter(InnermostShellObserver) {
    InnermostShellObserver = this;
}

TShellObserver::~TShellObserver() {
    InnermostShellObserver = FOuter;
}

TCommandLineOverride::TCommandLineOverride(std::vector<std::string> Arguments)
    : FArguments(std::move(Arguments)), FOuter(InnermostCommandLine) {
    InnermostCommandLine = this;
}

TCommandLineOverride::~TCommandLineOverride() {
    InnermostCommandLine = FOuter;
}

namespace ui::sys {

HINSTANCE ShellExecuteA(HWND hwnd, const char* lpOperation, const char* lpFile,
                        const char* lpParameters, const char* lpDirectory, int nShowCmd) {
    // Success as Windows counts it (above 32); callers do not examine it.
    const auto done = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(42));
    if (InnermostShellObserver != nullptr) {
        InnermostShellObserver->Record({hwnd, Copy(lpOperation), Copy(lpFile), Copy(lpParameters),
                                        Copy(lpDirectory), nShowCmd});
        return done;
    }
    const std::string_view verb = lpOperation != nullptr ? lpOperation : "open";
    if (lpFile != nullptr && verb == "open")
        ui::backend::OpenWithDesktop(hwnd, lpOperation, lpFile, lpParameters, lpDirectory,
                                     nShowCmd);
    return done;
}

int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, unsigned uType) {
    return ui::backend::ShowMessageBox(hWnd, lpText != nullptr ? lpText : "",
                                       lpCaption != nullptr ? lpCaption : "Error", uType);
}

int ParamCount() {
    if (InnermostCommandLine != nullptr)
        return static_cast<int>(InnermostCommandLine->Arguments().size());
    return static_cast<int>(OwnCommandLine().size()) - 1;
}

std::string ParamStr(int Index) {
    if (Index < 0)
        return {};
    if (Index == 0)
        return OwnCommandLine().empty() ? std::string() : OwnCommandLine().front();
    if (InnermostCommandLine != nullptr) {
        const auto& arguments = InnermostCommandLine->Arguments();
        return Index <= static_cast<int>(arguments.size()) ? arguments[Index - 1] : std::string();
    }
    const auto& arguments = OwnCommandLine();
    return Index < static_cast<int>(arguments.size()) ? arguments[Index] : std::string();
}

} // namespace ui::sys
