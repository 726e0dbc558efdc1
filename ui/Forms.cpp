// Forms and the application: closing, modal display, first placement and focus, the same on
// every backend.

#include "Forms.h"

#include "Backend.h"
#include "Deferred.h"
#include "KeyRouting.h"
#include "Menus.h"
#include "Placement.h"
#include "StdCtrls.h"
#include "SysUtils.h"

#include <algorithm>
#include <utility>

TApplication* Application = new TApplication;

namespace backend = ui::backend;

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    // Controls start visible, but a form starts hidden. The field is set directly, so no
    // VisibleChanged runs and no native window is made during construction.
    FVisible = false;
    ui::FormCreated(*this);
}

TForm::~TForm() {
    // Taken off the waiting list first: from here WaitsForNative answers false for the form, so
    // nothing done while its controls are destroyed can make its native windows.
    ui::ControlGone(*this);
    // The controls go while the form is still a form, so that they can leave it.
    DestroyComponents();
    Application->FormDestroyed(this);
}

int TForm::ClientWidth() const {
    return FClientWidth;
}

void TForm::ClientWidth(int AWidth) {
    FClientWidth = std::max(AWidth, 0);
    backend::MirrorForm(*this, backend::TChange::Bounds);
}

int TForm::ClientHeight() const {
    return FClientHeight;
}

void TForm::ClientHeight(int AHeight) {
    FClientHeight = std::max(AHeight, 0);
    backend::MirrorForm(*this, backend::TChange::Bounds);
}

void TForm::BoundsChanged() {
    // Outer bounds given: the client area is what the frame and the menu bar leave of them.
    const backend::TFrame outer = backend::OuterFor(*this);
    // The outer size less the present client size is what the frame takes, and that is taken off
    // the new outer size. With a client width of 300 and an outer width of 316 the frame takes 16,
    // so an FWidth of 500 leaves 484; an FWidth below 16 leaves 0. The frame must be measured
    // before either client field changes.
    FClientWidth = std::max(FWidth - (outer.Width - FClientWidth), 0);
    FClientHeight = std::max(FHeight - (outer.Height - FClientHeight), 0);
    backend::MoveForm(*this, FLeft, FTop);
    backend::MirrorForm(*this, backend::TChange::Bounds);
}

void TForm::ReadBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const {
    // A form on screen reports its real frame, since the user may have moved it. A hidden one
    // reports the stored position and the outer size worked out from its client area.
    const backend::TFrame frame =
        backend::IsSeen(*this) ? backend::FormFrame(*this) : backend::OuterFor(*this);
    ALeft = backend::IsSeen(*this) ? frame.Left : FLeft;
    ATop = backend::IsSeen(*this) ? frame.Top : FTop;
    AWidth = frame.Width;
    AHeight = frame.Height;
}

void TForm::BorderStyle(TBorderStyle ABorderStyle) {
    FBorderStyle = ABorderStyle;
    backend::MirrorForm(*this, backend::TChange::Frame);
}

void TForm::BorderIcons(TBorderIcons ABorderIcons) {
    FBorderIcons = ABorderIcons;
    backend::MirrorForm(*this, backend::TChange::Frame);
}

void TForm::Position(TPosition APosition) {
    // Only stored: Centred reads it when the form is placed, so setting it moves nothing by
    // itself.
    FPosition = APosition;
}

TWindowState TForm::WindowState() const {
    return backend::IsSeen(*this) ? backend::FormState(*this) : FWindowState;
}

void TForm::WindowState(TWindowState AWindowState) {
    FWindowState = AWindowState;
    if (backend::IsSeen(*this))
        backend::SetFormState(*this, AWindowState);
}

void TForm::MirrorChange(backend::TChange change) {
    backend::MirrorForm(*this, change);
}

void TForm::Menu(TMainMenu* AMenu) {
    FMenu = AMenu;
    backend::MirrorMenu(*this);
}

namespace {

// A hidden window gets no leave event from the window system, wherever the pointer goes: the
// controls under the pointer are left now, so that hover styling does not outlive the showing.
void EndPointerStay(TWinControl& parent) {
    for (TControl* control : parent.Controls()) {
        // Called on the whole tree without asking where the pointer is: a control it is not inside
        // drops the extra leave.
        control->DoMouseLeave();
        if (auto* inner = dynamic_cast<TWinControl*>(control); inner != nullptr)
            EndPointerStay(*inner);
    }
}

} // namespace

void TForm::VisibleChanged() {
    if (FVisible) {
        ui::NeedNative(*this);
        PlaceAtFirstShowing();
        backend::ShowForm(*this, FModal, FWindowState);
    } else {
        FWindowState = WindowState();
        backend::HideForm(*this);
        DoMouseLeave();
        EndPointerStay(*this);
        DispatchEvent([this] {
            if (OnHide)
                OnHide(this);
        });
    }
}

void TForm::PlaceAtFirstShowing() {
    if (FPlacedOnce)
        return;
    FPlacedOnce = true;
    // The real window is made first, so that its frame can be measured where the platform
    // knows it before showing.
    Handle();
    const backend::TFrame outer = backend::OuterFor(*this);
    const ui::TPlacement placement = Centred(outer.Width, outer.Height);
    FLeft = placement.Left;
    FTop = placement.Top;
    backend::MoveForm(*this, FLeft, FTop);
}

ui::TPlacement TForm::Centred(int AWidth, int AHeight) const {
    backend::TFrame reference = backend::DesktopArea();
    // Our forms are owned by the application, not by a window: the owner's reference is the
    // main form, or the desktop without one.
    if (TForm* main = Application->MainForm();
        FPosition == poOwnerFormCenter && main != nullptr && main != this)
        reference = {main->Left(), main->Top(), main->Width(), main->Height()};
    return ui::CentredPlacement(reference.Left, reference.Top, reference.Width, reference.Height,
                                AWidth, AHeight);
}

void TForm::DoFrameShown() {
    // The frame that the window system drew at the first showing may differ from the one it
    // foretold: the placement is done again with the real one.
    const backend::TFrame frame = backend::FormFrame(*this);
    const ui::TPlacement placement = Centred(frame.Width, frame.Height);
    if (placement.Left == frame.Left && placement.Top == frame.Top)
        return;
    FLeft = placement.Left;
    FTop = placement.Top;
    backend::MoveForm(*this, FLeft, FTop);
}

void TForm::Show() {
    Visible(true);
    backend::ActivateWindow(*this);
}

void TForm::Hide() {
    Visible(false);
}

bool TForm::DoCloseRequest() {
    bool canClose = true;
    const bool completed = ui::RunHandler([&] {
        if (OnCloseQuery)
            OnCloseQuery(this, canClose);
    });
    // Either one keeps the form open: the handler clearing canClose, or RunHandler reporting that
    // the handler did not complete. Without a handler the form may close.
    return completed && canClose;
}

void TForm::Close() {
    if (!DoCloseRequest())
        return;
    if (FModal) {
        EndModal();
        return;
    }
    Hide();
    if (Application->MainForm() == this)
        Application->Terminate();
}

TModalResult TForm::ShowModal() {
    FActiveBeforeModal = backend::ActiveForm();
    FModal = true;
    FModalResult = mrNone;
    Visible(true);
    backend::ActivateWindow(*this);
    if (FModalResult == mrNone && !Application->Terminated()) {
        if (Application->Hooks.ModalShown)
            Application->Hooks.ModalShown(*this);
        backend::RunModalLoop(*this);
    }
    FModal = false;
    Visible(false);
    // Without a window manager nothing gives the focus back: the form that was active before
    // is activated again, so that its shortcuts work.
    if (FActiveBeforeModal != nullptr && FActiveBeforeModal != this &&
        backend::IsSeen(*FActiveBeforeModal))
        backend::ActivateWindow(*FActiveBeforeModal);
    FActiveBeforeModal = nullptr;
    return mrCancel;
}

void TForm::EndModal() {
    FModalResult = mrCancel;
    backend::EndModalLoop(*this);
}

bool TForm::Active() const {
    return backend::IsActive(*this);
}

void TForm::ControlLeft(const TControl* AControl) {
    // Compared as a control: one that goes is no TWinControl any more when it leaves.
    if (FActiveControl == AControl)
        ActiveControl(nullptr);
    // Cleared too, so that a later control at the same address is not mistaken for a return to
    // this one.
    if (FEnteredControl == AControl)
        FEnteredControl = nullptr;
}

void TForm::ActiveControl(TWinControl* AControl) {
    // On a form not yet seen the choice is only remembered; DoActivate gives that control the
    // focus later.
    FActiveControl = AControl;
    if (AControl != nullptr && backend::IsSeen(*this))
        AControl->SetFocus();
}

namespace {

// Walks the tree depth first, each level in tab order. A hidden or disabled control leaves out
// everything inside it, while one that takes no focus is still entered: A, a group box holding B
// and C, then D gives A, B, C, D.
void CollectFocusable(const TWinControl& parent, std::vector<TWinControl*>& order) {
    for (TWinControl* child : parent.TabList()) {
        if (!child->Visible() || !child->Enabled())
            continue;
        if (child->TakesFocus() && child->TabStop())
            order.push_back(child);
        CollectFocusable(*child, order);
    }
}

} // namespace

void TForm::FocusFirstControl() {
    std::vector<TWinControl*> order;
    CollectFocusable(*this, order);
    if (!order.empty())
        order.front()->SetFocus();
}

void TForm::SelectNext(bool GoForward) {
    std::vector<TWinControl*> order;
    CollectFocusable(*this, order);
    if (order.empty())
        return;
    const auto current = std::find(order.begin(), order.end(), FActiveControl);
    // The active control may be null, or no longer focusable; both directions then start at the
    // first control.
    if (current == order.end()) {
        order.front()->SetFocus();
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t index = current - order.begin();
    // Going back adds count - 1 rather than subtracting 1, which keeps the remainder from being
    // negative. With 3 controls, back from index 0 is (0 + 2) % 3 = 2, and forward from 2 is 3 % 3
    // = 0.
    const std::ptrdiff_t next = (index + (GoForward ? 1 : count - 1)) % count;
    order[static_cast<std::size_t>(next)]->SetFocus();
}

void TForm::DoCreate() {
    if (FCreated)
        return;
    // Set before the handler runs, so an OnCreate that fails or leads back here is not run twice.
    FCreated = true;
    DispatchEvent([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::DoActivate() {
    // The focus is settled before OnActivate, so the handler can still move it. The last active
    // control is preferred, and the first focusable one stands in when that control cannot take
    // the focus.
    if (FActiveControl == nullptr || !FActiveControl->CanFocus())
        FocusFirstControl();
    else if (!FActiveControl->Focused())
        FActiveControl->SetFocus();
    DispatchEvent([this] {
        if (OnActivate)
            OnActivate(this);
    });
}

void TForm::DoFocusChanged(TWinControl* AControl, bool ByMouse) {
    FActiveControl = AControl;
    const bool backToLast = std::exchange(FEnteredControl, AControl) == AControl;
    if (AControl != nullptr)
        AControl->FocusEntered(ByMouse, backToLast);
}

TApplication::TApplication() : TComponent(nullptr), Icon(std::make_unique<TBitmap>()) {
    Icon->OnChange = [this] { backend::SetApplicationIcon(*Icon); };
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    backend::Start();
}

void TApplication::Title(const std::string& ATitle) {
    FTitle = ATitle;
    backend::SetApplicationTitle(FTitle);
}

void TApplication::FormCreated(TForm* AForm) {
    // The first form created becomes the main form. Once it is destroyed the next one created
    // takes its place, and clearing FTerminated lets Run enter the event loop for it.
    if (FMainForm == nullptr) {
        FMainForm = AForm;
        FTerminated = false;
    }
}

void TApplication::FormDestroyed(TForm* AForm) {
    if (FMainForm == AForm)
        FMainForm = nullptr;
}

void TApplication::Run() {
    backend::Start();
    if (FMainForm == nullptr)
        return;
    FMainForm->Show();
    // Set after the showing: a Terminate called from OnShow only sets FTerminated, as there is no
    // loop to quit yet, and the check below then skips the loop.
    FRunning = true;
    if (!FTerminated)
        backend::RunEventLoop();
    FRunning = false;
    // A main form destroyed here clears FMainForm through FormDestroyed.
    DestroyComponents();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FRunning)
        backend::QuitEventLoop();
}

void TApplication::ShowException(const std::exception& E) {
    // DispatchEvent drops EAbort itself; this keeps it silent for direct callers too.
    if (dynamic_cast<const EAbort*>(&E) != nullptr)
        return;
    const auto* error = dynamic_cast<const Exception*>(&E);
    backend::ShowErrorBox(FTitle, ErrorBoxText(error != nullptr ? error->Message : E.what()));
}
