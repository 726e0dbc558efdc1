/*
 * Checks where an exception thrown in an event handler ends up. When the click comes from the
 * driver, an ordinary error is shown in the application's message box and an Abort is dropped
 * without one; when the program calls Click itself, the error goes back to the caller. Each test
 * sets up a TMessageBoxAnswer before the click and then asks it whether a box was answered and
 * what it showed.
 */
#include "Forms.h"
#include "SysApi.h"
#include "SysUtils.h"
#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

using namespace ui::sys;

namespace {

TEST(ErrorDisplay, ShowsErrorLeavingAHandlerInTheApplicationBox) {
    auto form = MakeTestForm();
    Application->Title("Layer test");
    form->Button1->OnClick = [](TObject*) {
        throw EConvertError("'a' is not a valid integer value");
    };
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    TMessageBoxAnswer answer(IDOK);
    TestDriver::Click(form->Button1);
    // The box need not have been answered when Click returns, so its contents are read only after
    // this wait succeeds.
    ASSERT_TRUE(TestDriver::WaitUntil([&] { return answer.Answered(); }));
    EXPECT_EQ(answer.Seen().Caption, "Layer test");
    // The full stop is added for display; the thrown message has none.
    EXPECT_EQ(answer.Seen().Text, "'a' is not a valid integer value.");
    EXPECT_EQ(answer.Seen().Icon, MB_ICONERROR);
    EXPECT_EQ(answer.Seen().Buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(answer.Seen().ApplicationModal);
    EXPECT_FALSE(answer.Seen().OwnedByWindow);
    // The program goes on: the form is still up and takes clicks.
    EXPECT_TRUE(TestDriver::IsShown(form.get()));
}

TEST(ErrorDisplay, DropsAbortSilently) {
    auto form = MakeTestForm();
    int clicks = 0;
    form->Button1->OnClick = [&](TObject*) {
        ++clicks;
        Abort();
    };
    ASSERT_TRUE(TestDriver::ActivateForm(form.get()));
    TMessageBoxAnswer answer(IDOK);
    TestDriver::Click(form->Button1);
    // There is no event to wait for when nothing should appear, so the test gives a box 100 ms to
    // turn up. The click count below shows that the handler did run and reach Abort.
    TestDriver::Wait(std::chrono::milliseconds(100));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(answer.Answered());
}

TEST(ErrorDisplay, ClickFromCodeLeavesTheErrorToTheCaller) {
    auto form = MakeTestForm();
    form->SpeedButton1->OnClick = [](TObject*) {
        throw EConvertError("'+' is not a valid integer value");
    };
    TMessageBoxAnswer answer(IDOK);
    EXPECT_THROW(
        {
            try {
                // The message is checked in an inner catch and the exception is then thrown on,
                // because EXPECT_THROW looks only at the type.
                form->SpeedButton1->Click();
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.Message, "'+' is not a valid integer value");
                throw;
            }
        },
        EConvertError);
    TestDriver::Wait(std::chrono::milliseconds(50));
    EXPECT_FALSE(answer.Answered());
}

} // namespace
