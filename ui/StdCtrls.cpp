#include "StdCtrls.h"

#include "Backend.h"
#include "ControlRules.h"
#include "Deferred.h"
#include "Geometry.h"

namespace backend = ui::backend;

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    ui::ControlCreated(*this);
    // Sized before it has a window, as the platform's label is.
    AdjustSize();
}

void TLabel::AutoSize(bool AAutoSize) {
    SettleSize();
    FAutoSize = AAutoSize;
    AdjustSize();
}

void TLabel::WordWrap(bool AWordWrap) {
    SettleSize();
    FWordWrap = AWordWrap;
    backend::Mirror(*this, backend::TChange::WordWrap);
    AdjustSize();
}

void TLabel::ShowAccelChar(bool AShowAccelChar) {
    if (AShowAccelChar == FShowAccelChar)
        return;
    FShowAccelChar = AShowAccelChar;
    CaptionChanged();
}

void TLabel::FocusControl(TWinControl* AControl) {
    FFocusControl = AControl;
    backend::Mirror(*this, backend::TChange::FocusControl);
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::CaptionChanged() {
    TControl::CaptionChanged();
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (!FAutoSize)
        return;
    // Measuring loads the font: a label whose form waits for its windows (the about window at
    // start-up) is measured only once its size is looked at, with its last text and font, which
    // is what measuring at every change would have left.
    if (ui::WaitsForNative(*this)) {
        FSizeUnsettled = true;
        return;
    }
    MeasureNow();
}

void TLabel::SettleSize() {
    if (FSizeUnsettled)
        MeasureNow();
}

void TLabel::MeasureNow() {
    FSizeUnsettled = false;
    const ui::TSize size = ui::LabelAutoSize(
        CaptionShown().Text, FWordWrap, Width(), [this](const std::string& text, int wrap) {
            return backend::MeasureLabelText(*Font, text, wrap);
        });
    if (size.Width != Width() || size.Height != Height())
        SetBounds(Left(), Top(), size.Width, size.Height);
}

// Bounds set outright replace the size a measurement would have given.
void TLabel::BoundsChanged() {
    FSizeUnsettled = false;
    TGraphicControl::BoundsChanged();
}

void TLabel::ReadBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const {
    // The size that the label has had since its last change, measured on this first look.
    const_cast<TLabel*>(this)->SettleSize();
    TGraphicControl::ReadBounds(ALeft, ATop, AWidth, AHeight);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop(true);
    Color(clWindow);
    ui::ControlCreated(*this);
}

std::string TEdit::Text() const {
    return backend::EditText(*this);
}

void TEdit::Text(const std::string& AText) {
    ui::NeedNative(*this);
    // No value from TextForField means that the field is not written at all.
    if (const std::optional<std::string> text = ui::TextForField(Text(), AText, FMaxLength))
        backend::SetEditText(*this, *text);
}

void TEdit::MaxLength(int AMaxLength) {
    // A negative limit becomes 0, which means no limit.
    FMaxLength = AMaxLength < 0 ? 0 : AMaxLength;
    backend::Mirror(*this, backend::TChange::MaxLength);
}

void TEdit::AutoSelect(bool AAutoSelect) {
    FAutoSelect = AAutoSelect;
}

void TEdit::SelectAll() {
    ui::NeedNative(*this);
    backend::SelectEdit(*this, 0, -1);
}

int TEdit::SelStart() const {
    return backend::EditSelStart(*this);
}

void TEdit::SelStart(int ASelStart) {
    ui::NeedNative(*this);
    // Setting the start drops the selection, so set SelStart before SelLength: start 2, then
    // length 3, selects characters 2 to 4.
    backend::SelectEdit(*this, ASelStart, 0);
}

int TEdit::SelLength() const {
    return backend::EditSelLength(*this);
}

void TEdit::SelLength(int ASelLength) {
    ui::NeedNative(*this);
    backend::SelectEdit(*this, SelStart(), ASelLength);
}

void TEdit::FocusEntered(bool ByMouse, bool BackToLast) {
    if (ui::SelectsAllOnFocus(FAutoSelect, ByMouse, BackToLast))
        SelectAll();
}

void TEdit::DoChange() {
    // OnChange is tested inside the dispatched call, so the handler used is the one set when that
    // call runs.
    DispatchEvent([this] {
        if (OnChange)
            OnChange(this);
    });
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop(true);
    ui::ControlCreated(*this);
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    ui::ControlCreated(*this);
}
