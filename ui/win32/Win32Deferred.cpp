// The windows of the controls a form owns, made with the form's own when first needed: showing
// the form, its handle, a text or selection set in one of its fields, a
// test's look at one of its controls.

#include "Win32Native.h"

#include <algorithm>
#include <vector>

namespace ui::win32 {
namespace {

// In creation order, which is the order the windows are made and stacked in.
std::vector<TControl*>& DeferredControls() {
    static std::vector<TControl*> controls;
    return controls;
}

bool BelongsTo(const TControl& control, const TForm& form) {
    return control.OwnerForm() == &form || control.ParentForm() == &form;
}

} // namespace

bool DefersWindow(const TControl& control) {
    if (dynamic_cast<const TForm*>(&control) != nullptr)
        return false; // a form's window is made on demand anyway
    const TForm* owner = control.OwnerForm();
    return owner != nullptr && owner->Native().Window == nullptr;
}

void Defer(TControl& control) {
    control.Native().Deferred = true;
    DeferredControls().push_back(&control);
}

void ForgetDeferred(const TControl& control) {
    if (control.Native().Deferred)
        std::erase(DeferredControls(), &control);
}

void MakeDeferredWindows(TForm& form) {
    std::vector<TControl*>& waiting = DeferredControls();
    std::vector<TControl*> made;
    for (TControl* control : waiting)
        if (BelongsTo(*control, form))
            made.push_back(control);
    std::erase_if(waiting, [&form](const TControl* control) { return BelongsTo(*control, form); });
    // All windows first, so that each control finds its parent's when mirrored.
    for (TControl* control : made) {
        control->Native().Deferred = false;
        MakeControlWindow(*control);
    }
    for (TControl* control : made)
        MirrorAll(*control);
}

HWND MadeWindow(const TControl& control) {
    if (control.Native().Deferred && !control.Destroying())
        if (TForm* form = control.OwnerForm(); form != nullptr)
            FormWindow(*form);
    return control.Native().Window;
}

} // namespace ui::win32
