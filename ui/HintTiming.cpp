#include "HintTiming.h"

#include "Backend.h"
#include "Controls.h"
#include "ShapeHint.h"

namespace ui {
namespace {

struct THintState {
    TControl* Waiting = nullptr; // the show delay runs for it
    TControl* Shown = nullptr;   // the hide pause runs for it
};

THintState& State() {
    static THintState state;
    return state;
}

} // namespace

void HintPointerEntered(TControl& control) {
    CancelHint();
    if (!control.HintWanted())
        return;
    State().Waiting = &control;
    backend::StartHintTimer(HintShowDelay);
}

void HintPointerLeft(const TControl& control) {
    if (State().Waiting == &control || State().Shown == &control)
        CancelHint();
}

void CancelHint() {
    THintState& state = State();
    const bool shown = state.Shown != nullptr;
    if (state.Waiting == nullptr && !shown)
        return;
    state = {};
    backend::StopHintTimer();
    if (shown)
        backend::HideHintWindow();
}

void HintControlGone(const TControl& control) {
    HintPointerLeft(control);
}

void HintTimerDue() {
    THintState& state = State();
    TControl* waiting = state.Waiting;
    CancelHint();
    // The hint may have been taken away or the shaped window disabled while it waited.
    if (waiting == nullptr || !waiting->HintWanted() || TLMDShapeHint::Current() == nullptr)
        return;
    state.Shown = waiting;
    backend::ShowHintWindow(*waiting, *TLMDShapeHint::Current());
    backend::StartHintTimer(HintHidePause);
}

TControl* HintShownFor() {
    return State().Shown;
}

} // namespace ui
