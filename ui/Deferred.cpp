// Which native windows wait and what makes them (Deferred.h); the backends make them when
// asked.

#include "Deferred.h"

#include "Backend.h"
#include "Forms.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// In creation order, which is the order the native windows are made and stacked in.
std::vector<TControl*>& Waiting() {
    static std::vector<TControl*> controls;
    return controls;
}

// The waiting form whose windows the control waits for: a form its own, a control its owner's
// or the one it stands on.
TForm* WaitedForm(const TControl& control) {
    if (TForm* self = control.AsForm(); self != nullptr)
        return WaitsForNative(*self) ? self : nullptr;
    for (TForm* form : {control.OwnerForm(), control.ParentForm()})
        if (form != nullptr && WaitsForNative(*form))
            return form;
    return nullptr;
}

bool BelongsTo(const TControl& control, const TForm& form) {
    return control.OwnerForm() == &form || control.ParentForm() == &form;
}

// Controls that had native windows already but joined the form before it had its own.
void ReattachOthers(const TWinControl& parent, const std::vector<TControl*>& made) {
    for (TControl* child : parent.Controls()) {
        if (std::find(made.begin(), made.end(), child) == made.end())
            backend::Mirror(*child, backend::TChange::Parent);
        if (auto* container = dynamic_cast<TWinControl*>(child); container != nullptr)
            ReattachOthers(*container, made);
    }
}

void MakeWaitingForm(TForm& form) {
    if (TForm* main = Application->MainForm(); main != nullptr && main != &form)
        NeedNative(*main);
    std::vector<TControl*>& waiting = Waiting();
    std::vector<TControl*> made;
    for (TControl* control : waiting)
        if (control != &form && BelongsTo(*control, form))
            made.push_back(control);
    // Out of the list before anything is made, so that nothing below makes them again.
    std::erase_if(waiting, [&form](const TControl* control) { return BelongsTo(*control, form); });
    backend::MakeForm(form);
    // All native windows first, so that each control finds its parent's when mirrored.
    for (TControl* control : made)
        backend::MakeControl(*control);
    for (TControl* control : made)
        backend::MirrorAll(*control);
    ReattachOthers(form, made);
    backend::FormMade(form);
}

} // namespace

void ControlCreated(TControl& control) {
    backend::Start();
    if (const TForm* form = control.OwnerForm(); form != nullptr && WaitsForNative(*form)) {
        Waiting().push_back(&control);
        return;
    }
    backend::MakeControl(control);
    backend::MirrorAll(control);
}

void FormCreated(TForm& form) {
    backend::Start();
    Waiting().push_back(&form);
}

void ControlGone(const TControl& control) {
    std::erase(Waiting(), &control);
}

bool WaitsForNative(const TControl& control) {
    const std::vector<TControl*>& waiting = Waiting();
    return std::find(waiting.begin(), waiting.end(), &control) != waiting.end();
}

void NeedNative(const TControl& control) {
    if (TForm* form = WaitedForm(control); form != nullptr)
        MakeWaitingForm(*form);
}

} // namespace ui
