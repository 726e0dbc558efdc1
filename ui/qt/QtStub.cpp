// Temporary: the backend's entry points, doing nothing yet.
#include "Backend.h"
#include "FormShadow.h"
#include "TestDriver.h"

// Gives the layer's controls, menus, shadows, bitmaps, backend calls and test driver definitions
// that link without a window system. The private types are completed first, because the
// constructors and destructors after them create and destroy objects of those types. Past that,
// calls that act return at once and calls that ask give fixed answers, so nothing set through one
// function can be read back through another. WaitUntil is the exception: its result comes from the
// caller's own condition.
struct TControl::TNative {};
struct TMenuItem::TNative {};
struct TLMDFormShadow::TNative {};
struct TBitmap::TImage {};

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), Font(std::make_unique<TFont>()), FNative(std::make_unique<TNative>()) {}
// Defaulted here and not where the class is declared: destroying a unique_ptr with the default
// deleter needs the complete TNative.
TControl::~TControl() = default;
TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), Bitmap(std::make_unique<TBitmap>()),
      FNative(std::make_unique<TNative>()) {}
TMenuItem::~TMenuItem() = default;
// The root item is made with a null owner, so Items alone holds it.
TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner), Items(std::make_unique<TMenuItem>(nullptr)) {}
TMainMenu::~TMainMenu() = default;
TLMDFormShadow::TLMDFormShadow(TComponent* AOwner)
    : TComponent(AOwner), Shadow(std::make_unique<TLMDShadow>()),
      FNative(std::make_unique<TNative>()) {}
TLMDFormShadow::~TLMDFormShadow() = default;
TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;
// Fails for every name, which agrees with Empty() and the zero sizes below.
bool TBitmap::LoadFromResourceName(const std::string&) {
    return false;
}
bool TBitmap::Empty() const {
    return true;
}
int TBitmap::Width() const {
    return 0;
}
int TBitmap::Height() const {
    return 0;
}
// Every coordinate counts as outside the picture, so callers get clNone and no colour.
TColor TBitmap::Pixel(int, int) const {
    return clNone;
}

namespace ui::backend {
void CreateWidget(TControl&) {}
void DestroyWidget(TControl&) {}
void Mirror(TControl&, TChange) {}
void Start() {}
// Stays false even after Start().
bool Started() {
    return false;
}
void SetFocus(TWinControl&) {}
bool HasFocus(const TWinControl&) {
    return false;
}
bool IsSeen(const TControl&) {
    return false;
}
HWND Handle(TWinControl&) {
    return nullptr;
}
bool HandleAllocated(const TWinControl&) {
    return false;
}
// Empty even after SetEditText(), which drops its text; the selection likewise stays at start 0,
// length 0.
std::string EditText(const TEdit&) {
    return {};
}
void SetEditText(TEdit&, const std::string&) {}
void SelectEdit(TEdit&, int, int) {}
int EditSelStart(const TEdit&) {
    return 0;
}
int EditSelLength(const TEdit&) {
    return 0;
}
TFrame FormFrame(const TForm&) {
    return {};
}
TFrame OuterFor(const TForm&) {
    return {};
}
// A fixed area at the origin, so that code placing forms has a real width and height to work with.
TFrame DesktopArea() {
    return {0, 0, 800, 600};
}
int ClientHeightOf(const TForm&) {
    return 0;
}
void MoveForm(TForm&, int, int) {}
void ShowForm(TForm&, bool) {}
void HideForm(TForm&) {}
// Returns at once, without waiting for EndModalLoop() or handling any event.
void RunModalLoop(TForm&) {}
void EndModalLoop(TForm&) {}
bool IsActive(const TForm&) {
    return false;
}
// Normal whatever SetFormState() was given.
TWindowState FormState(const TForm&) {
    return wsNormal;
}
void SetFormState(TForm&, TWindowState) {}
void ActivateWindow(TForm&) {}
TForm* ActiveForm() {
    return nullptr;
}
void MirrorMenu(TForm&) {}
void CreateMenuItem(TMenuItem&) {}
void MirrorMenuItem(TMenuItem&) {}
void DestroyMenuItem(TMenuItem&) {}
void CreateShadow(TLMDFormShadow&) {}
void MirrorShadow(TLMDFormShadow&) {}
void DestroyShadow(TLMDFormShadow&) {}
TColor SystemColor(TColor) {
    return 0;
}
void ShowErrorBox(const std::string&, const std::string&) {}
void RunEventLoop() {}
void QuitEventLoop() {}
void ProcessEvents() {}
void SetApplicationTitle(const std::string&) {}
void SetApplicationIcon(const TBitmap&) {}
} // namespace ui::backend

// ShellExecute reports success with a value above 32, so 42 tells the caller that the file was
// opened.
HINSTANCE ShellExecuteA(HWND, const char*, const char*, const char*, const char*, int) {
    return reinterpret_cast<HINSTANCE>(42);
}
// Answers IDNO for every type of box, even one without a No button.
int MessageBoxA(HWND, const char*, const char*, unsigned) {
    return IDNO;
}
int ParamCount() {
    return 0;
}
std::string ParamStr(int) {
    return {};
}

TShellObserver::TShellObserver() : FOuter(nullptr) {}
TShellObserver::~TShellObserver() = default;
TCommandLineOverride::TCommandLineOverride(std::vector<std::string> Arguments)
    : FArguments(std::move(Arguments)), FOuter(nullptr) {}
TCommandLineOverride::~TCommandLineOverride() = default;
// Each TMessageBoxAnswer makes its own state; Answered starts false and nothing here sets it.
struct TMessageBoxAnswer::TState {
    TMessageBoxSeen Seen;
    bool Answered = false;
};
TMessageBoxAnswer::TMessageBoxAnswer(int) : FState(std::make_shared<TState>()) {}
TMessageBoxAnswer::~TMessageBoxAnswer() = default;
bool TMessageBoxAnswer::Answered() const {
    return FState->Answered;
}
// The reference points into FState, so it must not outlive that state.
const TMessageBoxSeen& TMessageBoxAnswer::Seen() const {
    return FState->Seen;
}

namespace TestDriver {
void Start() {}
bool ActivateForm(TForm*) {
    return false;
}
void TypeText(TWinControl*, const std::string&) {}
void PressKey(TWinControl*, std::uint16_t, TShiftState) {}
void PasteText(TEdit*, const std::string&) {}
void SetClipboardText(const std::string&) {}
void Click(TControl*) {}
void ClickAt(TControl*, int, int) {}
void MouseEnter(TControl*) {}
void MouseLeave(TControl*) {}
THintView HoverForHint(TControl*, std::chrono::milliseconds) {
    return {};
}
THintView CurrentHint() {
    return {};
}
// The callback is dropped and never called.
void WhenModal(std::function<void(TForm*)>) {}
TControlView View(TControl*) {
    return {};
}
TRect FrameOf(TForm*) {
    return {};
}
TShadowView ShadowOf(TForm*) {
    return {};
}
TRect Desktop() {
    return {};
}
bool IsShown(TForm*) {
    return false;
}
bool IsMinimized(TForm*) {
    return false;
}
bool SaveScreenshot(TForm*, const std::string&) {
    return false;
}
void ProcessEvents() {}
void Wait(std::chrono::milliseconds) {}
// Tests the condition exactly once and ignores the time limit: one that would come true only later
// gives false. An empty function throws std::bad_function_call.
bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds) {
    return Condition();
}
} // namespace TestDriver
