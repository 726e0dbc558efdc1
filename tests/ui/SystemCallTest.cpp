/*
 * Drives the shell, command line and message box calls, then the start and end of a whole program,
 * with nobody at the screen. In the first tests a scoped object is made before the call, takes or
 * answers it, and is then asked what it saw; observers and overrides nest, and the innermost
 * counts. The display tests, left out on Windows, run the separate DISPLAY_PROBE through a shell,
 * read its output to the end and compare text and exit status.
 */
#include "SysApi.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

using namespace ui::sys;

namespace {

TEST(ShellExecute, ObserverRecordsTheCallInsteadOfOpening) {
    auto form = MakeTestForm();
    TShellObserver observer;
    const HINSTANCE result =
        ShellExecuteA(form->Handle(), "open", "https://example.ee/?visitor=Tam suvi õ", nullptr,
                      nullptr, SW_SHOWMAXIMIZED);
    // ShellExecute reports success as a value above 32 dressed as a handle, so it is compared as a
    // number.
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(result), 32u);
    ASSERT_EQ(observer.Calls().size(), 1u);
    const TShellCall& call = observer.Calls().front();
    EXPECT_EQ(call.Owner, form->Handle());
    EXPECT_EQ(call.Verb, "open");
    EXPECT_EQ(call.File, "https://example.ee/?visitor=Tam suvi õ");
    // A null argument is recorded as no value, which stays distinct from the empty string that the
    // next test passes.
    EXPECT_EQ(call.Parameters, std::nullopt);
    EXPECT_EQ(call.Directory, std::nullopt);
    EXPECT_EQ(call.ShowCommand, SW_SHOWMAXIMIZED);
    // Asking for the handle makes the form's window but does not show it.
    EXPECT_FALSE(TestDriver::IsShown(form.get()));
}

TEST(ShellExecute, InnermostObserverRecordsAndEndsWithItsScope) {
    TShellObserver outer;
    {
        TShellObserver inner;
        ShellExecuteA(nullptr, "open", "mailto:a@b.ee", nullptr, nullptr, SW_SHOWNORMAL);
        EXPECT_EQ(inner.Calls().size(), 1u);
    }
    // The inner observer alone took the call; it is not passed on outward.
    EXPECT_TRUE(outer.Calls().empty());
    ShellExecuteA(nullptr, "open", "mailto:c@d.ee", "", "", SW_SHOWNORMAL);
    ASSERT_EQ(outer.Calls().size(), 1u);
    EXPECT_EQ(outer.Calls().front().Parameters, "");
}

TEST(CommandLine, OverrideGivesTheArgumentsForItsScope) {
    // Taken before the override, so the check at the end holds however the test itself was
    // started.
    const int ownCount = ParamCount();
    {
        TCommandLineOverride arguments({"web", "37605030299"});
        EXPECT_EQ(ParamCount(), 2);
        EXPECT_EQ(ParamStr(1), "web");
        EXPECT_EQ(ParamStr(2), "37605030299");
        // An index past the last argument gives an empty string, not a failure.
        EXPECT_EQ(ParamStr(3), "");
        {
            // An empty list hides the outer arguments too: index 1 is now empty, not "web".
            TCommandLineOverride none({});
            EXPECT_EQ(ParamCount(), 0);
            EXPECT_EQ(ParamStr(1), "");
        }
        EXPECT_EQ(ParamStr(1), "web");
    }
    EXPECT_EQ(ParamCount(), ownCount);
    EXPECT_NE(ParamStr(0).find("ui_tests"), std::string::npos);
}

TEST(MessageBox, AsksYesOrNoInWindowsOrderWithYesTheDefault) {
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        // Must exist before the call, which does not return until the box is answered.
        TMessageBoxAnswer reply(answer);
        const int result = MessageBoxA(nullptr, "Kas soovid külastada programmi kodulehte?", "WEB",
                                       MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(result, answer);
        ASSERT_TRUE(reply.Answered());
        EXPECT_EQ(reply.Seen().Caption, "WEB");
        EXPECT_EQ(reply.Seen().Text, "Kas soovid külastada programmi kodulehte?");
        EXPECT_EQ(reply.Seen().Icon, MB_ICONQUESTION);
        EXPECT_EQ(reply.Seen().Buttons, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(reply.Seen().DefaultButton, IDYES);
        EXPECT_FALSE(reply.Seen().OwnedByWindow);
        // MB_APPLMODAL is zero, so a type that names no modality asks for this one, even without
        // an owner.
        EXPECT_TRUE(reply.Seen().ApplicationModal);
    }
}

// Enter answers the default button, Escape and the close box only a box of one button; a
// box of two stays open until a button answers it.
struct TBoxKeyCase {
    const char* Name;
    unsigned Type;
    TBoxAction Action;
    // What the call returns in the end; in the rows that stay open, IDNO does not come from the
    // key itself.
    int Answer;
    bool StaysOpen;
};
const TBoxKeyCase BoxKeyCases[] = {
    {"Enter on Yes and No answers Yes", MB_YESNO | MB_ICONQUESTION, TBoxAction::Enter, IDYES,
     false},
    {"Escape on Yes and No does nothing", MB_YESNO | MB_ICONQUESTION, TBoxAction::Escape, IDNO,
     true},
    {"the close box on Yes and No does nothing", MB_YESNO | MB_ICONQUESTION, TBoxAction::Close,
     IDNO, true},
    {"Enter on OK answers OK", MB_OK | MB_ICONERROR, TBoxAction::Enter, IDOK, false},
    {"Escape on OK answers OK", MB_OK | MB_ICONERROR, TBoxAction::Escape, IDOK, false},
    {"the close box on OK answers OK", MB_OK | MB_ICONERROR, TBoxAction::Close, IDOK, false},
};

TEST(MessageBox, KeysAndTheCloseBoxAnswerAsOnWindows) {
    for (const TBoxKeyCase& c : BoxKeyCases) {
        SCOPED_TRACE(c.Name);
        TMessageBoxAnswer reply(c.Action);
        EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", c.Type), c.Answer);
        ASSERT_TRUE(reply.Answered());
        // Tells an ignored Escape from one that answered No, since both return IDNO.
        EXPECT_EQ(reply.StayedOpen(), c.StaysOpen);
    }
}

#ifndef _WIN32 // the X display, and the probe run through a POSIX shell
TEST(Display, MissingDisplayGivesOneClearLineAndStatusOne) {
    // The test's main sets QT_QPA_PLATFORM and a child inherits it, so it is removed here with
    // both displays. Standard error is joined to standard output, the only stream popen reads.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " DISPLAY_PROBE " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    // A wait status, not the exit code: WEXITSTATUS means something only once WIFEXITED holds.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output,
              "ui_display_probe: cannot open a display: DISPLAY is not set; run it in a desktop "
              "session or set DISPLAY to a running X server\n");
}

TEST(Program, MessageLoopEndsWhenTheMainFormsCloseCompletes) {
    // If the loop never ends, timeout stops the probe after 20 seconds with a status other than 0,
    // so the test fails instead of hanging.
    const std::string command =
        "QT_QPA_PLATFORM=offscreen timeout 20 " DISPLAY_PROBE " run 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 256> buffer{};
    std::string output;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "close query\nloop ended\n");
}

TEST(Display, UnreachableXServerIsNamed) {
    // Here DISPLAY is set but must name a display where no server runs, a different failure from
    // DISPLAY being unset.
    const std::string command =
        "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 " DISPLAY_PROBE " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 512> buffer{};
    std::string output;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("no X server answers on DISPLAY=:97"), std::string::npos) << output;
}
#endif

} // namespace
