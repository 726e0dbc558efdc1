// The widgets of a form other than the main form, made when first needed: showing the form,
// its handle, the focus, a text or selection set in one of its fields, a test's look at one of
// its widgets.

#include "QtNative.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ui::qt {
namespace {

// In creation order, which is the order the widgets are made and stacked in.
std::vector<TControl*>& DeferredControls() {
    static std::vector<TControl*> controls;
    return controls;
}

// The deferred form whose widgets the control waits for.
TForm* WaitedForm(const TControl& control) {
    if (auto* form = dynamic_cast<TForm*>(const_cast<TControl*>(&control)); form != nullptr)
        return form->Native().Deferred ? form : nullptr;
    for (TForm* form : {control.OwnerForm(), control.ParentForm()})
        if (form != nullptr && form->Native().Deferred)
            return form;
    return nullptr;
}

bool BelongsTo(const TControl& control, const TForm& form) {
    return &control == &form || control.OwnerForm() == &form || control.ParentForm() == &form;
}

// Controls that had widgets already but joined the form before it had its own.
void ReattachOthers(const TWinControl& parent, const std::vector<TControl*>& made) {
    for (TControl* child : parent.Controls()) {
        if (std::find(made.begin(), made.end(), child) == made.end())
            ui::backend::Mirror(*child, ui::backend::TChange::Parent);
        if (auto* container = dynamic_cast<TWinControl*>(child); container != nullptr)
            ReattachOthers(*container, made);
    }
}

void MaterialiseForm(TForm& form) {
    std::vector<TControl*>& waiting = DeferredControls();
    std::vector<TControl*> made;
    for (TControl* control : waiting)
        if (BelongsTo(*control, form))
            made.push_back(control);
    std::erase_if(waiting, [&form](const TControl* control) { return BelongsTo(*control, form); });
    for (TControl* control : made)
        control->Native().Deferred = false;
    // All widgets first, so that each control finds its parent's when mirrored.
    for (TControl* control : made)
        MakeWidgets(*control);
    for (TControl* control : made)
        MirrorAll(*control);
    ReattachOthers(form, made);
    if (std::exchange(form.Native().MovePending, false))
        ui::backend::MoveForm(form, form.Left(), form.Top());
    ui::backend::MirrorMenu(form);
    CreateShadowsOf(form);
}

} // namespace

bool DefersWidgets(const TControl& control) {
    if (dynamic_cast<const TForm*>(&control) != nullptr) {
        const TForm* main = Application->MainForm();
        return main != nullptr && main != &control && !main->Native().Deferred;
    }
    const TForm* owner = control.OwnerForm();
    return owner != nullptr && owner->Native().Deferred;
}

void Defer(TControl& control) {
    control.Native().Deferred = true;
    DeferredControls().push_back(&control);
}

void ForgetDeferred(const TControl& control) {
    if (!control.Native().Deferred)
        return;
    std::erase(DeferredControls(), &control);
}

void Materialise(const TControl& control) {
    if (control.Destroying())
        return;
    if (TForm* form = WaitedForm(control); form != nullptr && !form->Destroying())
        MaterialiseForm(*form);
}

} // namespace ui::qt
