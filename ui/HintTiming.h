#pragma once
// When the application's hint shows and what hides it, the same on every backend. The pointer
// entering and leaving a control comes through TControl::DoMouseEnter and DoMouseLeave, a key
// through the key routing; a backend reports a mouse button going down (CancelHint), shows and
// hides the hint window when told, and runs the one timer (Backend.h).
//
// The hint of a control that wants one (TControl::HintWanted) shows once the pointer has been on
// the control for HintShowDelay, in the shaped window of TLMDShapeHint (none shows without
// one); it goes after HintHidePause, or before when the pointer leaves the control, a mouse
// button goes down or a key is pressed. It shows once per stay of the pointer.

#include <chrono>

class TControl;

namespace ui {

constexpr std::chrono::milliseconds HintShowDelay{500};  // the platform's HintPause
constexpr std::chrono::milliseconds HintHidePause{2500}; // the platform's HintHidePause

void HintPointerEntered(TControl& control);
void HintPointerLeft(const TControl& control);
// A key was pressed or a mouse button went down: the hint, shown or waiting, goes.
void CancelHint();
// A control that goes takes its hint with it.
void HintControlGone(const TControl& control);
// For the backend: the hint's timer ran out.
void HintTimerDue();
// The control whose hint is shown now, or null.
TControl* HintShownFor();

} // namespace ui
