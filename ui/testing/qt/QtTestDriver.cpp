// The test driver on Qt: real events through QTest and the application's event loop.

#include "TestDriver.h"

#include "Deferred.h"
#include "HintTiming.h"
#include "QtRouted.h"
#include "ShapeHint.h"
#include "SysApi.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using namespace ui::qt;
using namespace ui::sys;

namespace {

// A test looks at the real widget, which a waiting form makes now.
QWidget* WidgetOf(const TControl* control) {
    // A null control gives a null widget, which callers such as View and PixelsOf turn into an
    // empty answer.
    if (control == nullptr)
        return nullptr;
    // This has to come before Widget is read: the widget of a form that still waits would
    // otherwise be missing.
    ui::NeedNative(*control);
    return control->Native().Widget.data();
}

// The three modifiers are tested one by one, so Shift with Ctrl gives both flags; other elements
// of the set have no counterpart here and are dropped.
Qt::KeyboardModifiers ModifiersOf(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// The text an X11 keyboard gives with a key, which Qt passes on in its key event.
QString TextOf(std::uint16_t key, TShiftState shift) {
    // Ctrl with a letter gives a control character: 'C' is 67, so 67 - 65 + 1 gives 3. This test
    // must stand before the next one, which gives every other Ctrl combination no text.
    if (shift.Contains(ssCtrl) && key >= 'A' && key <= 'Z')
        return QString(QChar(key - 'A' + 1));
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt))
        return {};
    // Letter key codes are the capitals. Without Shift 32 is added, so 'A' (65) becomes 'a' (97).
    if (key >= 'A' && key <= 'Z')
        return QString(QChar(shift.Contains(ssShift) ? key : key + ('a' - 'A')));
    if (key >= '0' && key <= '9')
        return QString(QChar(key));
    // The numeric pad's codes run in order, so VK_NUMPAD0 + 7 gives "7".
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return QString(QChar('0' + key - VK_NUMPAD0));
    // Keys not listed here, such as arrows and function keys, carry no text and are known by their
    // key code alone.
    switch (key) {
    case VK_SPACE:
        return QStringLiteral(" ");
    case VK_RETURN:
        return QStringLiteral("\r");
    case VK_BACK:
        return QStringLiteral("\b");
    case VK_ESCAPE:
        return QStringLiteral("\x1b");
    case VK_TAB:
        return QStringLiteral("\t");
    case VK_DELETE:
        return QStringLiteral("\x7f");
    case VK_OEM_PLUS:
        return QStringLiteral("+");
    case VK_OEM_COMMA:
        return QStringLiteral(",");
    case VK_OEM_MINUS:
        return QStringLiteral("-");
    case VK_OEM_PERIOD:
        return QStringLiteral(".");
    default:
        return {};
    }
}

// Sends the press and the release to the same widget, then runs the event loop, so that what the
// key set off through posted events has happened when the caller goes on.
void SendKey(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (widget == nullptr)
        return;
    // Qt has a key code of its own for Shift+Tab and moves the focus backwards on it. The Shift
    // flag stays in the modifiers.
    if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
        key = Qt::Key_Backtab;
    // The press may delete the widget, for instance when the key closes its form. The guarded
    // pointer then turns null and the release is left out.
    const QPointer<QWidget> alive(widget);
    QTest::sendKeyEvent(QTest::Press, widget, static_cast<Qt::Key>(key), text, modifiers);
    if (alive)
        QTest::sendKeyEvent(QTest::Release, widget, static_cast<Qt::Key>(key), text, modifiers);
    TestDriver::ProcessEvents();
}

// TypeText asks for the target anew for each character, so keys follow a focus that an earlier one
// moved.
QWidget* FocusTarget(TWinControl* control) {
    // Keys go where the focus is; a form without a focused control takes them itself.
    QWidget* widget = WidgetOf(control);
    // A form's focusWidget is the child that has the focus, or would get it once the window is
    // active. A control that is no form gets the keys itself, wherever the focus is.
    if (control->AsForm() != nullptr)
        if (QWidget* focus = widget->focusWidget(); focus != nullptr)
            return focus;
    return widget;
}

// The class decides where the text comes from. A button's "&Open" reads "Open" and "A&&B" reads
// "A&B", while labels, fields and window titles are given as they stand. A widget of no known
// class that is no window is read by its accessible name.
std::string CaptionOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label != nullptr)
        return FromQString(label->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget); edit != nullptr)
        return FromQString(edit->text());
    // Qt reads the marks of a button's text and a group box's title.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button != nullptr)
        return TestDriver::WithoutMarks(FromQString(button->text()));
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget); group != nullptr)
        return TestDriver::WithoutMarks(FromQString(group->title()));
    if (widget.isWindow())
        return FromQString(widget.windowTitle());
    return FromQString(widget.accessibleName());
}

// Qt calls a font bold when its weight is above medium, so a demi-bold font counts as fsBold too.
TFontStyles StyleOf(const QFont& font) {
    TFontStyles style;
    if (font.bold())
        style.Include(fsBold);
    if (font.italic())
        style.Include(fsItalic);
    if (font.underline())
        style.Include(fsUnderline);
    if (font.strikeOut())
        style.Include(fsStrikeOut);
    return style;
}

// These words are the ones the Win32 driver gives for its controls, so a test can expect the same
// role on both. A word changed here must change there as well.
std::string RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return "button";
    case QAccessible::StaticText:
        return "label";
    case QAccessible::EditableText:
        return "edit";
    case QAccessible::Grouping:
        return "group";
    case QAccessible::Window:
    case QAccessible::Dialog:
        return "window";
    default:
        return "other";
    }
}

// A widget without a cursor of its own reports the one it inherits from its parent. Shapes other
// than the hand and the I-beam all read as crDefault, as on Win32.
TCursor CursorOf(const QWidget& widget) {
    switch (widget.cursor().shape()) {
    case Qt::PointingHandCursor:
        return crHandPoint;
    case Qt::IBeamCursor:
        return crIBeam;
    default:
        return crDefault;
    }
}

// The desktop position of the last simulated hover: HoverForHint writes it and CurrentHint reports
// it. The events are made by hand and leave the real pointer where it is, so asking the system
// would give another place.
QPoint& RestingPointer() {
    static QPoint pointer;
    return pointer;
}

// The active modal widget is tried first. If that is no message box, the first visible one among
// the top-level windows is taken, and null means none is open.
QMessageBox* OpenMessageBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr)
        return box;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

TMessageBoxSeen Read(const QMessageBox& box) {
    TMessageBoxSeen seen;
    seen.Caption = FromQString(box.windowTitle());
    seen.Text = FromQString(box.text());
    // The icon and the button numbers are dynamic properties put on the box and its buttons; one
    // that is not set reads as 0.
    seen.Icon = box.property("tamsuviIcon").toUInt();
    for (const QAbstractButton* button : box.buttons()) {
        // Buttons and ButtonTexts are filled together, so the same index means the same button in
        // both.
        seen.Buttons.push_back(button->property("tamsuviId").toInt());
        seen.ButtonTexts.push_back(FromQString(button->text()));
    }
    if (const QPushButton* defaultButton = box.defaultButton(); defaultButton != nullptr)
        seen.DefaultButton = defaultButton->property("tamsuviId").toInt();
    seen.ApplicationModal = box.windowModality() == Qt::ApplicationModal;
    seen.OwnedByWindow = box.parentWidget() != nullptr;
    return seen;
}

// A key on the box's focused button, or the close that the desktop's close box asks for.
void ActOn(QMessageBox& box, TBoxAction action) {
    // If nothing in the box has the focus, the key goes to the box itself.
    QWidget* focus = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    if (action == TBoxAction::Enter)
        QTest::keyClick(focus, Qt::Key_Return);
    else if (action == TBoxAction::Escape)
        QTest::keyClick(focus, Qt::Key_Escape);
    else if (QWindow* window = box.windowHandle(); window != nullptr)
        window->close();
}

// Colours are stored row by row, so the pixel (x, y) is at y * Width + x. Sizes count the image's
// own pixels: at a device pixel ratio of 2, a grabbed widget 100 wide gives a Width of 200.
TestDriver::TPixels PixelsOfImage(const QImage& image) {
    TestDriver::TPixels pixels;
    pixels.Width = image.width();
    pixels.Height = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.Colors.push_back(FromQColor(QColor(image.pixel(x, y))));
    return pixels;
}

// The widget as it draws itself now.
TestDriver::TPixels PixelsOfWidget(QWidget& widget) {
    return PixelsOfImage(widget.grab().toImage());
}

} // namespace

namespace TestDriver {

// Starts a 5 ms poll and returns at once. It must be called before the box opens, as the box then
// blocks its caller and the timer runs inside the box's own event loop.
void AnswerNextBox(const std::shared_ptr<TMessageBoxAnswer::TState>& State) {
    auto timer = std::make_shared<QTimer>();
    // The state keeps the timer alive after this function returns. The timer's handler holds the
    // state only weakly, as a strong pointer would tie the two into a cycle that is never freed.
    State->Watch = timer;
    timer->setInterval(5);
    std::weak_ptr<TMessageBoxAnswer::TState> weak = State;
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [weak, watch = timer.get()] {
        const std::shared_ptr<TMessageBoxAnswer::TState> state = weak.lock();
        QMessageBox* box = OpenMessageBox();
        if (state != nullptr && box == nullptr && state->Acted)
            watch->stop(); // the key or the close answered it
        if (state == nullptr || box == nullptr)
            return;
        if (state->Action != TBoxAction::Click) {
            if (!state->Acted) {
                // The box is read before it is acted on, as it may be gone afterwards.
                state->Seen = Read(*box);
                // The flags are set before the key goes out, so a tick that comes while it is
                // being handled does not send it again.
                state->Acted = state->Answered = true;
                ActOn(*box, state->Action);
                return;
            }
            // Still open a while after the key or the close: its last button answers it.
            if (++state->Polls < 20)
                return;
            watch->stop();
            state->StayedOpen = true;
            box->buttons().back()->click();
            return;
        }
        // Stopped before the click, so that one call answers one box, even if the click leads to
        // another.
        watch->stop();
        state->Seen = Read(*box);
        for (QAbstractButton* button : box->buttons()) {
            if (button->property("tamsuviId").toInt() == state->ButtonId) {
                state->Answered = true;
                button->click();
                // Leaves at once, as the click may have closed the box whose buttons are being
                // walked.
                return;
            }
        }
        // No such button: close the box anyway, so that the test goes on and fails.
        box->buttons().value(0)->click();
    });
    timer->start();
}

// ProcessEvents, Wait and others call this every time, so it has to bear being called again.
void Start() {
    ui::backend::Start();
}

bool ActivateForm(TForm* Form) {
    QWidget* widget = WidgetOf(Form);
    if (widget == nullptr)
        return false;
    // A hidden window cannot become active, so the form is shown first. The result is true only if
    // the window is active within 3 seconds.
    if (!Form->Visible())
        Form->Show();
    widget->raise();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget, 3000);
}

void TypeText(TWinControl* Control, const std::string& Text) {
    // Splitting into whole code points keeps a character outside the basic plane, which takes two
    // UTF-16 units, in one key event.
    for (const uint character : ToQString(Text).toUcs4()) {
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
        // The range test comes first, as isalnum is defined only for small values. For 'a' the key
        // is 'A' without Shift and the text "a"; for 'A' the key is the same, with Shift and the
        // text "A".
        if (character < 0x80 && std::isalnum(static_cast<int>(character))) {
            const auto key = static_cast<std::uint16_t>(std::toupper(static_cast<int>(character)));
            const bool upper = std::isupper(static_cast<int>(character)) != 0;
            SendKey(FocusTarget(Control), QtKeyOf(key), text,
                    upper ? Qt::ShiftModifier : Qt::NoModifier);
            continue;
        }
        // Other characters carry their own key code, as Qt gives it for the character.
        const int key = character < 0x100
                            ? QChar(static_cast<char16_t>(character)).toUpper().unicode()
                            : static_cast<int>(Qt::Key_unknown);
        // An 'é' (0xE9) goes out with the key code of 'É' (0xC9). From 0x100 up the key is
        // Key_unknown, and the text alone tells the character.
        SendKey(FocusTarget(Control), key, text, Qt::NoModifier);
    }
}

void PressKey(TWinControl* Control, std::uint16_t Key, TShiftState Shift) {
    SendKey(FocusTarget(Control), QtKeyOf(Key), TextOf(Key, Shift), ModifiersOf(Shift));
}

void SetClipboardText(const std::string& Text) {
    // Qt's clipboard needs the application object, so that is made first.
    Start();
    QApplication::clipboard()->setText(ToQString(Text));
}

void PasteText(TEdit* Edit, const std::string& Text) {
    SetClipboardText(Text);
    // The context menu's "Paste" runs the field's paste, which does not pass the key handlers.
    if (QWidget* edit = WidgetOf(Edit); edit != nullptr)
        PasteIntoField(*edit);
    ProcessEvents();
}

std::vector<std::string> ContextMenuOf(TEdit* Edit) {
    std::vector<std::string> entries;
    QWidget* widget = WidgetOf(Edit);
    if (widget == nullptr)
        return entries;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    // Qt clears the mark of a system event in sendEvent, so the event is marked and handed to
    // notify directly.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
    // The menu may open a little later. If it does not within the wait, the list stays empty.
    WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries.push_back(FromQString(action->text()));
    // The texts are copied before this, since a menu may delete itself when it closes.
    menu->close();
    ProcessEvents();
    return entries;
}

// Draws the widget afresh, so the result shows its present state even where the screen has not
// been repainted. ShownPixelsOf is the one to use for what was really painted.
TPixels PixelsOf(TControl* Control) {
    TPixels pixels;
    QWidget* widget = WidgetOf(Control);
    if (widget == nullptr)
        return pixels;
    ProcessEvents();
    return PixelsOfWidget(*widget);
}

TPixels ShownPixelsOf(TControl* Control) {
    QWidget* widget = WidgetOf(Control);
    if (widget == nullptr)
        return {};
    ProcessEvents();
    // From the window's backing store, which holds what was last painted.
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    // The place is relative to the window: a child at (10, 20) in its window is cut out from
    // there, in its own size.
    return PixelsOfImage(widget->screen()
                             ->grabWindow(widget->window()->winId(), at.x(), at.y(),
                                          widget->width(), widget->height())
                             .toImage());
}

// Leaves the button held, so a test can look at the pressed state before ReleaseLeft ends the
// click at the same place.
void PressLeft(TControl* Control) {
    if (QWidget* widget = WidgetOf(Control); widget != nullptr)
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    ProcessEvents();
}

void ReleaseLeft(TControl* Control) {
    if (QWidget* widget = WidgetOf(Control); widget != nullptr)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    ProcessEvents();
}

void ClickAt(TControl* Control, int X, int Y) {
    if (QWidget* widget = WidgetOf(Control); widget != nullptr)
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
    ProcessEvents();
}

void Click(TControl* Control) {
    ClickAt(Control, Control->Width() / 2, Control->Height() / 2);
}

void MouseEnter(TControl* Control) {
    QWidget* widget = WidgetOf(Control);
    if (widget == nullptr)
        return;
    const QPoint centre = widget->rect().center();
    // The event carries the same point three times: in the widget, in its window and on the
    // desktop.
    QEnterEvent enter(centre, widget->window()->mapFromGlobal(widget->mapToGlobal(centre)),
                      widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
    ProcessEvents();
}

void MouseLeave(TControl* Control) {
    QWidget* widget = WidgetOf(Control);
    if (widget == nullptr)
        return;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    ProcessEvents();
}

// Without a visible hint window the view is returned as it was made, with no fields filled in.
THintView CurrentHint() {
    THintView view;
    if (QWidget* shaped = ShapedHintWindow(); shaped != nullptr && shaped->isVisible()) {
        view.Visible = true;
        if (const TControl* control = ui::HintShownFor(); control != nullptr)
            view.Text = control->Hint();
        const QRect frame = shaped->geometry();
        view.Left = frame.left();
        view.Top = frame.top();
        view.Width = frame.width();
        view.Height = frame.height();
        // A pixel inside the bubble, left of the text: the fill as it was drawn; and the text's
        // colour as drawn inside the bubble's border, above its nose and shadow.
        const TPixels pixels = PixelsOfWidget(*shaped);
        // The sample lies 3 pixels in and a third of the way down, so at row 10 in a hint 30 high.
        // The text's colour is then found against this fill.
        view.Background = pixels.At(3, pixels.Height / 3);
        view.FontColor = ShapedHintInk(pixels, view.Background);
        // QFontInfo describes the font really in use, which may differ from the one asked for.
        const QFontInfo font(shaped->font());
        view.FontFamily = FromQString(font.family());
        view.FontPixelHeight = font.pixelSize();
        view.PointerX = RestingPointer().x();
        view.PointerY = RestingPointer().y();
    }
    return view;
}

THintView HoverForHint(TControl* Control, std::chrono::milliseconds Timeout) {
    QWidget* widget = WidgetOf(Control);
    if (widget == nullptr)
        return {};
    // By default Qt shows tool tips only in an active window, so the form is activated before the
    // pointer comes in.
    if (TForm* form = Control->ParentForm(); form != nullptr && !form->Active())
        ActivateForm(form);
    MouseEnter(Control);
    // A resting pointer, as the window system reports it, starts the usual hint delay.
    const QPoint centre = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&move);
    // Set before the move is delivered, so that any hint it brings up is reported with this
    // position.
    RestingPointer() = widget->mapToGlobal(centre);
    QApplication::instance()->notify(widget, &move);
    WaitUntil([] { return CurrentHint().Visible; }, Timeout);
    // Read again after the wait, whatever its outcome: if the time ran out, the caller sees a view
    // without a visible hint.
    return CurrentHint();
}

// Call this before the form is shown modally, as that blocks the caller. The timer then ticks
// inside the modal loop and runs the action once.
void WhenModal(std::function<void(TForm* Form)> Action) {
    Start();
    auto* timer = new QTimer(QApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Action = std::move(Action)] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const TControl* control = ControlOf(widget);
            TForm* form = control != nullptr ? control->AsForm() : nullptr;
            // Both tests are needed: a form may be marked modal a moment before its window is on
            // the screen.
            if (form != nullptr && form->Modal() && widget->isVisible()) {
                // Stopped before the action, which may run event loops of its own where another
                // tick would start it twice. The timer is deleted later because its handler, which
                // holds the action, is still running.
                timer->stop();
                timer->deleteLater();
                Action(form);
                return;
            }
        }
    });
    timer->start();
}

TControlView View(TControl* Control) {
    TControlView view;
    QWidget* widget = WidgetOf(Control);
    if (widget == nullptr)
        return view;
    view.Caption = CaptionOf(*widget);
    view.Visible = widget->isVisible();
    view.Enabled = widget->isEnabled();
    view.Focused = widget->hasFocus();
    const bool edit = qobject_cast<QLineEdit*>(widget) != nullptr;
    // A field draws its text in the palette's Text colour, other widgets in WindowText.
    view.FontColor =
        FromQColor(widget->palette().color(edit ? QPalette::Text : QPalette::WindowText));
    view.FontStyle = StyleOf(widget->font());
    const QFontInfo font(widget->font());
    view.FontFamily = FromQString(font.family());
    view.FontPixelHeight = font.pixelSize();
    // A window is measured with its frame, in desktop coordinates; a child without one, in its
    // parent's.
    const QRect geometry = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    view.Left = geometry.left();
    view.Top = geometry.top();
    view.Width = geometry.width();
    view.Height = geometry.height();
    if (const auto* line = qobject_cast<QLineEdit*>(widget); line != nullptr) {
        // Without a selection Qt gives -1 as its start, so the cursor stands in: a cursor after
        // four characters gives SelStart 4 and SelLength 0.
        view.SelStart = static_cast<int>(line->hasSelectedText() ? line->selectionStart()
                                                                 : line->cursorPosition());
        view.SelLength = static_cast<int>(line->selectedText().size());
    }
    view.Cursor = CursorOf(*widget);
    // A widget without an accessible interface leaves these three fields as they were.
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        accessible != nullptr) {
        view.AccessibleName = FromQString(accessible->text(QAccessible::Name));
        view.AccessibleRole = RoleName(accessible->role());
        view.AccessibleVisible = !accessible->state().invisible;
    }
    return view;
}

namespace {

// Calls itself for each entry of a submenu, so Items holds the whole tree in menu order.
// Separators are kept as entries, unlike in ContextMenuOf.
TMenuView ViewOf(const QAction& action) {
    TMenuView view;
    view.Text = FromQString(action.text());
    if (!action.icon().isNull()) {
        // The picture's size is the first one the icon offers, not the size it is drawn at.
        const QSize size = action.icon().availableSizes().value(0);
        view.PictureWidth = size.width();
        view.PictureHeight = size.height();
    }
    if (const QMenu* menu = action.menu(); menu != nullptr)
        for (const QAction* item : menu->actions())
            view.Items.push_back(ViewOf(*item));
    return view;
}

} // namespace

std::vector<TMenuView> MenuBarOf(TForm* Form) {
    std::vector<TMenuView> menus;
    // The menu bar belongs to the form's native side, so this comes before it is read.
    ui::NeedNative(*Form);
    const QMenuBar* bar = Form->Native().MenuBar;
    if (bar == nullptr || bar->isHidden())
        return menus;
    for (const QAction* action : bar->actions())
        menus.push_back(ViewOf(*action));
    return menus;
}

bool MenuOpen() {
    return QApplication::activePopupWidget() != nullptr;
}

void CloseMenus() {
    // Closing a submenu makes the menu that opened it the active popup, so the loop goes on until
    // none is left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    ProcessEvents();
}

TRect FrameOf(TForm* Form) {
    const QRect frame = WidgetOf(Form)->frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

// The offscreen platform's strips. On X they are windows that Qt knows nothing of, read from
// the screen's pixels (tests/x11).
TShadowView ShadowOf(TForm* Form) {
    TShadowView view;
    QWidget* form = WidgetOf(Form);
    // The strips are brought up to date before they are looked for among the top-level windows.
    ShowShadowsNow(*Form);
    QList<QWidget*> strips{nullptr, nullptr};
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A strip is a top-level window with its form as parent, which keeps out the strips of
        // other forms.
        if (widget->parentWidget() != form)
            continue;
        if (widget->objectName() == QStringLiteral("FormShadowRight"))
            strips[0] = widget;
        else if (widget->objectName() == QStringLiteral("FormShadowBottom"))
            strips[1] = widget;
    }
    // Both strips must be there, or the view is returned unfilled.
    if (strips[0] == nullptr || strips[1] == nullptr)
        return view;
    const QRect right = strips[0]->geometry();
    const QRect bottom = strips[1]->geometry();
    view.Visible = strips[0]->isVisible() && strips[1]->isVisible();
    view.Right = {right.left(), right.top(), right.width(), right.height()};
    view.Bottom = {bottom.left(), bottom.top(), bottom.width(), bottom.height()};
    view.Color = FromQColor(strips[0]->palette().color(QPalette::Window));
    return view;
}

TRect Desktop() {
    const ui::backend::TFrame area = ui::backend::DesktopArea();
    return {area.Left, area.Top, area.Width, area.Height};
}

bool IsShown(TForm* Form) {
    return WidgetOf(Form) != nullptr && WidgetOf(Form)->isVisible();
}

TWindowState StateOf(TForm* Form) {
    const QWidget* widget = WidgetOf(Form);
    if (widget == nullptr)
        return wsNormal;
    // A minimized window can be marked maximized as well, for when it comes back, so this is
    // tested first.
    if (widget->isMinimized())
        return wsMinimized;
    return widget->isMaximized() ? wsMaximized : wsNormal;
}

bool SaveScreenshot(TForm* Form, const std::string& FileName) {
    QWidget* widget = WidgetOf(Form);
    // The picture is the widget without its window frame. The result is false if there is no
    // widget or the file cannot be written.
    return widget != nullptr && widget->grab().save(ToQString(FileName), "PNG");
}

void ProcessEvents() {
    Start();
    // Posted events are delivered first; processEvents then takes what the window system and the
    // timers have ready, without waiting for more.
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

void Wait(std::chrono::milliseconds Duration) {
    Start();
    QTest::qWait(static_cast<int>(Duration.count()));
}

bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout) {
    Start();
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns at once, and one
    // that comes true during the last pause still counts.
    while (!Condition()) {
        if (clock.elapsed() > Timeout.count())
            return false;
        // Events run during this pause, which is what lets the condition change.
        QTest::qWait(5);
    }
    return true;
}

} // namespace TestDriver
