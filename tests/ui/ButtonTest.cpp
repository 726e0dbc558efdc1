#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

namespace {

class Buttons : public testing::Test {
protected:
    void SetUp() override {
        Form->SpeedButton1->OnClick = [this](TObject*) {
            ++SpeedClicks;
            DownDuringClick = Form->SpeedButton1->Down();
        };
        Form->Button1->OnClick = [this](TObject*) { ++ButtonClicks; };
        ASSERT_TRUE(TestDriver::ActivateForm(Form.get()));
    }
    TFormPtr<TTestForm> Form = MakeTestForm();
    int SpeedClicks = 0;
    int ButtonClicks = 0;
    bool DownDuringClick = false;
};

TEST_F(Buttons, SpeedButtonClickFromCodeRunsOnClickWithoutBeingPressed) {
    Form->SpeedButton1->Click();
    EXPECT_EQ(SpeedClicks, 1);
    EXPECT_FALSE(DownDuringClick);
}

TEST_F(Buttons, SpeedButtonTakesMouseClicksButNeverTheFocus) {
    Form->Edit1->SetFocus();
    TestDriver::Click(Form->SpeedButton1);
    EXPECT_EQ(SpeedClicks, 1);
    EXPECT_TRUE(TestDriver::View(Form->Edit1).Focused);
    EXPECT_FALSE(TestDriver::View(Form->SpeedButton1).Focused);
    EXPECT_EQ(TestDriver::View(Form->SpeedButton1).Caption, "Speed");
}

TEST_F(Buttons, PushButtonIsPressedByEnterAndSpaceWhenFocused) {
    Form->Button1->SetFocus();
    TestDriver::PressKey(Form->Button1, VK_RETURN);
    TestDriver::PressKey(Form->Button1, VK_SPACE);
    TestDriver::PressKey(Form->Button1, VK_ESCAPE);
    EXPECT_EQ(ButtonClicks, 2);
}

TEST_F(Buttons, LabelClickAndHoverRunTheirHandlers) {
    std::vector<std::string> log;
    Form->Label1->OnClick = [&](TObject*) { log.push_back("click"); };
    Form->Label1->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
    Form->Label1->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    TestDriver::MouseEnter(Form->Label1);
    TestDriver::Click(Form->Label1);
    TestDriver::MouseLeave(Form->Label1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click", "leave"}));
}

TEST_F(Buttons, FontChangesReachTheWidget) {
    Form->Label1->Font->Color(0x9D0000);
    Form->Label1->Font->Style({fsUnderline});
    const TControlView view = TestDriver::View(Form->Label1);
    EXPECT_EQ(view.FontColor, 0x9D0000u);
    EXPECT_EQ(view.FontStyle, (TFontStyles{fsUnderline}));
    Form->Label1->Font->Color(clWindowText);
    Form->Label1->Font->Style({});
    EXPECT_EQ(TestDriver::View(Form->Label1).FontColor, ColorToRGB(clWindowText));
    EXPECT_TRUE(TestDriver::View(Form->Label1).FontStyle.Empty());
}

} // namespace
