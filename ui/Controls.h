#pragma once
// Controls: positions and sizes in pixels at 96 pixels per inch (the platform scales them on a
// denser screen), captions as UTF-8, fonts, cursors, hints, and the event forms.
//
// Ownership is the platform's: a control is created with an owner, which frees it, and a
// parent, inside which it is drawn: `Label1 = new TLabel(this); Label1->Parent(GroupBox1);`.
// A control's font starts as a copy of its parent's font when the parent is set; set the font
// after the parent.
//
// Every handler that the layer runs (OnClick, OnKeyPress, ...) runs through one dispatch:
// EAbort leaving it is dropped in silence, any other error is shown by the application's
// default error display (Forms.h) and the program goes on.

#include "Classes.h"
#include "ControlRules.h"
#include "Graphics.h"
#include "Handles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHandPoint = -21;

// Key is the virtual-key code (SysApi.h); setting it to 0 skips the control's own handling of
// the key (the character it makes still follows, as on Windows).
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
// Key is the character that the keystroke makes, as Windows makes it (one byte of Windows-1252:
// Backspace 8, Enter 13, Escape 27, Ctrl with a letter 1 to 26). Setting it to 0, or raising
// EAbort, drops the keystroke before the control sees it.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TWinControl;
class TForm;

namespace ui::backend {
enum class TChange;
}

class TControl : public TComponent {
public:
    struct TNative; // the backend's real widget
    // Each backend defines it where its TNative is whole.
    struct TNativeDeleter {
        void operator()(TNative* native) const;
    };
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void Parent(TWinControl* AParent);
    // The form this control is on (itself for a form), or null.
    TForm* ParentForm() const;
    // The nearest form among the control's owners, or null.
    TForm* OwnerForm() const;

    // Relative to the parent's client area; for a control inside a group box, relative to the
    // group box's top-left corner. A form's bounds are its outer frame on the desktop.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int Left() const;
    void Left(int ALeft);
    int Top() const;
    void Top(int ATop);
    int Width() const;
    void Width(int AWidth);
    int Height() const;
    void Height(int AHeight);
    virtual int ClientWidth() const;
    virtual void ClientWidth(int AWidth);
    virtual int ClientHeight() const;
    virtual void ClientHeight(int AHeight);

    // The control's own setting; it is seen only while its parents are visible too.
    bool Visible() const { return FVisible; }
    void Visible(bool AVisible);
    void Show() { Visible(true); }
    void Hide() { Visible(false); }
    bool Enabled() const { return FEnabled; }
    void Enabled(bool AEnabled);

    const std::string& Caption() const { return FCaption; }
    void Caption(const std::string& ACaption);
    // The caption as the control shows it, its "&"s read as its kind reads them
    // (ui::ShownCaption).
    ui::TShownCaption CaptionShown() const;
    // Whether this kind of control reads an "&" of its caption as an access key's mark.
    virtual bool ShowsAccessKeys() const { return false; }

    // The hint is shown after the usual delay while the pointer rests on the control, when
    // ShowHint is on and the hint is not empty, in the shaped hint window while a TLMDShapeHint
    // exists and is enabled (ShapeHint.h, HintTiming.h).
    const std::string& Hint() const { return FHint; }
    void Hint(const std::string& AHint);
    bool ShowHint() const { return FShowHint; }
    void ShowHint(bool AShowHint);
    // Whether resting the pointer on the control shows its hint.
    bool HintWanted() const { return FShowHint && !FHint.empty(); }

    TCursor Cursor() const { return FCursor; }
    void Cursor(TCursor ACursor);
    // The background; controls are never transparent. It is the parent's colour, taken when the
    // parent is set, until the control is given a colour of its own.
    TColor Color() const { return FColor; }
    void Color(TColor AColor);

    const std::unique_ptr<TFont> Font;

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Runs OnClick, as a mouse click does; nothing is drawn pressed. Called from code, an
    // error leaves it to the caller; a real click's error goes to the default error display.
    virtual void Click();

    void Name(const std::string& AName) override;
    using TComponent::Name;

    // For the backend and the test driver only.
    TNative& Native() const { return *FNative; }
    // True from the start of the destructor on: nothing more is mirrored into the real widget,
    // and its events are no longer taken.
    bool Destroying() const { return FDestroying; }
    // This control as a form, or null.
    virtual TForm* AsForm() const { return nullptr; }
    // Enter and leave come in pairs: a second enter or leave in a row is dropped.
    void DoMouseEnter();
    void DoMouseLeave();
    bool MouseInside() const { return FMouseInside; }

protected:
    explicit TControl(TComponent* AOwner);
    virtual void FontChanged();
    virtual void CaptionChanged();
    virtual void VisibleChanged();
    virtual void BoundsChanged();
    // Lets a control whose real position can change on its own (a form that the user moves)
    // report where it stands now.
    virtual void ReadBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const;
    // Tells the backend of a change; a form has an entry of its own there.
    virtual void MirrorChange(ui::backend::TChange change);

private:
    std::unique_ptr<TNative, TNativeDeleter> FNative;
    bool FDestroying = false;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    std::string FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    bool FMouseInside = false;

    friend class TWinControl;
    friend class TForm;
};

// A control that draws itself and never takes the keyboard focus (labels, speed buttons). It
// clicks when the left mouse button, pressed on it, is released over it.
class TGraphicControl : public TControl {
public:
    // For the backend: the left mouse button went down on the control (a double click's second
    // press too), and came up again with the pointer inside the control or not.
    void DoLeftButtonDown();
    void DoLeftButtonUp(bool Inside);

protected:
    using TControl::TControl;
    // True from a press of the left button on the control until its release.
    bool Pressed() const { return FPress.Pressed(); }
    // The left button went down or came up: a control drawn pressed is drawn anew, before the
    // click, which may take its widget away.
    virtual void PressChanged() {}

private:
    ui::TPressAndRelease FPress;
};

// A control that can hold other controls and, where its kind allows, take the keyboard focus.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // The controls whose parent this is, in creation order.
    const std::vector<TControl*>& Controls() const { return FControls; }

    // The place among the siblings in tab order, from 0; a new control goes last. Setting it
    // moves the control there and the others after it up by one. -1 without a parent.
    int TabOrder() const;
    void TabOrder(int ATabOrder);
    // The child controls in tab order.
    const std::vector<TWinControl*>& TabList() const { return FTabList; }
    bool TabStop() const { return FTabStop; }
    void TabStop(bool ATabStop);

    // True when the control can take the focus now: its kind takes it, it is a tab stop,
    // enabled and seen.
    virtual bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // The window handle, created on demand without showing the window.
    ui::sys::HWND Handle();
    bool HandleAllocated() const;

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // For the backend: whether this kind of control takes the focus at all.
    virtual bool TakesFocus() const { return false; }
    // For the backend: the keyboard focus arrived at the control, by a mouse click or not.
    void DoFocusIn(bool ByMouse);
    // For the key routing: whether Enter, as EnterPressesButton tells it, presses this kind of
    // control while it has the focus.
    virtual bool PressedByEnter() const { return false; }
    // For the form: the focus entered this control, from another control or from none (not
    // BackToLast), or came back to it when its form was merely activated again.
    virtual void FocusEntered(bool ByMouse, bool BackToLast);

protected:
    using TControl::TControl;

private:
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;

    friend class TControl;
};
