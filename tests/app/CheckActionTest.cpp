// The check and clear actions, the result area's three states and the moves between them, the
// error box for a check that the user started, and where the focus ends up.

#include "AppTestSupport.h"
#include "SysApi.h"

using namespace ui::sys;

namespace {

// These constants stand above the table because objects in one source file are initialised in
// order of definition, and the rows copy them while being built.
const TShiftState Ctrl{ssCtrl};
const TShiftState Shift{ssShift};

// A sequence of user actions on new windows and the complete result area expected afterwards. The
// whole area is compared, so a verdict row also fails if a birth date or sex is left over from an
// earlier check.
struct CheckCase {
    const char* Name;
    std::vector<Step> Steps;
    ResultArea Expected;
};

// The field holds at most eleven characters, so rows that replace a full code select it first;
// otherwise the new digit would be dropped and the old result would stay. In "a valid code then a
// verdict", Backspace turns 37605030299 into 3760503029, and typing 8 gives 37605030298, which
// fails on its check digit.
const CheckCase CheckCases[] = {
    {"Enter in an empty field", {Press(VK_RETURN)}, VerdictResult(Verdicts::TooShort)},
    {"Enter on a short code", {Type("12345"), Press(VK_RETURN)}, VerdictResult(Verdicts::TooShort)},
    {"Enter on a bad check digit",
     {Type("37605030298"), Press(VK_RETURN)},
     VerdictResult(Verdicts::CheckDigit)},
    {"Enter on a bad first digit",
     {Type("97605030299"), Press(VK_RETURN)},
     VerdictResult(Verdicts::FirstDigit)},
    {"Enter on a man's code",
     {Type(ValidMale), Press(VK_RETURN)},
     ValidResult("03.05.1976", "Mees")},
    {"Enter on a woman's code",
     {Type(ValidFemale), Press(VK_RETURN)},
     ValidResult("13.03.1994", "Naine")},
    {"Shift Enter checks",
     {Type(ValidMale), Press(VK_RETURN, Shift)},
     ValidResult("03.05.1976", "Mees")},
    {"Ctrl Enter checks",
     {Type(ValidMale), Press(VK_RETURN, Ctrl)},
     ValidResult("03.05.1976", "Mees")},
    {"checking twice shows the same",
     {Type(ValidMale), Press(VK_RETURN), Press(VK_RETURN)},
     ValidResult("03.05.1976", "Mees")},
    {"a verdict then a valid code",
     {Type("123"), Press(VK_RETURN), SelectWhole(), Type(ValidFemale), Press(VK_RETURN)},
     ValidResult("13.03.1994", "Naine")},
    {"a valid code then a verdict",
     {Type(ValidMale), Press(VK_RETURN), Press(VK_BACK), Type("8"), Press(VK_RETURN)},
     VerdictResult(Verdicts::CheckDigit)},
    // Every change of the text, however it comes, empties the area at once.
    {"Backspace after a valid result",
     {Type(ValidMale), Press(VK_RETURN), Press(VK_BACK)},
     EmptyResult},
    {"Delete after a valid result",
     {Type(ValidMale), Press(VK_RETURN), Press(VK_HOME), Press(VK_DELETE)},
     EmptyResult},
    {"typing over a valid result",
     {Type(ValidMale), Press(VK_RETURN), SelectWhole(), Type("1")},
     EmptyResult},
    {"pasting over a valid result",
     {Type(ValidMale), Press(VK_RETURN), SelectWhole(), PasteFromMenu("12")},
     EmptyResult},
    {"Backspace after a verdict", {Type("123"), Press(VK_RETURN), Press(VK_BACK)}, EmptyResult},
    {"Escape after a verdict", {Type("123"), Press(VK_RETURN), Press(VK_ESCAPE)}, EmptyResult},
    {"Escape after a valid result",
     {Type(ValidMale), Press(VK_RETURN), Press(VK_ESCAPE)},
     EmptyResult},
    {"Shift Escape clears",
     {Type(ValidMale), Press(VK_RETURN), Press(VK_ESCAPE, Shift)},
     EmptyResult},
    {"Escape in an empty field after a verdict", {Press(VK_RETURN), Press(VK_ESCAPE)}, EmptyResult},
};

// The fixture adds nothing of its own; it ties the table's row type to the parameterised test.
class CheckAction : public testing::TestWithParam<CheckCase> {};

// GoogleTest finds this by the argument's type and prints the row's name in a failure. Without it
// the row would appear as raw bytes.
void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.Name;
}

TEST_P(CheckAction, ShowsTheResultOfTheLastStep) {
    const CheckCase& row = GetParam();
    ProgramWindows windows;
    windows.ShowMain();
    Perform(row.Steps);
    EXPECT_EQ(ShownResult(), row.Expected);
    // A check must not move the focus, whatever its outcome.
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);
}

// RowNamer drops blanks and punctuation, and GoogleTest demands unique names, so two rows must
// differ in more than those or in the case of a word's first letter.
INSTANTIATE_TEST_SUITE_P(Steps, CheckAction, testing::ValuesIn(CheckCases), RowNamer());

TEST(CheckButtons, KontrolliChecksAndLeavesTheFocusInTheField) {
    ProgramWindows windows;
    windows.ShowMain();
    Perform({Type(ValidFemale)});
    // The mouse click must not take the focus from the field, so the user can go on typing after a
    // check.
    TestDriver::Click(MainForm->SpeedButton1);
    TestDriver::ProcessEvents();
    EXPECT_EQ(ShownResult(), ValidResult("13.03.1994", "Naine"));
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);
}

TEST(CheckButtons, PuhastaValiEmptiesFieldAndResultAndFocusesTheField) {
    ProgramWindows windows;
    windows.ShowMain();
    // A valid result is shown first, so that both the field and the result area have something to
    // lose.
    Perform({Type(ValidMale), Press(VK_RETURN)});
    TestDriver::Click(MainForm->SpeedButton2);
    TestDriver::ProcessEvents();
    EXPECT_EQ(FieldText(), "");
    EXPECT_EQ(ShownResult(), EmptyResult);
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);
}

TEST(CheckButtons, ProgramSettingTheTextEmptiesTheResult) {
    ProgramWindows windows;
    windows.ShowMain();
    Perform({Type(ValidMale), Press(VK_RETURN)});
    // The text is set through the property and not by a key, so the result must be emptied by the
    // change itself and not by key handling.
    MainForm->Edit1->Text("1");
    TestDriver::ProcessEvents();
    EXPECT_EQ(ShownResult(), EmptyResult);
}

// A text that makes the check raise a conversion error. It is pasted because the field drops
// letters and signs that are typed. Message quotes only the offending character, and for "õ" that
// is one character of two bytes in UTF-8.
struct ErrorCase {
    const char* Name;
    std::string Pasted;
    bool ByButton; // else by Enter
    std::string Message;
};

const ErrorCase ErrorCases[] = {
    {"a letter by Enter", "3760503029a", false, "'a' is not a valid integer value."},
    {"a letter by Kontrolli", "3760503029a", true, "'a' is not a valid integer value."},
    {"a non ASCII letter", "3760503029õ", false, "'õ' is not a valid integer value."},
    {"a sign in the month", "376+5030299", false, "'+' is not a valid integer value."},
};

class ErrorBox : public testing::TestWithParam<ErrorCase> {};

void PrintTo(const ErrorCase& row, std::ostream* out) {
    *out << row.Name;
}

TEST_P(ErrorBox, ShowsTheConversionErrorAndChangesNothing) {
    const ErrorCase& row = GetParam();
    ProgramWindows windows;
    windows.ShowMain();
    Perform({PasteFromMenu(row.Pasted)});
    // The answer must be set up before the check starts, so that it is in place when the box
    // appears.
    TMessageBoxAnswer answer(IDOK);
    if (row.ByButton)
        TestDriver::Click(MainForm->SpeedButton1);
    else
        Perform({Press(VK_RETURN)});
    // Stops the test if no box came, since what was seen is examined next.
    ASSERT_TRUE(TestDriver::WaitUntil([&] { return answer.Answered(); }));
    const TMessageBoxSeen& box = answer.Seen();
    EXPECT_EQ(box.Caption, "Tamsuvi");
    EXPECT_EQ(box.Text, row.Message);
    EXPECT_EQ(box.Icon, MB_ICONERROR);
    EXPECT_EQ(box.Buttons, std::vector<int>{IDOK});
    // The faulty text stays in the field for the user to correct, and no verdict is shown beside
    // the error.
    EXPECT_EQ(FieldText(), row.Pasted);
    EXPECT_EQ(ShownResult(), EmptyResult);
    EXPECT_TRUE(TestDriver::WaitUntil([] { return TestDriver::View(MainForm->Edit1).Focused; }));
}

INSTANTIATE_TEST_SUITE_P(PastedTexts, ErrorBox, testing::ValuesIn(ErrorCases), RowNamer());

} // namespace
