// The real program started as a user starts it: with real arguments, among them Qt's own
// options, which it does not obey, and where no display can be opened. Its window is read from
// outside, over X and the accessibility bus.

#include "OutsideView.h"
#include "ProgramProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string Program = TAMSUVI_PROGRAM;

// The program reports to the accessibility bus, as it does when a screen reader runs.
const TEnvironmentChange Accessible{{}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}};

struct Seen {
    TXWindow Window;
    std::vector<TAccessibleObject> Tree;
    friend bool operator==(const Seen& a, const Seen& b) {
        return a.Window.Title == b.Window.Title && a.Window.Frame == b.Window.Frame &&
               a.Window.RedPixels == b.Window.RedPixels && a.Tree == b.Tree;
    }
};

// Looks at the program's window until it is up with its code field, and then until two looks
// in a row agree; none when the program ends or the window never comes.
std::optional<Seen> LookAt(TProgramProcess& process) {
    std::optional<Seen> last;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline && !process.WaitForEnd(0ms)) {
        const std::optional<TXWindow> window = MainWindowOf(process.Pid());
        std::vector<TAccessibleObject> tree = AccessibleTreeOf(process.Pid());
        if (window && FieldText(tree)) {
            Seen now{*window, std::move(tree)};
            if (last && *last == now)
                return now;
            last = std::move(now);
        }
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

void ExpectSame(const Seen& seen, const Seen& expected) {
    EXPECT_EQ(seen.Window.Title, expected.Window.Title);
    EXPECT_EQ(seen.Window.Frame, expected.Window.Frame);
    EXPECT_EQ(seen.Window.RedPixels, expected.Window.RedPixels);
    EXPECT_EQ(seen.Tree, expected.Tree);
}

struct OptionCase {
    const char* Name;
    std::vector<std::string> Arguments; // the first argument, then Qt's options
    const char* Field;                  // what the code field shows

    friend void PrintTo(const OptionCase& row, std::ostream* out) { *out << row.Name; }
};

// A style sheet that would paint the window red, were it read; gone at the end of the test.
struct StyleSheetFile {
    const std::string Path = testing::TempDir() + "tamsuvi-style-" + std::to_string(getpid());
    StyleSheetFile() { std::ofstream(Path) << "* { background: red; }\n"; }
    ~StyleSheetFile() { std::remove(Path.c_str()); }
    StyleSheetFile(const StyleSheetFile&) = delete;
    StyleSheetFile& operator=(const StyleSheetFile&) = delete;
};

const OptionCase OptionCases[] = {
    {"WindowTitle", {"37605030299", "-qwindowtitle", "Hello"}, "37605030299"},
    {"Geometry", {"37605030299", "-geometry", "+5+7"}, "37605030299"},
    {"Reverse", {"37605030299", "-reverse"}, "37605030299"},
    {"StyleSheet", {"37605030299", "-stylesheet", "STYLESHEET"}, "37605030299"},
    {"Display", {"web", "-display", ":99"}, ""},
    {"Platform", {"376050302991234", "-platform", "bogus"}, "37605030299"},
    {"OptionFirst", {"-reverse", "37605030299"}, ""},
};

class QtOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(QtOptions, AreIgnoredLikeEveryArgumentAfterTheFirst) {
    const OptionCase& row = GetParam();
    const StyleSheetFile styleSheet;
    std::vector<std::string> arguments = row.Arguments;
    for (std::string& argument : arguments)
        if (argument == "STYLESHEET")
            argument = styleSheet.Path;
    std::optional<Seen> expected;
    {
        TProgramProcess plain(Program, {arguments.front()}, Accessible);
        expected = LookAt(plain);
        ASSERT_TRUE(expected) << plain.Errors();
    }
    EXPECT_EQ(expected->Window.Title, "Tamsuvi");
    EXPECT_EQ(FieldText(expected->Tree), row.Field);
    TProgramProcess withOptions(Program, arguments, Accessible);
    const std::optional<Seen> seen = LookAt(withOptions);
    ASSERT_TRUE(seen) << withOptions.Errors();
    ExpectSame(*seen, *expected);
}

INSTANTIATE_TEST_SUITE_P(Options, QtOptions, testing::ValuesIn(OptionCases),
                         [](const testing::TestParamInfo<OptionCase>& row) {
                             return std::string(row.param.Name);
                         });

struct NoDisplayCase {
    const char* Name;
    TEnvironmentChange Environment;

    friend void PrintTo(const NoDisplayCase& row, std::ostream* out) { *out << row.Name; }
};

const NoDisplayCase NoDisplayCases[] = {
    {"NothingSet", {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}}},
    {"WaylandDisplayNobodyServes",
     {{"DISPLAY", "QT_QPA_PLATFORM"}, {"WAYLAND_DISPLAY=wayland-77"}}},
    {"WaylandSessionWithoutDisplays",
     {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"XDG_SESSION_TYPE=wayland"}}},
    {"XServerNobodyServes", {{"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"DISPLAY=:64999"}}},
    {"UnknownPlatform", {{}, {"QT_QPA_PLATFORM=bogus"}}},
    {"WaylandPlatformNobodyServes",
     {{}, {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-77"}}},
    {"PlatformListNobodyServes",
     {{"DISPLAY"}, {"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=wayland-77"}}},
    {"XPlatformWithoutDisplay", {{"DISPLAY"}, {"QT_QPA_PLATFORM=xcb"}}},
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithStatusOne) {
    TProgramProcess program(Program, {"37605030299"}, GetParam().Environment);
    const std::optional<int> status = program.WaitForEnd(20s);
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n"
                                    << program.Errors();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string errors = program.Errors();
    EXPECT_EQ(errors.rfind("tamsuvi: cannot open a display: ", 0), 0u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    // Under the offscreen platform the program would run unseen and never end.
    EXPECT_EQ(errors.find("offscreen"), std::string::npos) << errors;
    EXPECT_EQ(program.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(Start, NoDisplay, testing::ValuesIn(NoDisplayCases),
                         [](const testing::TestParamInfo<NoDisplayCase>& row) {
                             return std::string(row.param.Name);
                         });

} // namespace
