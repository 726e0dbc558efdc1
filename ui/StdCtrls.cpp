#include "StdCtrls.h"

#include "Backend.h"
#include "ControlRules.h"
#include "Deferred.h"
#include "Forms.h"
#include "Geometry.h"
#include "Utf8.h"

namespace backend = ui::backend;

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    ui::ControlCreated(*this);
    // Sized before it has a window, as the platform's label is.
    AdjustSize();
}

void TLabel::AutoSize(bool AAutoSize) {
    FAutoSize = AAutoSize;
    AdjustSize();
}

void TLabel::WordWrap(bool AWordWrap) {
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
    const ui::TSize size = ui::LabelAutoSize(
        CaptionShown().Text, FWordWrap, Width(), [this](const std::string& text, int wrap) {
            return backend::MeasureLabelText(*Font, text, wrap);
        });
    if (size.Width != Width() || size.Height != Height())
        SetBounds(Left(), Top(), size.Width, size.Height);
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
    if (const std::optional<std::string> text = ui::TextForField(Text(), AText, FMaxLength))
        backend::SetEditText(*this, *text);
}

void TEdit::MaxLength(int AMaxLength) {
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
    backend::SelectEdit(*this, ASelStart, 0);
}

int TEdit::SelLength() const {
    return backend::EditSelLength(*this);
}

void TEdit::SelLength(int ASelLength) {
    ui::NeedNative(*this);
    backend::SelectEdit(*this, SelStart(), ASelLength);
}

std::string TEdit::SelText() const {
    const std::string text = Text();
    const auto byteOf = [&text](int characters) {
        return Utf8Offset(text, static_cast<std::size_t>(characters));
    };
    const std::size_t from = byteOf(SelStart());
    const std::size_t to = byteOf(SelStart() + SelLength());
    return text.substr(from, to - from);
}

void TEdit::FocusEntered(bool ByMouse, bool BackToLast) {
    if (ui::SelectsAllOnFocus(FAutoSelect, ByMouse, BackToLast))
        SelectAll();
}

void TEdit::DoChange() {
    DispatchEvent([this] {
        if (OnChange)
            OnChange(this);
    });
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop(true);
    ui::ControlCreated(*this);
}

void TButton::Click() {
    if (FModalResult != mrNone)
        if (TForm* form = ParentForm(); form != nullptr)
            form->ModalResult(FModalResult);
    TWinControl::Click();
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    ui::ControlCreated(*this);
}
