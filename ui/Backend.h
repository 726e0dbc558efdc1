#pragma once
// What the common code asks of a backend. The common code keeps every property; a backend
// makes the real widgets, mirrors the properties into them, and feeds the real events back
// (TControl::DoMouseEnter, RouteKeyDown, TForm::DoActivate, ...). Not for the windows.

#include "Buttons.h"
#include "Controls.h"
#include "FormShadow.h"
#include "Forms.h"
#include "Geometry.h"
#include "Menus.h"
#include "ShapeHint.h"
#include "StdCtrls.h"

#include <chrono>
#include <string>
#include <vector>

namespace ui::backend {

// What changed in the common code, for the backend to mirror.
enum class TChange {
    Bounds,
    Visible,
    Enabled,
    Caption,
    Font,
    Color,
    Cursor,
    Hint,
    Parent,
    Name,         // the component's name, which the real widget carries for tools and tests
    Frame,        // a form's border style or border icons
    WordWrap,     // a label's wrapping
    FocusControl, // the control that a label names
    MaxLength,    // an edit field's length limit
    Look,         // a speed button's picture, number of glyphs or flatness: drawn again
};

// The backend's own records behind the layer's objects, made with them; the deleter types of
// the public headers (TControl::TNativeDeleter, ...), which each backend defines, free them.
TControl::TNative* NewControlNative();
TMenuItem::TNative* NewMenuItemNative();
TLMDFormShadow::TNative* NewShadowNative();
TBitmap::TImage* NewImage();

// Reads the program's picture of that name into the image; false, leaving the image as it
// was, when the program has none.
bool ReadResourceImage(TBitmap::TImage& image, const std::string& resourceName);

// The real widgets, made when the common code says (Deferred.h): a form's top-level window
// with every property of the form mirrored into it; a control's own, unmirrored, and then every
// property mirrored once all the controls made with it have theirs; last, for a form made with
// its controls, what belongs to the whole (its menu bar, its shadow).
void MakeForm(TForm& form);
void MakeControl(TControl& control);
void MirrorAll(TControl& control);
void FormMade(TForm& form);
void DestroyWidget(TControl& control);
void Mirror(TControl& control, TChange change);
void MirrorForm(TForm& form, TChange change);

void Start();
void SetFocus(TWinControl& control);
bool HasFocus(const TWinControl& control);
bool IsSeen(const TControl& control);
sys::HWND Handle(TWinControl& control);
bool HandleAllocated(const TWinControl& control);

// The extent of a text drawn in the font as a label draws it: in one line (wrapWidth 0), or
// wrapped within wrapWidth pixels.
ui::TTextExtent MeasureLabelText(const TFont& font, const std::string& text, int wrapWidth);

std::string EditText(const TEdit& edit);
// A text other than the field's, within its MaxLength (TEdit::Text sees to both); the caret
// goes after it.
void SetEditText(TEdit& edit, const std::string& text);
void SelectEdit(TEdit& edit, int start, int length);
int EditSelStart(const TEdit& edit);
int EditSelLength(const TEdit& edit);

// Forms: outer frame and client size, showing, the nested loop of a modal display.
using TFrame = ui::TBounds;
TFrame FormFrame(const TForm& form);
// The outer size the form will have for a client size (frame and menu bar added).
TFrame OuterFor(const TForm& form);
TFrame DesktopArea();
void MoveForm(TForm& form, int left, int top);
// Shows the form in that state (TForm::WindowState, wanted before the showing).
void ShowForm(TForm& form, bool modal, TWindowState state);
void HideForm(TForm& form);
void RunModalLoop(TForm& form);
void EndModalLoop(TForm& form);
bool IsActive(const TForm& form);
// The state of a form that is seen, and its change.
TWindowState FormState(const TForm& form);
void SetFormState(TForm& form, TWindowState state);
void ActivateWindow(TForm& form);
// The program's form that is the active window now, or null.
TForm* ActiveForm();
void MirrorMenu(TForm& form);

void CreateMenuItem(TMenuItem& item);
void DestroyMenuItem(TMenuItem& item);

// For a shadow whose owner is a form.
void CreateShadow(TLMDFormShadow& shadow);
void MirrorShadow(TLMDFormShadow& shadow);
void DestroyShadow(TLMDFormShadow& shadow);

// The hint (HintTiming.h): the shaped window shown for the control, its nose at the pointer,
// and hidden; the one timer, which a start sets anew and which calls ui::HintTimerDue.
void ShowHintWindow(TControl& control, const TLMDShapeHint& shape);
void HideHintWindow();
void StartHintTimer(std::chrono::milliseconds delay);
void StopHintTimer();

TColor SystemColor(TColor color);
void ShowErrorBox(const std::string& caption, const std::string& text);
void RunEventLoop();
void QuitEventLoop();
void SetApplicationTitle(const std::string& title);
void SetApplicationIcon(const TBitmap& icon);

// The desktop's opener for a link or file, started without a shell; failures are silent. The
// owner window, verb, parameters, directory and show command are the caller's requests: the
// Win32 backend hands them to the system's shell, the Qt backend needs the file alone.
void OpenWithDesktop(sys::HWND owner, const char* verb, const std::string& file,
                     const char* parameters, const char* directory, int showCommand);
// The process's own arguments, the program first.
std::vector<std::string> ProcessCommandLine();
// A modal box of the application as the look asks; returns the ID of the button that answered
// it, or anything else when it ended without one.
int ShowMessageBox(sys::HWND owner, const std::string& text, const std::string& caption,
                   const ui::TMessageBoxLook& look);

} // namespace ui::backend
