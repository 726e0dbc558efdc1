// The controls' common part: properties are kept here and mirrored into the real widget.

#include "Controls.h"

#include "Backend.h"
#include "Deferred.h"
#include "Forms.h"
#include "HintTiming.h"

#include <algorithm>
#include <utility>

using ui::backend::TChange;

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), Font(std::make_unique<TFont>()),
      FNative(ui::backend::NewControlNative()) {
    // The font belongs to the control and goes with it, so the captured pointer stays good.
    // FontChanged is virtual, so a derived control can add its own reaction to a font change.
    Font->OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // The destructors of derived classes have run by now, so the flag is still false while they
    // work.
    FDestroying = true;
    // Leaves the waiting list first: if the form's windows are made later, that pass must not meet
    // a pointer to a control that is gone.
    ui::ControlGone(*this);
    ui::HintControlGone(*this);
    // Owned components go while this control's own widget still exists. Children have already lost
    // this control as their parent, in ~TWinControl.
    DestroyComponents();
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    ui::backend::DestroyWidget(*this);
}

// Setting the same parent again does nothing, so a font changed since then is not overwritten.
// Otherwise the old parent is left before the new one is joined, which keeps the control in one
// parent's lists at a time.
void TControl::Parent(TWinControl* AParent) {
    if (AParent == FParent)
        return;
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    FParent = AParent;
    if (FParent != nullptr) {
        FParent->AddControl(this);
        // The parent's font, and its colour unless the control has its own (an edit field's
        // window colour), as the platform's ParentFont and ParentColor give.
        Font->Assign(*FParent->Font);
        // Written to the field directly: the Color setter would clear FParentColor, and the next
        // parent's colour would no longer be taken.
        if (FParentColor)
            FColor = FParent->Color();
        // A waiting control that joins a real widget made already needs its own now.
        if (ui::WaitsForNative(*this) && !ui::WaitsForNative(*FParent))
            ui::NeedNative(*this);
    }
    // Sent for a null parent too; the control then keeps the font and colour it had.
    MirrorChange(TChange::Parent);
    MirrorChange(TChange::Color);
}

// Climbs to the topmost parent and asks whether that is a form. A control whose chain ends in
// something else, or that has no parent and is no form, gets null.
TForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->FParent != nullptr)
        control = control->FParent;
    return control->AsForm();
}

TForm* TControl::OwnerForm() const {
    for (TComponent* owner = Owner(); owner != nullptr; owner = owner->Owner())
        if (auto* form = dynamic_cast<TForm*>(owner); form != nullptr)
            return form;
    return nullptr;
}

// A negative size becomes 0 while a position may be negative: (5, -3, -10, 20) is kept as 5, -3,
// 0, 20.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = std::max(AWidth, 0);
    FHeight = std::max(AHeight, 0);
    BoundsChanged();
}

void TControl::ReadBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const {
    ALeft = FLeft;
    ATop = FTop;
    AWidth = FWidth;
    AHeight = FHeight;
}

// The four getters read through the virtual ReadBounds, so a form answers with where its window
// stands, not with the stored fields.
int TControl::Left() const {
    int l, t, w, h;
    ReadBounds(l, t, w, h);
    return l;
}

int TControl::Top() const {
    int l, t, w, h;
    ReadBounds(l, t, w, h);
    return t;
}

int TControl::Width() const {
    int l, t, w, h;
    ReadBounds(l, t, w, h);
    return w;
}

int TControl::Height() const {
    int l, t, w, h;
    ReadBounds(l, t, w, h);
    return h;
}

// Each single setter passes on the other three values as the getters report them, so a form that
// the user has moved keeps its present place in the other direction.
void TControl::Left(int ALeft) {
    SetBounds(ALeft, Top(), Width(), Height());
}
void TControl::Top(int ATop) {
    SetBounds(Left(), ATop, Width(), Height());
}
void TControl::Width(int AWidth) {
    SetBounds(Left(), Top(), AWidth, Height());
}
void TControl::Height(int AHeight) {
    SetBounds(Left(), Top(), Width(), AHeight);
}
int TControl::ClientWidth() const {
    return Width();
}
void TControl::ClientWidth(int AWidth) {
    Width(AWidth);
}
int TControl::ClientHeight() const {
    return Height();
}
void TControl::ClientHeight(int AHeight) {
    Height(AHeight);
}

void TControl::BoundsChanged() {
    MirrorChange(TChange::Bounds);
}

// An unchanged value stops here; a form relies on that, as its VisibleChanged shows or hides the
// window and runs OnHide.
void TControl::Visible(bool AVisible) {
    if (AVisible == FVisible)
        return;
    FVisible = AVisible;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    MirrorChange(TChange::Visible);
}

void TControl::Enabled(bool AEnabled) {
    if (AEnabled == FEnabled)
        return;
    FEnabled = AEnabled;
    MirrorChange(TChange::Enabled);
}

void TControl::Caption(const std::string& ACaption) {
    // Writing the text a control already shows changes nothing.
    if (ACaption == FCaption)
        return;
    FCaption = ACaption;
    CaptionChanged();
}

ui::TShownCaption TControl::CaptionShown() const {
    return ui::ShownCaption(FCaption, ShowsAccessKeys());
}

void TControl::CaptionChanged() {
    MirrorChange(TChange::Caption);
}

void TControl::Hint(const std::string& AHint) {
    FHint = AHint;
    MirrorChange(TChange::Hint);
}

void TControl::ShowHint(bool AShowHint) {
    FShowHint = AShowHint;
    MirrorChange(TChange::Hint);
}

void TControl::Cursor(TCursor ACursor) {
    FCursor = ACursor;
    MirrorChange(TChange::Cursor);
}

// Ends the following of the parent's colour for good, even when the colour given equals the
// parent's.
void TControl::Color(TColor AColor) {
    FColor = AColor;
    FParentColor = false;
    MirrorChange(TChange::Color);
}

void TControl::MirrorChange(TChange change) {
    ui::backend::Mirror(*this, change);
}

void TControl::FontChanged() {
    MirrorChange(TChange::Font);
}

void TControl::Name(const std::string& AName) {
    TComponent::Name(AName);
    MirrorChange(TChange::Name);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DoMouseEnter() {
    if (std::exchange(FMouseInside, true))
        return;
    ui::HintPointerEntered(*this);
    DispatchEvent([this] {
        if (OnMouseEnter)
            OnMouseEnter(this);
    });
}

void TControl::DoMouseLeave() {
    // A form being hidden calls this for all the controls on it; those the pointer is not inside
    // stop here.
    if (!std::exchange(FMouseInside, false))
        return;
    ui::HintPointerLeft(*this);
    DispatchEvent([this] {
        if (OnMouseLeave)
            OnMouseLeave(this);
    });
}

void TGraphicControl::DoLeftButtonDown() {
    FPress.Press();
    PressChanged();
}

void TGraphicControl::DoLeftButtonUp(bool Inside) {
    // The answer is taken first, because the release ends the press and PressChanged must draw the
    // control as up. Released outside, it is drawn anew but not clicked.
    const bool clicks = FPress.Release(Inside, Enabled());
    PressChanged();
    if (clicks)
        DispatchEvent([this] { Click(); });
}

TWinControl::~TWinControl() {
    // Children that belong to another owner outlive their parent here: they lose it.
    for (TControl* control : std::vector<TControl*>(FControls))
        control->Parent(nullptr);
}

void TWinControl::AddControl(TControl* control) {
    FControls.push_back(control);
    // Only windowed controls enter the tab list, at its end; labels and the like are in FControls
    // alone.
    if (auto* child = dynamic_cast<TWinControl*>(control); child != nullptr)
        FTabList.push_back(child);
}

void TWinControl::RemoveControl(TControl* control) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
    // Lets the form drop the control as its active or last entered one. While a form's own base
    // destructor runs, AsForm is no longer the form's, so this finds null and calls nothing on it.
    if (TForm* form = ParentForm(); form != nullptr)
        form->ControlLeft(control);
}

int TWinControl::TabOrder() const {
    if (Parent() == nullptr)
        return -1;
    const auto& list = Parent()->FTabList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::TabOrder(int ATabOrder) {
    if (Parent() == nullptr)
        return;
    auto& list = Parent()->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The limit is the list without this control. With A, B, C, giving A the place 9 leaves B, C,
    // clamps 9 to 2 and yields B, C, A.
    const auto place = std::clamp(ATabOrder, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + place, this);
}

void TWinControl::TabStop(bool ATabStop) {
    FTabStop = ATabStop;
}

bool TWinControl::CanFocus() const {
    return TakesFocus() && FTabStop && Enabled() && ui::backend::IsSeen(*this);
}

bool TWinControl::Focused() const {
    return ui::backend::HasFocus(*this);
}

// CanFocus is not asked here. DoFocusIn makes this the form's last entered control, so if the
// backend then reports the real focus, it counts as coming back and an edit field does not select
// its text a second time.
void TWinControl::SetFocus() {
    ui::NeedNative(*this);
    // The form takes note now: the real focus arrives only while its window is active.
    DoFocusIn(false);
    ui::backend::SetFocus(*this);
}

void TWinControl::DoFocusIn(bool ByMouse) {
    // A form that gets the focus itself is left out, so it never becomes its own active control.
    if (TForm* form = ParentForm(); form != nullptr && form != this)
        form->DoFocusChanged(this, ByMouse);
}

void TWinControl::FocusEntered(bool, bool) {}

ui::sys::HWND TWinControl::Handle() {
    // For a control of a waiting form this makes all of that form's windows, the main form's
    // before them.
    ui::NeedNative(*this);
    return ui::backend::Handle(*this);
}

bool TWinControl::HandleAllocated() const {
    return ui::backend::HandleAllocated(*this);
}
