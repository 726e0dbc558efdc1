// When a form and its controls get their native windows: what makes them, what leaves them
// waiting, and which controls wait at all. The rule is the layer's own, the same on every
// backend; these tests read nothing of the widgets.

#include "Deferred.h"
#include "TestForms.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Without a menu, so that no backend needs the real window to measure the frame.
class TPlainForm : public TForm {
public:
    explicit TPlainForm(TComponent* AOwner) : TForm(AOwner) {
        Group = new TGroupBox(this);
        Group->Parent(this);
        Edit = new TEdit(this);
        Edit->Parent(Group);
        Label = new TLabel(this);
        Label->Parent(this);
    }

    bool AllWait() const {
        return ui::WaitsForNative(*this) && ui::WaitsForNative(*Group) &&
               ui::WaitsForNative(*Edit) && ui::WaitsForNative(*Label);
    }
    bool NoneWaits() const {
        return !ui::WaitsForNative(*this) && !ui::WaitsForNative(*Group) &&
               !ui::WaitsForNative(*Edit) && !ui::WaitsForNative(*Label);
    }

    TGroupBox* Group;
    TEdit* Edit;
    TLabel* Label;
};

TFormPtr<TPlainForm> MakePlainForm() {
    return TFormPtr<TPlainForm>(new TPlainForm(nullptr));
}

struct TNeedCase {
    const char* Name;
    std::function<void(TPlainForm&)> Act;
    bool Makes;
};

const TNeedCase NeedCases[] = {
    {"properties set",
     [](TPlainForm& form) {
         form.Caption("Form");
         form.SetBounds(10, 20, form.Width(), form.Height());
         form.ClientWidth(200);
         form.BorderStyle(bsDialog);
         form.Label->Caption("Label");
         form.Label->WordWrap(true);
         form.Edit->MaxLength(4);
         form.Edit->Color(clRed);
         form.Group->Enabled(false);
         form.ActiveControl(form.Edit);
     },
     false},
    {"a field's text and selection read",
     [](TPlainForm& form) {
         EXPECT_EQ(form.Edit->Text(), "");
         EXPECT_EQ(form.Edit->SelStart(), 0);
         EXPECT_EQ(form.Edit->SelLength(), 0);
     },
     false},
    {"showing", [](TPlainForm& form) { form.Show(); }, true},
    {"its handle", [](TPlainForm& form) { form.Handle(); }, true},
    {"a control's handle", [](TPlainForm& form) { form.Edit->Handle(); }, true},
    {"the focus", [](TPlainForm& form) { form.Edit->SetFocus(); }, true},
    {"a field's text set", [](TPlainForm& form) { form.Edit->Text("12"); }, true},
    {"a selection set", [](TPlainForm& form) { form.Edit->SelStart(0); }, true},
    {"all selected", [](TPlainForm& form) { form.Edit->SelectAll(); }, true},
    // The state waits for the showing, as the form does.
    {"its window state set", [](TPlainForm& form) { form.WindowState(wsMaximized); }, false},
    {"a control joining a window made already",
     [](TPlainForm& form) {
         auto made = MakePlainForm();
         made->Handle();
         form.Label->Parent(made.get());
         form.Label->Parent(&form);
     },
     true},
    {"a control joining another waiting form",
     [](TPlainForm& form) {
         auto waiting = MakePlainForm();
         form.Label->Parent(waiting.get());
         form.Label->Parent(&form);
     },
     false},
};

TEST(NativeWindows, AFormAndItsControlsWaitUntilOneOfThemIsNeeded) {
    for (const TNeedCase& row : NeedCases) {
        SCOPED_TRACE(row.Name);
        auto form = MakePlainForm();
        ASSERT_TRUE(form->AllWait());
        row.Act(*form);
        // The form and its controls are made together or not at all.
        EXPECT_TRUE(row.Makes ? form->NoneWaits() : form->AllWait());
    }
}

TEST(NativeWindows, AControlOfAFormMadeAlreadyOrOfNoFormIsMadeAtOnce) {
    auto form = MakePlainForm();
    form->Handle();
    auto* late = new TLabel(form.get());
    EXPECT_FALSE(ui::WaitsForNative(*late));
    TFormPtr<TPlainForm> waiting(MakePlainForm());
    const std::unique_ptr<TLabel> loose(new TLabel(nullptr));
    EXPECT_FALSE(ui::WaitsForNative(*loose));
    // Put on a waiting form, it stays made, and the form is not made for it.
    loose->Parent(waiting.get());
    EXPECT_FALSE(ui::WaitsForNative(*loose));
    EXPECT_TRUE(waiting->AllWait());
    loose->Parent(nullptr);
}

TEST(NativeWindows, TheMainFormIsMadeBeforeAnyOtherForm) {
    TPlainForm* main = nullptr;
    Application->CreateForm(main);
    const TFormPtr<TPlainForm> mainOwner(main);
    ASSERT_EQ(Application->MainForm(), main);
    auto other = MakePlainForm();
    ASSERT_TRUE(main->AllWait());
    other->Edit->Text("1");
    EXPECT_TRUE(main->NoneWaits());
    EXPECT_TRUE(other->NoneWaits());
}

// What may happen to a label before its size is looked at.
struct TLabelCase {
    const char* Name;
    std::function<void(TLabel&)> Steps;
};

const char* const ShortText = "Sünniaeg:";
const char* const LongText = "A code found correct is only well formed";

const TLabelCase LabelCases[] = {
    {"a text", [](TLabel& label) { label.Caption(ShortText); }},
    {"a text, then a larger font",
     [](TLabel& label) {
         label.Caption(ShortText);
         label.Font->Height(16);
     }},
    {"a text, then bounds set outright",
     [](TLabel& label) {
         label.Caption(ShortText);
         label.SetBounds(5, 6, 70, 30);
     }},
    {"bounds set, then a text",
     [](TLabel& label) {
         label.SetBounds(5, 6, 70, 30);
         label.Caption(ShortText);
     }},
    {"a text, then moved",
     [](TLabel& label) {
         label.Caption(LongText);
         label.Left(40);
     }},
    {"a text, then wrapped inside the width it took",
     [](TLabel& label) {
         label.Caption(ShortText);
         label.WordWrap(true);
         label.Caption(LongText);
     }},
    {"a text, then sized by hand",
     [](TLabel& label) {
         label.Caption(ShortText);
         label.AutoSize(false);
         label.Caption(LongText);
     }},
    {"sized by hand, then sized to its text again",
     [](TLabel& label) {
         label.AutoSize(false);
         label.Caption(LongText);
         label.AutoSize(true);
     }},
};

// A waiting form's label is measured only once its size is looked at (measuring loads its
// font), and then it has the size that a label measured at every change has.
TEST(NativeWindows, AWaitingLabelHasTheSizeThatMeasuringAtEveryChangeGives) {
    for (const TLabelCase& row : LabelCases) {
        SCOPED_TRACE(row.Name);
        auto waiting = MakePlainForm();
        auto made = MakePlainForm();
        made->Handle();
        row.Steps(*waiting->Label);
        row.Steps(*made->Label);
        const TLabel& a = *waiting->Label;
        const TLabel& b = *made->Label;
        EXPECT_EQ(a.Left(), b.Left());
        EXPECT_EQ(a.Top(), b.Top());
        EXPECT_EQ(a.Width(), b.Width());
        EXPECT_EQ(a.Height(), b.Height());
        EXPECT_GT(b.Width(), 0);
        EXPECT_TRUE(waiting->AllWait());
    }
}

TEST(NativeWindows, AControlThatGoesWhileWaitingIsNotMadeWithItsForm) {
    auto form = MakePlainForm();
    delete form->Label;
    form->Label = nullptr;
    form->Handle();
    EXPECT_FALSE(ui::WaitsForNative(*form));
    EXPECT_FALSE(ui::WaitsForNative(*form->Edit));
}

} // namespace
