// The real program in a Wayland session: one top-level window per shown form (Wayland's
// protocol log, WAYLAND_DEBUG, tells each xdg_toplevel the program makes), a code set into
// the field and checked through the accessibility bus, and a clean end.

#include "Eventually.h"
#include "OutsideView.h"
#include "ProgramProcess.h"

#include <atspi/atspi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Each look goes over the accessibility bus or reads the protocol log: not too often.
constexpr auto Poll = 50ms;

// The first argument "web": the program ends without offering its home page.
const TEnvironmentChange OnWayland{{"QT_QPA_PLATFORM", "DISPLAY"},
                                   {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "WAYLAND_DEBUG=1"}};

int Toplevels(TProgramProcess& program) {
    const std::string log = program.Errors();
    int count = 0;
    for (auto at = log.find(".get_toplevel("); at != std::string::npos;
         at = log.find(".get_toplevel(", at + 1))
        ++count;
    return count;
}

bool Shows(TProgramProcess& program, const std::string& text) {
    for (const TAccessibleObject& object : AccessibleTreeOf(program.Pid()))
        if (object.Name == text || object.Text == text)
            return true;
    return false;
}

TEST(ProgramOnWayland, HasOneWindowPerShownFormChecksACodeAndEnds) {
    TProgramProcess program(TAMSUVI_PROGRAM, {"web"}, OnWayland);
    ASSERT_TRUE(Eventually([&] { return FieldText(AccessibleTreeOf(program.Pid())).has_value(); },
                           20s, Poll))
        << program.Errors();
    EXPECT_EQ(Toplevels(program), 1);

    ASSERT_TRUE(SetAccessibleText(program.Pid(), "text", "Isikukood:", "37605030299"));
    ASSERT_TRUE(DoAccessibleAction(program.Pid(), "push button", "Kontrolli", "Press")) << [&] {
        std::string all;
        for (const TAccessibleObject& object : AccessibleTreeOf(program.Pid()))
            all += testing::PrintToString(object) + "\n";
        return all;
    }();
    EXPECT_TRUE(Eventually([&] { return Shows(program, "Isikukood korrektne."); }, 20s, Poll));
    EXPECT_TRUE(Shows(program, "03.05.1976"));
    EXPECT_TRUE(Shows(program, "Mees"));

    // The menu item opens the about window as a modal window before it answers: its answer
    // does not come until the window closes, and is not waited for.
    atspi_set_timeout(1000, -1);
    DoAccessibleAction(program.Pid(), "menu item", "Programmist\tF12", "Press");
    EXPECT_TRUE(Eventually([&] { return Toplevels(program) == 2; }, 20s, Poll))
        << Toplevels(program);
    ASSERT_TRUE(
        Eventually([&] { return DoAccessibleAction(program.Pid(), "push button", "OK", "Press"); },
                   20s, Poll));
    ASSERT_TRUE(DoAccessibleAction(program.Pid(), "menu item", "Välju\tF10", "Press"));
    const std::optional<int> status = program.WaitForEnd(20s);
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << program.Errors();
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(Toplevels(program), 2);
}

} // namespace
