// The real widgets of the controls, and the mirroring of the layer's properties into them.

#include "QtRouted.h"

#include "Geometry.h"
#include "HintTiming.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

namespace ui::qt {
namespace {

// The left button pressed on a control and released, for the common code to tell a click.
void PressOn(TGraphicControl& control, QMouseEvent& event) {
    // Accepted whatever the button, so that Qt does not pass the press on to the parent widget as
    // well. Only the left one counts towards a click.
    event.accept();
    if (event.button() == Qt::LeftButton)
        control.DoLeftButtonDown();
}

void ReleaseOn(TGraphicControl& control, QWidget& widget, QMouseEvent& event) {
    event.accept();
    if (event.button() == Qt::LeftButton)
        control.DoLeftButtonUp(widget.rect().contains(event.position().toPoint()));
}

class TLabelWidget : public TRouted<QLabel> {
public:
    explicit TLabelWidget(TLabel& label) : TRouted<QLabel>(label), Label(label) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextFormat(Qt::PlainText);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { PressOn(Label, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { ReleaseOn(Label, *this, *event); }

private:
    TLabel& Label;
};

bool IsContextMenuKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

class TEditWidget : public TRouted<QLineEdit> {
public:
    explicit TEditWidget(TEdit& edit) : TRouted<QLineEdit>(edit), Edit(edit) {
        // textChanged comes for text set by the program as well as for typing, so SetEditText also
        // ends in DoChange when the text differs.
        connect(this, &QLineEdit::textChanged, this, [this] { Edit.DoChange(); });
        // The platform's edit field takes no drop.
        setAcceptDrops(false);
    }

    // As the platform's one-line field pastes, from the context menu, Shift+Insert or X's
    // selection alike: the text up to its first line break, cut to what MaxLength leaves room
    // for, never inside a character.
    void Paste(QClipboard::Mode mode) {
        if (isReadOnly())
            return;
        QString text = QGuiApplication::clipboard()->text(mode);
        if (const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
            lineBreak >= 0)
            text.truncate(lineBreak);
        const qsizetype room = maxLength() - (this->text().size() - selectedText().size());
        if (text.size() > room) {
            qsizetype kept = std::max<qsizetype>(room, 0);
            if (kept > 0 && text[kept - 1].isHighSurrogate())
                --kept;
            text.truncate(kept);
        }
        insert(text);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        UseUserLanguage();
        QMenu* menu = createStandardContextMenu();
        if (menu == nullptr)
            return;
        const QString pasteText = QtText("QLineEdit", "&Paste");
        for (QAction* action : menu->actions())
            if (action->text().startsWith(pasteText)) {
                action->disconnect(this);
                connect(action, &QAction::triggered, this,
                        [this] { Paste(QClipboard::Clipboard); });
            }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    // The keys of the field's own that the desktop's line edit handles otherwise: Ctrl+A
    // selects all (it comes here, past the key filter, as the platform's field takes it on its
    // key-down), Shift+F10 and the menu key open the context menu at the caret, and the paste
    // keys paste as above.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            Paste(QClipboard::Clipboard);
        } else if (event->matches(QKeySequence::SelectAll)) {
            selectAll();
        } else if (IsContextMenuKey(*event)) {
            const QPoint caret = cursorRect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret));
            contextMenuEvent(&menu);
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }

    // The middle button pastes X's selection where it is pressed.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            Paste(QClipboard::Selection);
            event->accept();
            return;
        }
        TRouted<QLineEdit>::mouseReleaseEvent(event);
    }

    // What an input method, a dead key or a compose sequence commits is typed text: each of
    // its characters passes OnKeyPress, and only those it lets through are inserted.
    void inputMethodEvent(QInputMethodEvent* event) override {
        // With nothing committed there is only composing text to show or clear, and no character
        // to filter.
        if (event->commitString().isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        // The key handlers run inside FilteredCommit and may destroy this widget. After that
        // neither a member nor the base class may be touched, hence the check before going on.
        const QPointer<QWidget> alive(this);
        const QString passed = FilteredCommit(event->commitString());
        if (!alive)
            return;
        // The event is rebuilt with the filtered text but the same composing text, attributes and
        // replacement range. It is sent on even when every character was refused, so that the
        // field's composing text is still brought up to date.
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&filtered);
    }

private:
    // Sends each character through RouteTypedChar and collects what comes back: nothing for a
    // refused one, otherwise the character given. If "ab" is committed and the handler refuses "a"
    // and turns "b" into "B", the result is "B". When the widget dies on the way the loop stops,
    // and the caller must check for that before using the result.
    QString FilteredCommit(const QString& commit) {
        const QPointer<QWidget> alive(this);
        QString passed;
        // Taken as whole code points, so a character that needs two UTF-16 units reaches the
        // handler once and not as two halves.
        for (const char32_t typed : commit.toUcs4()) {
            const std::optional<char> given = RouteTypedChar(Edit, typed);
            if (!alive)
                break;
            if (!given)
                continue;
            // A character let through as it came keeps its own Unicode form.
            if (*given == AnsiFromUnicode(typed))
                passed += QString::fromUcs4(&typed, 1);
            else
                passed += ToQString(Utf8FromAnsi(*given));
        }
        return passed;
    }

    TEdit& Edit;
};

class TButtonWidget : public TRouted<QPushButton> {
public:
    explicit TButtonWidget(TControl& control) : TRouted<QPushButton>(control) {
        // Inside a QDialog a push button is auto-default unless told otherwise, and would then
        // answer Enter merely by having the focus.
        setAutoDefault(false);
        // clicked covers the mouse and the keyboard alike, so this widget needs no PressOn and
        // ReleaseOn as the label and the speed button do.
        connect(this, &QPushButton::clicked, this,
                [this] { DispatchEvent([this] { Control.Click(); }); });
    }

protected:
    // As the platform draws a push button with the focus, however it came: it is the default
    // button, framed dark, with the dotted focus rectangle inside. The desktop style draws
    // neither until a key has moved the focus.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const bool focused = hasFocus();
        if (focused)
            option.features |= QStyleOptionButton::DefaultButton;
        // Taken out so that the style does not add a focus mark of its own to the one drawn below.
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_PushButton, option);
        if (!focused)
            return;
        const QColor mark = palette().color(QPalette::WindowText);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(mark, 0));
        // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's size, hence the
        // -1. A button 75 wide gets its right edge at x = 74, its last column.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QPen dotted(mark, 0);
        dotted.setDashPattern({1, 1});
        painter.setPen(dotted);
        // Leaves four pixels free on each side: in a button 75 wide the dots run from x = 4 to x =
        // 70.
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
};

class TGroupWidget : public TRouted<QGroupBox> {
public:
    explicit TGroupWidget(TControl& control) : TRouted<QGroupBox>(control) {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Drawn as the platform draws it, not in the desktop style (which shades the inside):
    // the inside in the box's own colour, an etched frame from half the text height down, the
    // caption at 8 on the box's colour.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPalette& colours = palette();
        painter.fillRect(rect(), colours.color(QPalette::Window));
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2 - 1;
        const QRect frame(0, top, width() - 2, height() - top - 2);
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawRect(frame);
        painter.setPen(colours.color(QPalette::Light));
        painter.drawRect(frame.translated(1, 1));
        const QString caption = title();
        if (caption.isEmpty())
            return;
        const QRect text(8, 0,
                         metrics.horizontalAdvance(ToQString(Control.CaptionShown().Text)) + 2,
                         metrics.height());
        painter.fillRect(text, colours.color(QPalette::Window));
        painter.setPen(colours.color(QPalette::Active, QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    }
};

class TSpeedWidget : public TRouted<QWidget> {
public:
    explicit TSpeedWidget(TSpeedButton& button) : TRouted<QWidget>(button), Button(button) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= Button.Down() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
        const QImage glyph = GlyphPart(*Button.Glyph, Button.NumGlyphs());
        const ui::TShownCaption shown = Button.CaptionShown();
        const QString caption = ToQString(shown.Marked());
        const int textWidth = QFontMetrics(font()).horizontalAdvance(ToQString(shown.Text));
        const TSpeedButtonFace face = SpeedButtonFace(
            {width(), height()}, {glyph.width(), glyph.height()}, textWidth, Button.Down());
        if (!glyph.isNull())
            painter.drawImage(face.Glyph.X, face.Glyph.Y, glyph);
        painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
        painter.drawText(QRect(face.Text.Left, face.Text.Top, face.Text.Width, face.Text.Height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    }
    void mousePressEvent(QMouseEvent* event) override { PressOn(Button, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { ReleaseOn(Button, *this, *event); }

private:
    TSpeedButton& Button;
};

void SetTextColours(QWidget& widget, TColor textColour, const QColor& background) {
    const bool edit = qobject_cast<QLineEdit*>(&widget) != nullptr;
    const QColor text =
        ReadableTextColour(textColour, background, edit ? QPalette::Text : QPalette::WindowText);
    QPalette palette = widget.palette();
    // The Disabled group is left out, so a disabled control keeps the greyed text its palette
    // already has.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    palette.setColor(QPalette::Window, background);
    // A line edit fills its field with Base, not with Window, so both have to carry the control's
    // colour.
    if (edit)
        palette.setColor(QPalette::Base, background);
    widget.setPalette(palette);
}

// A label shows its text plainly, without the underline of an access key, as the platform
// shows it until the keyboard cues are asked for; a button and a group box are given the marks,
// which Qt reads as Windows does.
void MirrorCaption(TControl& control, QWidget& widget) {
    const ui::TShownCaption shown = control.CaptionShown();
    const QString text = ToQString(shown.Text);
    if (auto* label = qobject_cast<QLabel*>(&widget); label != nullptr) {
        if (text == label->text())
            return;
        label->setText(text);
        AnnounceChange(*label);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget); button != nullptr)
        button->setText(ToQString(shown.Marked()));
    else if (auto* group = qobject_cast<QGroupBox*>(&widget); group != nullptr)
        group->setTitle(ToQString(shown.Marked()));
    else if (widget.isWindow())
        widget.setWindowTitle(text);
    else
        widget.update();
    widget.setAccessibleName(text);
}

void MirrorWordWrap(TControl& control, QWidget& widget) {
    if (auto* label = dynamic_cast<TLabel*>(&control); label != nullptr)
        static_cast<QLabel&>(widget).setWordWrap(label->WordWrap());
    widget.update();
}

void MirrorFocusControl(TControl& control, QWidget& widget) {
    if (auto* label = dynamic_cast<TLabel*>(&control); label != nullptr) {
        const TWinControl* named = label->FocusControl();
        // The buddy is the widget the named control has at this moment. If it has none yet, the
        // label gets no buddy until FocusControl is mirrored again.
        static_cast<QLabel&>(widget).setBuddy(named != nullptr ? named->Native().Widget.data()
                                                               : nullptr);
    }
}

void MirrorMaxLength(TControl& control, QWidget& widget) {
    // Zero or less means no limit of the control's own and gives 32767, the default of QLineEdit;
    // a MaxLength of 5 gives 5. Qt cuts a text that is already longer down to the new limit.
    if (auto* edit = dynamic_cast<TEdit*>(&control); edit != nullptr)
        static_cast<QLineEdit&>(widget).setMaxLength(edit->MaxLength() > 0 ? edit->MaxLength()
                                                                           : 32767);
}

Qt::CursorShape ShapeOf(TCursor cursor) {
    switch (cursor) {
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Chooses the widget by the control's class. The mirroring functions cast by the same pairs (TEdit
// to QLineEdit, TLabel to QLabel), so a change here has to be carried over there. A control of
// another class gets a plain widget that still routes its events.
QWidget* MakeWidget(TControl& control) {
    if (auto* edit = dynamic_cast<TEdit*>(&control); edit != nullptr)
        return new TEditWidget(*edit);
    if (dynamic_cast<TButton*>(&control) != nullptr)
        return new TButtonWidget(control);
    if (dynamic_cast<TGroupBox*>(&control) != nullptr)
        return new TGroupWidget(control);
    if (auto* label = dynamic_cast<TLabel*>(&control); label != nullptr)
        return new TLabelWidget(*label);
    if (auto* speed = dynamic_cast<TSpeedButton*>(&control); speed != nullptr)
        return new TSpeedWidget(*speed);
    return new TRouted<QWidget>(control);
}

} // namespace

bool CommonEvent(TControl& control, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        NotePointer(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        control.DoMouseEnter();
        return false;
    case QEvent::Leave:
        control.DoMouseLeave();
        return false;
    case QEvent::ToolTip:
        return true; // hints are the common code's (HintTiming.h), not Qt's tooltips
    case QEvent::MouseButtonPress:
        CancelHint();
        return false;
    case QEvent::FocusIn:
        if (auto* winControl = dynamic_cast<TWinControl*>(&control); winControl != nullptr)
            winControl->DoFocusIn(static_cast<QFocusEvent*>(event)->reason() ==
                                  Qt::MouseFocusReason);
        return false;
    default:
        break;
    }
    return false;
}

void PasteIntoField(QWidget& field) {
    if (auto* edit = dynamic_cast<TEditWidget*>(&field); edit != nullptr)
        edit->Paste(QClipboard::Clipboard);
}

TKeyDelivery RouteKey(TWinControl& control, QKeyEvent& key, QString& replacement) {
    const std::uint16_t virtualKey = VirtualKeyOf(key.key(), key.modifiers());
    const QList<uint> typed = key.text().toUcs4();
    const char32_t character = typed.isEmpty() ? 0 : static_cast<char32_t>(typed.front());
    const TKeyOutcome outcome =
        RouteKeyDown(control, virtualKey, ShiftOf(key.modifiers()), character, key.isAutoRepeat());
    // The platform's field selects all on Ctrl+A's key-down, whatever the key filter does with
    // its character.
    if (outcome.KeyToControl && key.matches(QKeySequence::SelectAll) &&
        dynamic_cast<TEdit*>(&control) != nullptr)
        return TKeyDelivery::Original;
    if (outcome.Made) {
        if (!outcome.Char)
            return TKeyDelivery::Drop;
        if (outcome.Made == outcome.Char)
            return TKeyDelivery::Original;
        replacement = ToQString(Utf8FromAnsi(*outcome.Char));
        return TKeyDelivery::Replaced;
    }
    if (!outcome.KeyToControl)
        return TKeyDelivery::Drop;
    // X gives Alt with a letter or a digit its text, Windows no character: the key goes on
    // without it, so that nothing is typed past the key filter.
    if (!key.text().isEmpty())
        return TKeyDelivery::Replaced;
    return TKeyDelivery::Original;
}

} // namespace ui::qt

namespace ui::backend {

using namespace ui::qt;

void MakeControl(TControl& control) {
    TControl::TNative& native = control.Native();
    native.Widget = MakeWidget(control);
    native.Client = native.Widget;
}

void MirrorAll(TControl& control) {
    // The parent brings the bounds and visibility along, and the font the colours.
    for (TChange change : {TChange::Parent, TChange::Font, TChange::Caption, TChange::Cursor,
                           TChange::Hint, TChange::Enabled, TChange::Name, TChange::WordWrap,
                           TChange::FocusControl, TChange::MaxLength, TChange::Look})
        Mirror(control, change);
}

void DestroyWidget(TControl& control) {
    delete control.Native().Widget.data();
}

// Carries one changed property from the control to its widget. Without a widget, or while the
// control is being destroyed, it does nothing, so it may be called at any time; MirrorAll brings a
// widget up to date with what was set earlier.
void Mirror(TControl& control, TChange change) {
    QWidget* widget = control.Native().Widget;
    if (widget == nullptr || control.Destroying())
        return;
    switch (change) {
    case TChange::Parent: {
        TWinControl* parent = control.Parent();
        // Qt hides a widget when its parent changes, and its position is relative to the parent.
        // Bounds and visibility are therefore applied again, in that order, so that it appears in
        // its place.
        widget->setParent(parent != nullptr ? parent->Native().Client.data() : nullptr);
        Mirror(control, TChange::Bounds);
        Mirror(control, TChange::Visible);
        break;
    }
    case TChange::Bounds:
        widget->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
        break;
    case TChange::Visible:
        // A control without a parent would become a window of its own: it stays hidden.
        widget->setVisible(control.Visible() && control.Parent() != nullptr);
        break;
    case TChange::Enabled:
        widget->setEnabled(control.Enabled());
        break;
    case TChange::Caption:
        MirrorCaption(control, *widget);
        break;
    case TChange::Font:
        widget->setFont(ToQFont(*control.Font));
        SetTextColours(*widget, control.Font->Color(), ToQColor(control.Color()));
        break;
    case TChange::Color:
        SetTextColours(*widget, control.Font->Color(), ToQColor(control.Color()));
        break;
    case TChange::Cursor:
        // The default is the control's own: the I-beam over an edit field, the arrow elsewhere.
        if (control.Cursor() != crDefault)
            widget->setCursor(ShapeOf(control.Cursor()));
        else if (qobject_cast<QLineEdit*>(widget) != nullptr)
            widget->setCursor(Qt::IBeamCursor);
        else
            widget->unsetCursor();
        break;
    case TChange::Hint:
        // This is only what assistive technology reads out; the hint window itself is shown from
        // CommonEvent.
        widget->setAccessibleDescription(ToQString(control.Hint()));
        break;
    case TChange::Name:
        // An empty name leaves the object name the widget already has.
        if (!control.Name().empty())
            widget->setObjectName(ToQString(control.Name()));
        break;
    case TChange::WordWrap:
        MirrorWordWrap(control, *widget);
        break;
    case TChange::FocusControl:
        MirrorFocusControl(control, *widget);
        break;
    case TChange::MaxLength:
        MirrorMaxLength(control, *widget);
        break;
    case TChange::Look:
        widget->update();
        break;
    case TChange::Frame:
        break; // forms only (MirrorForm)
    }
}

void SetFocus(TWinControl& control) {
    if (QWidget* widget = control.Native().Widget; widget != nullptr)
        widget->setFocus(Qt::OtherFocusReason);
}

bool HasFocus(const TWinControl& control) {
    const QWidget* widget = control.Native().Widget;
    return widget != nullptr && widget->hasFocus();
}

// True only when the widget and all its parents are shown, unlike the control's own Visible
// property.
bool IsSeen(const TControl& control) {
    const QWidget* widget = control.Native().Widget;
    return widget != nullptr && widget->isVisible();
}

sys::HWND Handle(TWinControl& control) {
    QWidget* widget = control.Native().Widget;
    if (widget == nullptr)
        return nullptr;
    // Made on demand without showing the window; a control answers with its window's.
    QWidget* window = widget->window();
    return reinterpret_cast<sys::HWND>(static_cast<std::uintptr_t>(window->winId()));
}

// internalWinId() only looks, whereas winId(), used in Handle, would create the very window being
// asked about.
bool HandleAllocated(const TWinControl& control) {
    const QWidget* widget = control.Native().Widget;
    return widget != nullptr && widget->window()->internalWinId() != 0;
}

std::string EditText(const TEdit& edit) {
    const auto* widget = qobject_cast<const QLineEdit*>(edit.Native().Widget.data());
    return widget != nullptr ? FromQString(widget->text()) : std::string();
}

void SetEditText(TEdit& edit, const std::string& text) {
    if (auto* widget = qobject_cast<QLineEdit*>(edit.Native().Widget.data()); widget != nullptr)
        widget->setText(ToQString(text));
}

// A negative length selects everything, zero only places the caret and drops any selection. In
// "abcdef", start 2 with length 3 selects "cde", and with length 0 puts the caret after "b".
void SelectEdit(TEdit& edit, int start, int length) {
    auto* widget = qobject_cast<QLineEdit*>(edit.Native().Widget.data());
    if (widget == nullptr)
        return;
    if (length < 0)
        widget->selectAll();
    else if (length == 0)
        widget->setCursorPosition(start);
    else
        widget->setSelection(start, length);
}

int EditSelStart(const TEdit& edit) {
    const auto* widget = qobject_cast<const QLineEdit*>(edit.Native().Widget.data());
    if (widget == nullptr)
        return 0;
    // selectionStart() is -1 when nothing is selected, so the caret's position stands in for it.
    // With a selection the caret may be at its far end and would give the wrong start.
    return static_cast<int>(widget->hasSelectedText() ? widget->selectionStart()
                                                      : widget->cursorPosition());
}

int EditSelLength(const TEdit& edit) {
    const auto* widget = qobject_cast<const QLineEdit*>(edit.Native().Widget.data());
    return widget != nullptr ? static_cast<int>(widget->selectedText().size()) : 0;
}

ui::TTextExtent MeasureLabelText(const TFont& font, const std::string& text, int wrapWidth) {
    const QFontMetrics metrics(ToQFont(font));
    const QString shown = ToQString(text);
    if (wrapWidth > 0)
        return {
            wrapWidth,
            metrics.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, shown).height(),
            0};
    // The ink's reach is not measured here: on Qt a label is as wide as the advance.
    return {metrics.horizontalAdvance(shown), metrics.height(), 0};
}

} // namespace ui::backend

TControl::TNative* ui::backend::NewControlNative() {
    return new TControl::TNative;
}

// The counterpart of the plain new in NewControlNative; the two have to change together.
void TControl::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
