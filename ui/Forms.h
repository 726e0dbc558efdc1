#pragma once
// Forms and the application object.
//
// A form is built in code: a TForm subclass creates its controls in its constructor, with the
// form as owner and parent. Create the program's forms with Application->CreateForm, which runs
// the form's OnCreate right after its constructor (once the reference is set), and makes the
// first form created while there is no main form the application's main form:
//
//     Application->Initialize();
//     Application->Title("Tamsuvi");
//     Application->CreateForm(MainForm);   // TMainForm* MainForm; OnCreate runs here
//     Application->CreateForm(frmAbout);
//     Application->Run();
//
// A form made with plain `new` runs no OnCreate. Forms are created hidden.

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "Placement.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMainMenu;

enum TBorderStyle { bsSingle, bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = TSet<TBorderIcon>;

// Where a form is placed the first time it is shown. poDesktopCenter (the default): centred on
// the area of all monitors together; poOwnerFormCenter: centred over the application's main
// form (the owner of our forms is the application, not a window), or the desktop when there is
// none. Each halving is truncated and a negative coordinate becomes 0. After the first showing
// the position is free: later showings keep where the form was.
enum TPosition { poDesktopCenter, poOwnerFormCenter };

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// A modal display ends with mrCancel, whatever closed it; mrNone while it runs.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrCancel = 2;

// CanClose arrives true; a handler may set it false to refuse the close.
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
public:
    // The owner is the application or another component; the form has no parent.
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Caption() is the title bar text. Left/Top/Width/Height are the outer frame; the client
    // area is below the menu bar.
    int ClientWidth() const override;
    void ClientWidth(int AWidth) override;
    int ClientHeight() const override;
    void ClientHeight(int AHeight) override;

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void BorderStyle(TBorderStyle ABorderStyle);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void BorderIcons(TBorderIcons ABorderIcons);
    TPosition Position() const { return FPosition; }
    void Position(TPosition APosition);
    // Set before the form is shown, the state that its showing gives it; read while it is
    // hidden, the state it had when last seen or was given since.
    TWindowState WindowState() const;
    void WindowState(TWindowState AWindowState);
    TMainMenu* Menu() const { return FMenu; }
    void Menu(TMainMenu* AMenu);

    // Shows the form (placing it first on its first showing) without waiting.
    void Show();
    void Hide();
    // Asks the form to close: runs OnCloseQuery; when the close is allowed, the form is hidden,
    // a modal display ends with mrCancel, and the application's main form ends the message
    // loop. The form is never destroyed by closing.
    void Close();
    // Shows the form modally and waits until it closes; the other forms take no input
    // meanwhile. Returns mrCancel and leaves the form hidden. The form that was active before
    // is activated again afterwards.
    TModalResult ShowModal();
    // mrNone until a close of the modal display is allowed, mrCancel from then on.
    TModalResult ModalResult() const { return FModalResult; }
    bool Modal() const { return FModal; }
    // True while the form is the active window.
    bool Active() const;

    // The control that has, or last had, the focus in this form. When the form becomes active
    // and none has had it yet, the focus goes to the first control in tab order that takes it.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void ActiveControl(TWinControl* AControl);
    // Moves the focus to the next (or previous) control in tab order that can take it; with
    // none other, it stays where it is.
    void SelectNext(bool GoForward);
    // For the layer: the control leaves the form, which keeps no note of it.
    void ControlLeft(const TControl* AControl);

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;

    TForm* AsForm() const override { return const_cast<TForm*>(this); }

    // Runs OnCreate through the dispatch, at most once per form (CreateForm calls it).
    void DoCreate();
    // True from OnCreate on: what changes before it is the form's layout, not news.
    bool Created() const { return FCreated; }
    // For the backend.
    void DoActivate();
    // The focus arrived at the control. An edit field with AutoSelect selects its whole text
    // when the focus enters it from another control of the form or from none (not by a mouse
    // click); the focus coming back to it when the form is merely activated again keeps the
    // selection as it was.
    void DoFocusChanged(TWinControl* AControl, bool ByMouse = false);
    bool DoCloseRequest();
    bool PlacedOnce() const { return FPlacedOnce; }
    // The real outer frame became known at the first showing, before the form is seen.
    void DoFrameShown();

protected:
    void VisibleChanged() override;
    void BoundsChanged() override;
    void MirrorChange(ui::backend::TChange change) override;
    void ReadBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const override;

private:
    void PlaceAtFirstShowing();
    // Where the placement at first showing puts an outer frame of this size.
    ui::TPlacement Centred(int AWidth, int AHeight) const;
    void FocusFirstControl();
    // Ends a running modal display with mrCancel.
    void EndModal();

    int FClientWidth = 0;
    int FClientHeight = 0;
    TForm* FActiveBeforeModal = nullptr;

    TBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesktopCenter;
    TWindowState FWindowState = wsNormal; // while the form is not seen
    TMainMenu* FMenu = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FPlacedOnce = false;
    bool FCreated = false;
    TWinControl* FActiveControl = nullptr;
    // The control that the focus last entered; compared, never used.
    const TWinControl* FEnteredControl = nullptr;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the window system with the process's own command line. Without a display it
    // prints one line on standard error saying what is missing and how to get it, and ends
    // the process with status 1. Creating the first form starts it too.
    void Initialize();

    // The application's name: the caption of the default error display's box and the text of
    // the application on the taskbar.
    const std::string& Title() const { return FTitle; }
    void Title(const std::string& ATitle);
    // The program's icon; load it with Icon->LoadFromResourceName("tamsuvi").
    const std::unique_ptr<TBitmap> Icon;

    // Creates a form of class T owned by the application, stores it in Reference, makes it
    // the main form when there is none, and runs its OnCreate.
    template <class T> void CreateForm(T*& Reference) {
        Reference = new T(this);
        FormCreated(Reference);
        Reference->DoCreate();
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and processes messages until the main form's close completes (or
    // Terminate is called); hiding every window does not end it. Then frees the forms.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The default error display: a box of the application with the title as caption, the
    // error icon, one OK button and the message, with a full stop appended when the message is
    // not empty and its last character's code is above 46. The other windows take no input
    // while it is up. EAbort is never shown.
    void ShowException(const std::exception& E);
    // The text that the default error display shows for a message.
    static std::string ErrorBoxText(const std::string& Message);

    // For the layer.
    void FormDestroyed(TForm* AForm);

    // Where the window tests look in on the program (the test driver, ui/testing, sets them).
    // Each is empty in the program itself, whose calls go to the platform.
    struct THooks {
        // Takes each ShellExecuteA call as it was made, and the desktop's opener gets none.
        std::function<void(ui::sys::HWND Owner, const char* Verb, const char* File,
                           const char* Parameters, const char* Directory, int ShowCommand)>
            ShellExecute;
        // The arguments after the program's name that ParamCount and ParamStr read instead of
        // the process's own; ParamStr(0) stays the program.
        std::function<std::vector<std::string>()> CommandLine;
        // A form is shown modally; its modal loop runs next.
        std::function<void(TForm& Form)> ModalShown;
        // A menu of the platform's own is open and waits for input, inside its own loop.
        std::function<void()> MenuOpened;
    };
    THooks Hooks;

private:
    void FormCreated(TForm* AForm);

    std::string FTitle;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FRunning = false;
};

// The program's one application object; it exists before main starts.
extern TApplication* Application;

// Runs an event handler the way the layer runs all of them: EAbort is dropped in silence and
// any other error is shown by the default error display; nothing leaves it.
void DispatchEvent(const std::function<void()>& Handler);
