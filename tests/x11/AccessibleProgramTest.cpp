// The real program read and worked over the accessibility bus from outside, as assistive
// technology does: the windows' roles, the controls' names and actions, the reading order, and
// the speed buttons pressed through the bus.

#include "BuildValues.h"
#include "OutsideView.h"
#include "ProgramProcess.h"
#include "TestDriver.h"
#include "XKeyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

const TEnvironmentChange Accessible{{}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}};

using TTree = std::vector<TAccessibleObject>;

// Looks at the program's objects until the condition holds (generously, for a loaded machine);
// the last look.
TTree WaitForTree(TProgramProcess& program, const std::function<bool(const TTree&)>& condition,
                  const std::function<void()>& between = {}) {
    TTree tree;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        tree = AccessibleTreeOf(program.Pid());
        if (condition(tree))
            break;
        if (between)
            between();
        std::this_thread::sleep_for(50ms);
    }
    return tree;
}

const TAccessibleObject* Find(const TTree& tree, const std::string& role, const std::string& name) {
    for (const TAccessibleObject& object : tree)
        if (object.Role == role && object.Name == name)
            return &object;
    return nullptr;
}

// The window (at depth 1) with the name and what lies in it, in the bus's order.
TTree WindowPart(const TTree& tree, const std::string& name) {
    TTree part;
    for (auto object = tree.begin(); object != tree.end(); ++object)
        if (object->Depth == 1 && object->Name == name) {
            part.push_back(*object);
            for (auto inside = object + 1; inside != tree.end() && inside->Depth > 1; ++inside)
                part.push_back(*inside);
        }
    return part;
}

std::vector<std::pair<std::string, std::string>> RolesAndNames(const TTree& part, int depth) {
    std::vector<std::pair<std::string, std::string>> seen;
    for (const TAccessibleObject& object : part)
        if (object.Depth >= depth)
            seen.emplace_back(object.Role, object.Name);
    return seen;
}

bool HasField(const TTree& tree) {
    return FieldText(tree).has_value();
}

// The main window is a frame whose controls are named and read top to bottom, each caption
// before its value; the speed buttons are push buttons that can be pressed.
TEST(AccessibleProgram, MainWindowIsAFrameReadInLayoutOrder) {
    TProgramProcess program(TAMSUVI_PROGRAM, {"37605030299"}, Accessible);
    const TTree tree = WaitForTree(
        program, [](const TTree& seen) { return Find(seen, "label", "Mees") != nullptr; });
    const TTree window = WindowPart(tree, "Tamsuvi");
    ASSERT_FALSE(window.empty()) << program.Errors();
    EXPECT_EQ(window.front().Role, "frame");
    for (const char* name : {"Kontrolli", "Puhasta väli"}) {
        const TAccessibleObject* button = Find(window, "push button", name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->Actions, std::vector<std::string>{"Press"}) << name;
    }
    // Below the menu bar (at depth 2) the client area's controls, at depth 3 and below.
    TTree client;
    for (const TAccessibleObject& object : window)
        if (object.Depth >= 3 && object.Role.find("menu") == std::string::npos)
            client.push_back(object);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"panel", "Andmed"},
        {"label", "Isikukood:"},
        {"text", "Isikukood:"},
        {"push button", "Kontrolli"},
        {"push button", "Puhasta väli"},
        {"panel", "Tulemus"},
        {"label", "Isikukood korrektne."},
        {"label", "Sünniaeg:"},
        {"label", "03.05.1976"},
        {"label", "Sugu:"},
        {"label", "Mees"},
    };
    EXPECT_EQ(RolesAndNames(client, 3), expected);
}

// Pressed through the bus, each speed button runs its click: "Kontrolli" checks the field's
// code, "Puhasta väli" empties the field and the result.
TEST(AccessibleProgram, SpeedButtonsArePressedThroughTheBus) {
    TProgramProcess program(TAMSUVI_PROGRAM, {}, Accessible);
    ASSERT_TRUE(HasField(WaitForTree(program, HasField))) << program.Errors();
    ASSERT_TRUE(SetAccessibleText(program.Pid(), "text", "Isikukood:", "37605030298"));
    ASSERT_TRUE(DoAccessibleAction(program.Pid(), "push button", "Kontrolli", "Press"));
    const std::string verdict = "Vigane isikukood - kontrollnumber ei sobi.";
    TTree tree = WaitForTree(
        program, [&verdict](const TTree& seen) { return Find(seen, "label", verdict) != nullptr; });
    EXPECT_NE(Find(tree, "label", verdict), nullptr);

    ASSERT_TRUE(DoAccessibleAction(program.Pid(), "push button", "Puhasta väli", "Press"));
    tree = WaitForTree(program, [](const TTree& seen) { return FieldText(seen) == ""; });
    EXPECT_EQ(FieldText(tree), "");
    EXPECT_EQ(Find(tree, "label", verdict), nullptr);
}

// The about window is a dialog, read top to bottom: each caption before its value, the legal
// notice after the details, the button last.
TEST(AccessibleProgram, AboutWindowIsADialogReadInLayoutOrder) {
    TestDriver::Start(); // the keyboard below waits with this process's events
    TProgramProcess program(TAMSUVI_PROGRAM, {}, Accessible);
    ASSERT_TRUE(HasField(WaitForTree(program, HasField))) << program.Errors();
    TXKeyboard keyboard;
    // F12 again until the window comes: the first may come before the main window is active.
    const auto aboutShown = [](const TTree& seen) {
        return !WindowPart(seen, "Programmist").empty();
    };
    const TTree tree = WaitForTree(program, aboutShown, [&keyboard] {
        keyboard.Key("F12");
        TestDriver::Wait(1s);
    });
    const TTree window = WindowPart(tree, "Programmist");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window.front().Role, "dialog");
    std::vector<std::string> names;
    for (const TAccessibleObject& object : window)
        if (object.Depth >= 3)
            names.push_back(object.Name);
    const std::vector<std::string> expected{
        "Programm:",
        "Tamsuvi",
        "Versioon:",
        "Versioon 1.0",
        "Autor:",
        "nimi:",
        BuildValues::AuthorName,
        "e-mail:",
        BuildValues::MakerEmail,
        "www:",
        BuildValues::MakerHomePage,
        "telefon:",
        BuildValues::AuthorPhone,
        "Copyright:",
        BuildValues::Copyright,
        "Litsentsi tüüp:",
        BuildValues::LicenceType,
        "", // the divider above the legal notice
        "This program is provided as is, without warranty of any kind. The author is not liable "
        "for any loss caused by its use.",
        "A code found correct is only well formed: that does not prove it was ever issued to "
        "anyone.",
        "OK"};
    EXPECT_EQ(names, expected);
}

} // namespace
