#pragma once
// The standard controls: label, single-line edit field, push button, group box.

#include "Controls.h"

#include <string>

// A text on the parent's background; never takes the focus, never transparent. With AutoSize
// (the default) it takes the size of its text; with WordWrap the text wraps inside the width
// and, with AutoSize, the height follows the wrapped text.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return FAutoSize; }
    void AutoSize(bool AAutoSize);
    bool WordWrap() const { return FWordWrap; }
    void WordWrap(bool AWordWrap);
    // The control that the label names: assistive technology announces the control by the
    // label's text, as the platform's label linked to its control.
    TWinControl* FocusControl() const { return FFocusControl; }
    void FocusControl(TWinControl* AControl);
    // On (the default): an "&" of the caption marks the access key (ui::ShownCaption); off,
    // the caption shows as it stands, as a text that is no caption of the program's own must.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void ShowAccelChar(bool AShowAccelChar);
    bool ShowsAccessKeys() const override { return FShowAccelChar; }

protected:
    void FontChanged() override;
    void CaptionChanged() override;
    void BoundsChanged() override;
    void ReadBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const override;

private:
    void AdjustSize();
    void MeasureNow();
    void SettleSize();

    bool FAutoSize = true;
    bool FWordWrap = false;
    // Measured when its size is next looked at (its form's windows are made then, too).
    bool FSizeUnsettled = false;
    TWinControl* FFocusControl = nullptr;
    bool FShowAccelChar = true;
};

// A single-line edit field. Key handling, in this order: the form's menu shortcuts, Tab to the
// form's focus navigation, OnKeyDown, OnKeyPress (for keys that make a character), then the
// field's own editing. Delete, the arrows, Home and End make no character. Text that reaches
// the field otherwise (the context menu's paste, Shift+Insert, Text() from the program) does not
// pass OnKeyPress. MaxLength holds for typing and pasting alike.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);

    // The field's text. Caption() is not used for an edit field.
    std::string Text() const;
    // Replaces the text; runs OnChange when the text differs from the old one. A text longer
    // than MaxLength is cut to MaxLength characters.
    void Text(const std::string& AText);
    // At most this many characters can be typed or pasted; 0 means no limit.
    int MaxLength() const { return FMaxLength; }
    void MaxLength(int AMaxLength);
    // On (the default): receiving the focus other than by a mouse click selects the whole text.
    bool AutoSelect() const { return FAutoSelect; }
    void AutoSelect(bool AAutoSelect);

    void SelectAll();
    // In characters, not bytes.
    int SelStart() const;
    void SelStart(int ASelStart);
    int SelLength() const;
    void SelLength(int ASelLength);

    // Runs after every change of the text, however it came: typing, deleting, pasting, or the
    // program setting it.
    TNotifyEvent OnChange;

    bool TakesFocus() const override { return true; }
    // Selects the whole text as SelectsAllOnFocus tells.
    void FocusEntered(bool ByMouse, bool BackToLast) override;
    // For the backend: the real field changed its text.
    void DoChange();

private:
    int FMaxLength = 0;
    bool FAutoSelect = true;
};

// A push button; Enter or Space presses it while it has the focus.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    bool TakesFocus() const override { return true; }
    bool PressedByEnter() const override { return true; }
    bool ShowsAccessKeys() const override { return true; }
};

// A frame with an optional caption that groups controls; it takes no focus.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    bool ShowsAccessKeys() const override { return true; }
};
