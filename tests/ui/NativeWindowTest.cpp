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

TEST(NativeWindows, AControlThatGoesWhileWaitingIsNotMadeWithItsForm) {
    auto form = MakePlainForm();
    delete form->Label;
    form->Label = nullptr;
    form->Handle();
    EXPECT_FALSE(ui::WaitsForNative(*form));
    EXPECT_FALSE(ui::WaitsForNative(*form->Edit));
}

} // namespace
