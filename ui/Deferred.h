#pragma once
// When the native windows are made, the same on every backend. A form gets its native window
// when it is first needed, as the platform makes window handles on demand, and the controls it
// owns wait with it: start-up then builds the main window alone, and each waiting control is
// made once, in creation order, with every property it has by then. The common code keeps the
// properties meanwhile; what lives only in a native window makes it when set or asked for:
// showing the form, its handle, the focus, a text or selection set in one of its fields, one of
// its controls joining a window already made, a test's look at one of its controls. Reading such a
// thing makes nothing: a waiting field has no text and no selection. The main form's window comes
// before any other's, which belong to it. For the layer and its backends; not for the windows.

class TControl;
class TForm;

namespace ui {

// Called at the end of the public constructors: a control gets its native window now unless its
// form waits; a form waits.
void ControlCreated(TControl& control);
void FormCreated(TForm& form);
// A control or form that goes waits no longer, and nothing makes its form's windows for it.
void ControlGone(const TControl& control);

// True while the control (or form) has no native window because its form waits.
bool WaitsForNative(const TControl& control);
// Makes the native windows of the form the control waits for, now; nothing when they exist.
void NeedNative(const TControl& control);

} // namespace ui
