// The system calls' common part: the application's hooks (TApplication::Hooks) take a call
// where a test has set one, whichever backend runs.

#include "SysApi.h"

#include "Backend.h"

#include <string_view>

namespace {

const std::vector<std::string>& OwnCommandLine() {
    // The process's command line is fetched once, at first use, and kept until the program ends.
    static const std::vector<std::string> arguments = ui::backend::ProcessCommandLine();
    return arguments;
}

} // namespace

namespace ui::sys {

HINSTANCE ShellExecuteA(HWND hwnd, const char* lpOperation, const char* lpFile,
                        const char* lpParameters, const char* lpDirectory, int nShowCmd) {
    // Success as Windows counts it (above 32); callers do not examine it.
    const auto done = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(42));
    // The hook comes before the checks below, so it also sees null arguments and verbs other than
    // "open".
    if (const auto& observe = Application->Hooks.ShellExecute) {
        observe(hwnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd);
        return done;
    }
    // A null operation counts as "open". Other verbs and a null file open nothing, yet still
    // return 42. The comparison is case-sensitive.
    const std::string_view verb = lpOperation != nullptr ? lpOperation : "open";
    if (lpFile != nullptr && verb == "open")
        ui::backend::OpenWithDesktop(hwnd, lpOperation, lpFile, lpParameters, lpDirectory,
                                     nShowCmd);
    return done;
}

int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, unsigned uType) {
    const ui::TMessageBoxLook look = ui::MessageBoxLook(uType);
    return ui::MessageBoxAnswer(
        look, ui::backend::ShowMessageBox(hWnd, lpText != nullptr ? lpText : "",
                                          lpCaption != nullptr ? lpCaption : "Error", look));
}

int ParamCount() {
    // The hook's list leaves out the program's name, so its size is the count; the process's own
    // list starts with the name, hence the minus one below.
    if (const auto& given = Application->Hooks.CommandLine)
        return static_cast<int>(given().size());
    return static_cast<int>(OwnCommandLine().size()) - 1;
}

std::string ParamStr(int Index) {
    if (Index < 0)
        return {};
    // The program's name comes from the process even when the hook is set.
    if (Index == 0)
        return OwnCommandLine().empty() ? std::string() : OwnCommandLine().front();
    if (const auto& given = Application->Hooks.CommandLine) {
        const std::vector<std::string> arguments = given();
        // Argument 1 is element 0 of the hook's list, so an Index equal to the size is still
        // valid.
        return Index <= static_cast<int>(arguments.size()) ? arguments[Index - 1] : std::string();
    }
    const auto& arguments = OwnCommandLine();
    // Here element 0 is the program, so Index is used unshifted and must stay below the size.
    return Index < static_cast<int>(arguments.size()) ? arguments[Index] : std::string();
}

} // namespace ui::sys
