#pragma once
// The test driver: window tests speak to it, not to the toolkit, so that the same tests run on
// every backend. Every action goes through the real toolkit's events (QTest on Qt), so the
// layer's key routing, dispatch and error display run as they do for a user. It is the target
// ui_testing, which the tests link and the programs never do; it looks in on the program
// through the application's hooks (TApplication::Hooks).
//
// On Qt the tests run offscreen: set QT_QPA_PLATFORM=offscreen for the test (a CTest property).
// The window system starts with the first form created, or with TestDriver::Start().

#include "Controls.h"
#include "Forms.h"
#include "Handles.h"
#include "StdCtrls.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One call of ShellExecuteA, as it was made. A null pointer argument is recorded as nullopt.
struct TShellCall {
    ui::sys::HWND Owner = nullptr;
    std::optional<std::string> Verb;
    std::optional<std::string> File;
    std::optional<std::string> Parameters;
    std::optional<std::string> Directory;
    int ShowCommand = 0;
};

// While one exists, ShellExecuteA records its calls here and opens nothing. Observers nest;
// the innermost one records.
class TShellObserver {
public:
    TShellObserver();
    ~TShellObserver();
    TShellObserver(const TShellObserver&) = delete;
    TShellObserver& operator=(const TShellObserver&) = delete;

    const std::vector<TShellCall>& Calls() const { return FCalls; }
    void Record(TShellCall call) { FCalls.push_back(std::move(call)); }

private:
    std::vector<TShellCall> FCalls;
    decltype(TApplication::THooks::ShellExecute) FOuter;
};

// While one exists, ParamCount and ParamStr read these arguments (those after the program's
// name) instead of the process's command line. ParamStr(0) stays the program.
class TCommandLineOverride {
public:
    explicit TCommandLineOverride(std::vector<std::string> Arguments);
    ~TCommandLineOverride();
    TCommandLineOverride(const TCommandLineOverride&) = delete;
    TCommandLineOverride& operator=(const TCommandLineOverride&) = delete;

private:
    std::vector<std::string> FArguments;
    decltype(TApplication::THooks::CommandLine) FOuter;
};

// What a message box showed, and which button answered it.
struct TMessageBoxSeen {
    std::string Caption;
    std::string Text;
    unsigned Icon = 0;                    // MB_ICONERROR, MB_ICONQUESTION, ... or 0
    std::vector<int> Buttons;             // IDOK, IDYES, IDNO, ... in their order on the box
    std::vector<std::string> ButtonTexts; // as the buttons show them, in the same order
    int DefaultButton = 0;                // the ID of the default button, 0 for none
    bool ApplicationModal = false;
    bool OwnedByWindow = false; // true when the box has an owner window
};

// How a box is answered other than by a click: a key pressed on it, or the close that the
// desktop's close box asks for.
enum class TBoxAction { Click, Enter, Escape, Close };

// Answers the next message box that opens after it was made, with the button of this ID,
// as a click on that button; or with a key or a close, after which a box that is still open
// a moment later is answered by a click on its last button. Make it before the action that
// opens the box.
class TMessageBoxAnswer {
public:
    explicit TMessageBoxAnswer(int ButtonId);
    explicit TMessageBoxAnswer(TBoxAction Action);
    ~TMessageBoxAnswer();
    TMessageBoxAnswer(const TMessageBoxAnswer&) = delete;
    TMessageBoxAnswer& operator=(const TMessageBoxAnswer&) = delete;

    // Whether a box was seen and answered, and what it showed.
    bool Answered() const;
    const TMessageBoxSeen& Seen() const;
    // True when the key or the close left the box open.
    bool StayedOpen() const;
    // It answers only the first box, a later one stays open until another answer is made.
    struct TState {
        int ButtonId = 0;
        TBoxAction Action = TBoxAction::Click;
        bool Acted = false; // the key or the close was given
        int Polls = 0;      // the box was seen open this often since
        bool StayedOpen = false;
        bool Answered = false;
        TMessageBoxSeen Seen;
        std::shared_ptr<void> Watch; // the backend's watch for the box, while it waits
    };

private:
    std::shared_ptr<TState> FState;
};

// What the real widget of a control shows now.
struct TControlView {
    // A label's or button's text, a group box's title, an edit's text, a form's title: as the
    // widget shows it, an access key's mark taken out.
    std::string Caption;
    bool Visible = false; // actually seen on its window (itself and its parents shown)
    bool Enabled = false;
    bool Focused = false; // has the keyboard focus
    TColor FontColor = 0; // in the Windows encoding, as plain red, green and blue
    TFontStyles FontStyle;
    std::string FontFamily; // the face actually used
    int FontPixelHeight = 0;
    int Left = 0; // relative to the parent, as the control's own Left
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int SelStart = 0; // edit fields only, in characters
    int SelLength = 0;
    TCursor Cursor = crDefault; // the pointer's shape over it: crDefault, crHandPoint or crIBeam
    // What assistive technology is told: the name, the role ("button", "label", "edit",
    // "group", "window" or "other") and whether it is seen.
    std::string AccessibleName;
    std::string AccessibleRole;
    bool AccessibleVisible = false;
};

// What the hint window shows now.
struct THintView {
    bool Visible = false;
    std::string Text;
    int Left = 0; // the window on the desktop
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TColor Background = 0; // the bubble's fill, plain red, green and blue
    std::string FontFamily;
    int FontPixelHeight = 0;
    TColor FontColor = 0; // the text's colour as drawn
    // Where the pointer rested when the hint was asked for, on the desktop.
    int PointerX = 0;
    int PointerY = 0;
};

namespace TestDriver {

// True when two colours differ by at most Tolerance in each of red, green and blue: the ink of
// smoothed text comes within a level or two of its colour, never quite to it.
inline bool NearColour(TColor A, TColor B, int Tolerance = 8) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d =
            static_cast<int>((A >> shift) & 0xFFu) - static_cast<int>((B >> shift) & 0xFFu);
        if (d > Tolerance || d < -Tolerance)
            return false;
    }
    return true;
}

struct TPixels;
// For the drivers: the colour of the text drawn in the shaped hint window's picture, inside
// the bubble's border, above its nose and shadow.
TColor ShapedHintInk(const TPixels& Pixels, TColor Background);

// For the drivers: the text that a toolkit shows for a text with access-key marks, read as
// both Qt and Windows read them: "&&" is "&", a lone "&" marks the next character.
std::string WithoutMarks(const std::string& Marked);

// Starts the window system (offscreen when QT_QPA_PLATFORM says so).
void Start();

// For the drivers: watches for the next message box and answers it as the state asks, keeping
// its watch in the state; the state may be gone before a box opens.
void AnswerNextBox(const std::shared_ptr<TMessageBoxAnswer::TState>& State);

// Shows the form, makes it the active window and waits until it is; keys and shortcuts reach
// a form only while it is active.
bool ActivateForm(TForm* Form);

// Types characters into the control as keystrokes, one by one, through the layer's key
// routing (UTF-8; non-ASCII letters as the keyboard would give them).
void TypeText(TWinControl* Control, const std::string& Text);
// Presses and releases one key (virtual-key code) with the modifiers held; the character it
// makes, if any, is the one Windows would make (Ctrl+V gives 22, Enter 13).
void PressKey(TWinControl* Control, std::uint16_t Key, TShiftState Shift = {});
// Pastes the text as the field's context menu "Paste" does: through the clipboard, not
// through the key handlers.
void PasteText(TEdit* Edit, const std::string& Text);
// The control's pixels as its window shows them, row by row, plain red, green and blue.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Colors;
    TColor At(int X, int Y) const {
        return Colors[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(X)];
    }
    // The colour of most of the pixels: the background.
    TColor MostUsed() const;
    // The colour in the area that stands out most from the background: the ink of a text
    // drawn there, where its glyphs cover whole pixels. The background when nothing is drawn.
    TColor Inkiest(TColor Background, int Left, int Top, int AreaWidth, int AreaHeight) const;
};
TPixels PixelsOf(TControl* Control);
// The control's pixels as the screen shows them now: nothing is drawn anew for the reading, so
// a control that was not drawn again after a change still shows its old face.
TPixels ShownPixelsOf(TControl* Control);

// Opens the field's context menu as the menu key does and closes it again; returns its
// entries' texts as shown, separators left out.
std::vector<std::string> ContextMenuOf(TEdit* Edit);
// Puts the text on the clipboard (for Shift+Insert).
void SetClipboardText(const std::string& Text);

// A left mouse click in the middle of the control (or at X, Y in it).
void Click(TControl* Control);
void ClickAt(TControl* Control, int X, int Y);
// Presses the left mouse button in the middle of the control and holds it; lets it go there.
void PressLeft(TControl* Control);
void ReleaseLeft(TControl* Control);
// Moves the mouse pointer onto the control (its OnMouseEnter runs) or off it, onto its parent
// (its OnMouseLeave runs).
void MouseEnter(TControl* Control);
void MouseLeave(TControl* Control);
// Rests the pointer on the control until the hint window appears or the timeout passes.
THintView HoverForHint(TControl* Control,
                       std::chrono::milliseconds Timeout = std::chrono::milliseconds(3000));
THintView CurrentHint();

// Runs Action when the next modal form is up (ShowModal), then lets the modal display go on;
// make it before the action that shows the form. Action may close the form.
void WhenModal(std::function<void(TForm* Form)> Action);

TControlView View(TControl* Control);

// The form's menu bar as it is shown: each menu's text ("&File"), and under it its items'
// texts with the shortcut after a tab ("&Välju\tF10") and their pictures' sizes.
struct TMenuView {
    std::string Text;
    int PictureWidth = 0;
    int PictureHeight = 0;
    std::vector<TMenuView> Items;
};
std::vector<TMenuView> MenuBarOf(TForm* Form);
// True while a menu of the menu bar is open (dropped down).
bool MenuOpen();
void CloseMenus();
// The form's outer frame on the desktop, as left, top, width, height.
struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
TRect FrameOf(TForm* Form);
// The form shadow's two strips as they stand on the desktop now.
struct TShadowView {
    bool Visible = false;
    TRect Right;
    TRect Bottom;
    TColor Color = 0; // plain red, green and blue
};
TShadowView ShadowOf(TForm* Form);
TRect Desktop();
bool IsShown(TForm* Form);
// The state of the form's real window: minimised, maximised or neither.
TWindowState StateOf(TForm* Form);
// The form's pixels as a PNG file (for looking at a window).
bool SaveScreenshot(TForm* Form, const std::string& FileName);

// Handles the waiting events; with a duration, for that long.
void ProcessEvents();
void Wait(std::chrono::milliseconds Duration);
// Processes events until the condition holds or the timeout passes; returns the condition.
bool WaitUntil(const std::function<bool()>& Condition,
               std::chrono::milliseconds Timeout = std::chrono::milliseconds(3000));

} // namespace TestDriver
