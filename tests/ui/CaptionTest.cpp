// What a caption's "&" makes of it in each kind of control, as the real widgets show it.

#include "TestDriver.h"
#include "TestForms.h"

#include <gtest/gtest.h>

namespace {

struct TShownCaptionCase {
    const char* Name;
    TControl* (*Pick)(TTestForm&);
    const char* Caption;
    bool AccessKeys; // ShowAccelChar, for a label
    const char* Shown;
};

const TShownCaptionCase ShownCaptionCases[] = {
    {"a label's access key", [](TTestForm& f) -> TControl* { return f.Label1; }, "A&B C", true,
     "AB C"},
    {"a label's doubled mark", [](TTestForm& f) -> TControl* { return f.Label1; }, "Mets && Põld",
     true, "Mets & Põld"},
    {"a label told to take no access key", [](TTestForm& f) -> TControl* { return f.Label1; },
     "Mets & Põld", false, "Mets & Põld"},
    {"a speed button's access key", [](TTestForm& f) -> TControl* { return f.SpeedButton1; },
     "&Kontrolli", true, "Kontrolli"},
    {"a speed button's doubled mark", [](TTestForm& f) -> TControl* { return f.SpeedButton1; },
     "A && B", true, "A & B"},
    {"a push button's access key", [](TTestForm& f) -> TControl* { return f.Button1; }, "O&K", true,
     "OK"},
    {"a group box's access key", [](TTestForm& f) -> TControl* { return f.GroupBox1; },
     "&Andmed && muu", true, "Andmed & muu"},
    {"a form's title takes none", [](TTestForm& f) -> TControl* { return &f; }, "Mets & Põld", true,
     "Mets & Põld"},
};

TEST(Captions, EachKindShowsItsAmpersandsTheSameOnEveryBackend) {
    auto form = MakeTestForm();
    form->Show();
    for (const TShownCaptionCase& c : ShownCaptionCases) {
        SCOPED_TRACE(c.Name);
        TControl* control = c.Pick(*form);
        form->Label1->ShowAccelChar(c.AccessKeys);
        control->Caption(c.Caption);
        EXPECT_EQ(TestDriver::View(control).Caption, c.Shown);
        EXPECT_EQ(TestDriver::View(control).AccessibleName, c.Shown);
    }
}

// What a label draws is its shown text, sized to it: "A&B C" looks as "AB C" does, and an
// ampersand kept by ShowAccelChar off looks as a doubled one does.
TEST(Captions, LabelDrawsAndTakesTheSizeOfItsShownText) {
    auto form = MakeTestForm();
    form->Show();
    auto* other = new TLabel(form.get());
    other->Parent(form.get());
    other->SetBounds(100, 130, 60, 15);
    const auto same = [&](const char* caption, bool accessKeys, const char* otherCaption) {
        form->Label1->ShowAccelChar(accessKeys);
        form->Label1->Caption(caption);
        other->Caption(otherCaption);
        const TControlView a = TestDriver::View(form->Label1);
        const TControlView b = TestDriver::View(other);
        return a.Width == b.Width && a.Height == b.Height &&
               TestDriver::PixelsOf(form->Label1).Colors == TestDriver::PixelsOf(other).Colors;
    };
    EXPECT_TRUE(same("A&B C", true, "AB C"));
    EXPECT_TRUE(same("Mets & Põld", false, "Mets && Põld"));
    EXPECT_FALSE(same("Mets & Põld", true, "Mets && Põld"));
}

} // namespace
