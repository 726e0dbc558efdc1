// The exit prompt: the main window goes first, the question comes unless the first argument is
// exactly "web", Yes opens the home page, and the program ends either way.

#include "AppTestSupport.h"
#include "SysApi.h"

#include "BuildValues.h"

using namespace ui::sys;

namespace {

// Arguments excludes the program's own name, so its first element is the one that decides whether
// the question comes.
struct PromptCase {
    const char* Name;
    std::vector<std::string> Arguments;
    bool Asks;
};

// Only the row with exactly "web" in first place suppresses the question. The others show that
// case, extra characters, a leading blank and position all count, and that a code passed as
// argument changes nothing here.
const PromptCase PromptCases[] = {
    {"no argument", {}, true},
    {"web exactly", {"web"}, false},
    {"web in capitals", {"WEB"}, true},
    {"web with a capital first letter", {"Web"}, true},
    {"web with more after it", {"webx"}, true},
    {"a blank before web", {" web"}, true},
    {"web second", {"x", "web"}, true},
    {"a numeric argument", {ValidMale}, true},
};

class ExitPrompt : public testing::TestWithParam<PromptCase> {};

void PrintTo(const PromptCase& row, std::ostream* out) {
    *out << row.Name;
}

// Answered No, so nothing may be opened whether or not the question came.
TEST_P(ExitPrompt, AsksUnlessTheFirstArgumentIsWeb) {
    const PromptCase& row = GetParam();
    ProgramWindows windows(row.Arguments);
    windows.ShowMain();
    TShellObserver shell;
    TMessageBoxAnswer answer(IDNO);
    // It starts as true so that a main window that is never hidden fails the test too; only a hide
    // before the answer sets it to false.
    bool answeredWhenHidden = true;
    MainForm->OnHide = [&](TObject*) { answeredWhenHidden = answer.Answered(); };

    MainForm->Close();
    TestDriver::ProcessEvents();

    // Where no question is expected, an answer that went unused is the proof that none came.
    EXPECT_EQ(answer.Answered(), row.Asks);
    // The box can be examined only if it appeared; the line above has already failed if it was
    // missing against expectation.
    if (answer.Answered()) {
        const TMessageBoxSeen& box = answer.Seen();
        EXPECT_EQ(box.Text, "Kas soovid külastada programmi kodulehte?");
        EXPECT_EQ(box.Caption, "WEB");
        EXPECT_EQ(box.Icon, MB_ICONQUESTION);
        EXPECT_EQ(box.Buttons, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(box.DefaultButton, IDYES);
        // The question comes after the main window is hidden, and it has no owner window.
        EXPECT_FALSE(box.OwnedByWindow);
    }
    EXPECT_FALSE(answeredWhenHidden) << "the main window was hidden after the question";
    EXPECT_FALSE(TestDriver::IsShown(MainForm));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(shell.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(FirstArguments, ExitPrompt, testing::ValuesIn(PromptCases), RowNamer());

TEST(ExitPromptYes, OpensTheHomePageWithTheAboutWindowHidden) {
    ProgramWindows windows;
    windows.ShowMain();
    TShellObserver shell;
    // The observer and the answer are both in place before Close, since the question and the link
    // it opens follow from that call.
    TMessageBoxAnswer answer(IDYES);

    MainForm->Close();
    TestDriver::ProcessEvents();

    ASSERT_TRUE(answer.Answered());
    ASSERT_EQ(shell.Calls().size(), 1u);
    const TShellCall& call = shell.Calls()[0];
    EXPECT_EQ(call.File, std::string(BuildValues::MakerHomePage) + "/?visitor=Tamsuvi");
    EXPECT_EQ(call.Verb, "open");
    EXPECT_EQ(call.Parameters, std::nullopt);
    EXPECT_EQ(call.Directory, std::nullopt);
    EXPECT_EQ(call.ShowCommand, SW_SHOWMAXIMIZED);
    // The about window lends its handle as owner although it is never shown. The null check below
    // is needed because two null handles would also be equal.
    EXPECT_EQ(call.Owner, frmAbout->Handle());
    EXPECT_NE(call.Owner, nullptr);
    EXPECT_FALSE(TestDriver::IsShown(frmAbout));
    EXPECT_TRUE(Application->Terminated());
}

TEST(ExitPromptRoutes, F10AndValjuBothCloseThroughThePrompt) {
    for (const char* route : {"F10", "Välju"}) {
        SCOPED_TRACE(route);
        ProgramWindows windows;
        windows.ShowMain();
        TMessageBoxAnswer answer(IDNO);
        // Wrapping route in std::string compares the characters; comparing the two pointers would
        // not.
        if (std::string(route) == "F10")
            TestDriver::PressKey(MainForm->Edit1, VK_F10);
        else
            MainForm->Vlju1->Click();
        TestDriver::ProcessEvents();
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(Application->Terminated());
        EXPECT_FALSE(TestDriver::IsShown(MainForm));
    }
}

TEST(ExitPromptRoutes, F10WithAModifierDoesNotClose) {
    ProgramWindows windows;
    windows.ShowMain();
    // No question is expected. The answer is there so that one that did come would be recorded and
    // make the check below fail.
    TMessageBoxAnswer answer(IDNO);
    // The three presses share one check at the end, so a failure does not tell which modifier let
    // F10 through.
    for (const TShiftState shift : {TShiftState{ssShift}, TShiftState{ssCtrl}, TShiftState{ssAlt}})
        TestDriver::PressKey(MainForm->Edit1, VK_F10, shift);
    TestDriver::ProcessEvents();
    EXPECT_FALSE(answer.Answered());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(TestDriver::IsShown(MainForm));
}

} // namespace
