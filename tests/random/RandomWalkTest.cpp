// A seeded random walk over the main window on the real widgets: keys, characters, pastes,
// both buttons and the about window, with the window's invariant checked after every step.
// A failure names its seed and step; TAMSUVI_RANDOM_SEED repeats that walk, and
// TAMSUVI_RANDOM_STEPS sets the number of steps of each walk.

#include "SysApi.h"
#include "WalkChecks.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

using namespace ui::sys;

namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t Seeds[] = {1, 2, 3, 4};
// A step under Wine takes about 40 times as long as on the Qt widgets (some 20 ms), so the
// Windows walks are shorter: the first steps of the same walks, a few minutes in all.
#ifdef _WIN32
constexpr std::size_t DefaultSteps = 2000;
#else
constexpr std::size_t DefaultSteps = 10000;
#endif
constexpr std::size_t StepsShownOnFailure = 12;

// A whole decimal number from the environment; a text that is none is a failure, not zero.
std::optional<std::uint64_t> NumberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr)
        return std::nullopt;
    const std::string_view digits(text);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        ADD_FAILURE() << name << " must be a whole decimal number, not \"" << digits << "\"";
        return std::nullopt;
    }
    return number;
}

std::size_t StepsPerWalk() {
    return static_cast<std::size_t>(
        NumberFromEnvironment("TAMSUVI_RANDOM_STEPS").value_or(DefaultSteps));
}

// What the about window went through. The modal watch outlives a step when the step did not
// open the window (Ctrl+F12), and is then kept for the next F12, so only one is ever waiting.
struct AboutWatch {
    bool Waiting = false;
    int Shown = 0;
    bool CloseByEnter = false;
    bool EnterFailed = false;
};

void CloseAbout(AboutWatch& watch, TForm* form) {
    if (watch.CloseByEnter) {
        TestDriver::WaitUntil([] { return TestDriver::View(frmAbout->Button1).Focused; }, 1s);
        TestDriver::PressKey(frmAbout->Button1, VK_RETURN);
        TestDriver::ProcessEvents();
        if (form->ModalResult() != mrNone)
            return;
        watch.EnterFailed = true;
    }
    form->Close();
}

void ExpectStepEffect(const WalkStep& step, const CheckOutcome& check, const WindowState& before,
                      const WindowState& after);

class Walk {
public:
    explicit Walk(std::uint64_t seed) : FSeed(seed), FSteps(seed) {}
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // Runs until the count is reached or a step fails.
    void Run(std::size_t count);

private:
    void Take(const WalkStep& step);
    void Perform(const WalkStep& step);
    void PressAboutKey(const WalkStep& step);
    void ExpectBoxes(bool expected, const CheckOutcome& check, const TMessageBoxAnswer& first,
                     const TMessageBoxAnswer& second);
    void ExpectAbout(const WalkStep& step, int shownBefore);
    void ReportFailure(std::size_t number) const;

    std::uint64_t FSeed;
    StepSource FSteps;
    std::shared_ptr<AboutWatch> FAbout = std::make_shared<AboutWatch>();
    std::deque<std::string> FRecent;
};

Walk::~Walk() {
    // A watch still waiting would take the next test's about window: let one F12 end it.
    if (FAbout->Waiting) {
        WalkStep step;
        step.Kind = WalkStep::About;
        step.Key = VK_F12;
        PressAboutKey(step);
    }
}

void Walk::Run(std::size_t count) {
    for (std::size_t number = 1; number <= count; ++number) {
        const WalkStep step = FSteps.Next();
        FRecent.push_back(std::to_string(number) + ": " + Describe(step));
        if (FRecent.size() > StepsShownOnFailure)
            FRecent.pop_front();
        SCOPED_TRACE(testing::Message()
                     << "seed " << FSeed << ", step " << number << ": " << Describe(step));
        Take(step);
        if (testing::Test::HasFailure()) {
            ReportFailure(number);
            return;
        }
    }
}

void Walk::Take(const WalkStep& step) {
    const WindowState before = ReadWindow();
    const CheckOutcome check = RunsCheck(step) ? CheckOf(before.Text) : CheckOutcome{};
    const bool boxExpected = RunsCheck(step) && !check.Converts;
    const int aboutShown = FAbout->Shown;
    // Every step has its answers ready, so that a box that should not open is answered and
    // seen rather than leaving the walk waiting on it; the second answer takes a second box.
    const TMessageBoxAnswer first(IDOK);
    const TMessageBoxAnswer second(IDOK);
    Perform(step);
    if (first.Answered() || step.Kind == WalkStep::About) {
        // A loaded machine can take seconds to hand the activation back under Wine; waiting
        // longer costs nothing when it comes at once.
        const auto focused = [] { return TestDriver::View(MainForm->Edit1).Focused; };
        EXPECT_TRUE(TestDriver::WaitUntil(focused, std::chrono::seconds(10)))
            << "the focus did not come back to the field; the main window is "
            << (MainForm->Active() ? "active" : "not active");
    }
    const WindowState after = ReadWindow();

    ExpectInvariant(after);
    ExpectBoxes(boxExpected, check, first, second);
    ExpectAbout(step, aboutShown);
    ExpectStepEffect(step, check, before, after);
}

// What the step itself did: the text it leaves, where that is plain, and the result area: a
// check's result (or no change on a conversion error), emptied by a clear or by any change of
// the text, else as it was (or emptied, by a change that gave the same text).
void ExpectStepEffect(const WalkStep& step, const CheckOutcome& check, const WindowState& before,
                      const WindowState& after) {
    if (const auto text = PredictedText(step, before); text) {
        EXPECT_EQ(Utf8(after.Text), Utf8(*text))
            << "the field held \"" << Utf8(before.Text) << "\", selected from " << before.SelStart
            << " for " << before.SelLength;
    }
    if (RunsCheck(step)) {
        EXPECT_EQ(after.Area, check.Converts ? check.Shown : before.Area);
    } else if (RunsClear(step) || after.Text != before.Text) {
        EXPECT_EQ(after.Area, EmptyResult);
    } else {
        EXPECT_TRUE(after.Area == before.Area || after.Area == EmptyResult)
            << "was " << before.Area << ", is " << after.Area;
    }
}

void Walk::Perform(const WalkStep& step) {
    TEdit* field = MainForm->Edit1;
    switch (step.Kind) {
    case WalkStep::Type:
        TestDriver::TypeText(field, step.Text);
        break;
    case WalkStep::Press:
        TestDriver::PressKey(field, step.Key, step.Shift);
        break;
    case WalkStep::Paste:
        TestDriver::PasteText(field, step.Text);
        break;
    case WalkStep::ClickCheck:
        TestDriver::Click(MainForm->SpeedButton1);
        break;
    case WalkStep::ClickClear:
        TestDriver::Click(MainForm->SpeedButton2);
        break;
    case WalkStep::About:
        PressAboutKey(step);
        break;
    }
    TestDriver::ProcessEvents();
}

// The about window is modal: the key returns only once it is closed, so its closing must be
// arranged before the key is pressed.
void Walk::PressAboutKey(const WalkStep& step) {
    if (!FAbout->Waiting) {
        FAbout->Waiting = true;
        TestDriver::WhenModal([about = FAbout](TForm* form) {
            about->Waiting = false;
            ++about->Shown;
            CloseAbout(*about, form);
        });
    }
    FAbout->CloseByEnter = step.CloseAboutByEnter;
    TestDriver::PressKey(MainForm->Edit1, step.Key, step.Shift);
}

void Walk::ExpectBoxes(bool expected, const CheckOutcome& check, const TMessageBoxAnswer& first,
                       const TMessageBoxAnswer& second) {
    EXPECT_FALSE(second.Answered()) << "a second box opened: \"" << second.Seen().Text << "\"";
    if (!first.Answered()) {
        EXPECT_FALSE(expected) << "no error box opened for \"" << check.ErrorBoxText << "\"";
        return;
    }
    const TMessageBoxSeen& box = first.Seen();
    if (!expected) {
        ADD_FAILURE() << "a box opened: \"" << box.Caption << "\", \"" << box.Text << "\"";
        return;
    }
    EXPECT_EQ(box.Text, check.ErrorBoxText);
    EXPECT_EQ(box.Caption, "Tamsuvi");
    EXPECT_EQ(box.Icon, MB_ICONERROR);
    EXPECT_EQ(box.Buttons, std::vector<int>{IDOK});
}

void Walk::ExpectAbout(const WalkStep& step, int shownBefore) {
    const bool opens = step.Kind == WalkStep::About && step.Shift == TShiftState{};
    EXPECT_EQ(FAbout->Shown - shownBefore, opens ? 1 : 0) << "times the about window opened";
    EXPECT_FALSE(TestDriver::IsShown(frmAbout)) << "the about window is still shown";
    EXPECT_FALSE(FAbout->EnterFailed) << "Enter on OK did not close the about window";
    FAbout->EnterFailed = false;
}

void Walk::ReportFailure(std::size_t number) const {
    testing::Message recent;
    for (const std::string& step : FRecent)
        recent << "\n  " << step;
    ADD_FAILURE() << "The walk of seed " << FSeed << " failed at step " << number
                  << "; repeat it with TAMSUVI_RANDOM_SEED=" << FSeed
                  << ". Its last steps:" << recent;
}

void WalkWithSeed(std::uint64_t seed) {
    ProgramWindows windows;
    windows.ShowMain();
    Walk(seed).Run(StepsPerWalk());
}

class RandomWalk : public testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomWalk, KeepsTheWindowInvariantAfterEveryStep) {
    WalkWithSeed(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::ValuesIn(Seeds),
                         [](const testing::TestParamInfo<std::uint64_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

TEST(RandomWalkRepeat, WalksTheSeedGivenInTheEnvironment) {
    if (std::getenv("TAMSUVI_RANDOM_SEED") == nullptr)
        GTEST_SKIP() << "set TAMSUVI_RANDOM_SEED to repeat the walk of that seed";
    if (const auto seed = NumberFromEnvironment("TAMSUVI_RANDOM_SEED"); seed)
        WalkWithSeed(*seed);
}

} // namespace
