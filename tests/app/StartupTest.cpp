// Start-up: a first argument that passes the 64-bit integer test goes, cut to 11 characters,
// into the field and through the check, silently; anything else leaves the window empty.

#include "AppTestSupport.h"
#include "SysApi.h"

using namespace ui::sys;

namespace {

// One start of the program: its arguments, the text the field should then hold and the state of
// the result area.
struct StartCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Field;
    ResultArea Result;
};

// The number test sees the whole argument and the cut comes after it. A sign before an 11 digit
// code passes, then the cut drops the last digit and no verdict is expected, while the short "-1"
// gets one. A blank is accepted in front but not behind, and one past the largest number leaves
// the field empty. Later arguments never stand in for the first, even when it is empty.
const StartCase StartCases[] = {
    {"no argument", {}, "", EmptyResult},
    {"web", {"web"}, "", EmptyResult},
    {"a short number", {"12345"}, "12345", VerdictResult(Verdicts::TooShort)},
    {"minus one", {"-1"}, "-1", VerdictResult(Verdicts::TooShort)},
    {"a dollar hexadecimal", {"$F"}, "$F", VerdictResult(Verdicts::TooShort)},
    {"0x10", {"0x10"}, "0x10", VerdictResult(Verdicts::TooShort)},
    {"a valid code", {ValidMale}, ValidMale, ValidResult("03.05.1976", "Mees")},
    {"fifteen digits", {ValidFemale + "1234"}, ValidFemale, ValidResult("13.03.1994", "Naine")},
    {"a code and a letter", {ValidMale + "a"}, "", EmptyResult},
    {"a code and a blank", {ValidMale + " "}, "", EmptyResult},
    {"the largest 64 bit number",
     {"9223372036854775807"},
     "92233720368",
     VerdictResult(Verdicts::FirstDigit)},
    {"one past the largest", {"9223372036854775808"}, "", EmptyResult},
    {"plus before a code", {"+" + ValidMale}, "+3760503029", EmptyResult},
    {"minus before a code", {"-" + ValidMale}, "-3760503029", EmptyResult},
    {"a leading blank", {" " + ValidMale}, " 3760503029", EmptyResult},
    {"a code as the second argument", {"x", ValidMale}, "", EmptyResult},
    {"an empty first argument", {"", ValidMale}, "", EmptyResult},
};

class Startup : public testing::TestWithParam<StartCase> {};

// googletest finds this by the row's type and prints the name in failures instead of the raw
// bytes.
void PrintTo(const StartCase& row, std::ostream* out) {
    *out << row.Name;
}

TEST_P(Startup, FillsAndChecksOnlyANumericFirstArgument) {
    const StartCase& row = GetParam();
    // Made before the windows because the start-up runs while they are constructed.
    TMessageBoxAnswer anyBox(IDOK);
    ProgramWindows windows(row.Arguments);

    // As left by the start-up, before the window is first shown.
    EXPECT_EQ(FieldText(), row.Field);
    EXPECT_EQ(MainForm->Edit1->SelStart(), 0);
    // The whole text is selected, 5 characters for "12345" and 0 for an empty field. Bytes equal
    // characters here as the expected texts are plain ASCII.
    EXPECT_EQ(MainForm->Edit1->SelLength(), static_cast<int>(row.Field.size()));
    EXPECT_EQ(ResultSettings(), row.Result);

    windows.ShowMain();
    EXPECT_EQ(ShownResult(), row.Result);
    EXPECT_FALSE(anyBox.Answered()) << "start-up showed a box: " << anyBox.Seen().Text;
}

INSTANTIATE_TEST_SUITE_P(FirstArguments, Startup, testing::ValuesIn(StartCases), RowNamer());

TEST(StartupWindows, TheAboutWindowIsCreatedHidden) {
    ProgramWindows windows({ValidMale});
    windows.ShowMain();
    ASSERT_NE(frmAbout, nullptr);
    EXPECT_FALSE(TestDriver::IsShown(frmAbout));
    // The application takes the first form it creates as its main form, so this also guards the
    // order of creation.
    EXPECT_EQ(Application->MainForm(), MainForm);
}

} // namespace
