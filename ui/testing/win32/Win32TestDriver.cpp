// The test driver on Win32: keys and clicks as posted window messages, with the keyboard
// state that goes with them; message boxes found among the thread's windows and answered by
// their own buttons.

#include "Buttons.h"
#include "Deferred.h"
#include "HintTiming.h"
#include "ShapeHint.h"
#include "StdCtrls.h"
#include "TestDriver.h"
#include "Win32Native.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <utility>

using namespace ui::win32;

namespace {

HWND WindowOfControl(const TControl* control) {
    if (control == nullptr)
        return nullptr;
    // Looking at a control makes its form's windows, as asking for its handle does.
    ui::NeedNative(*control);
    return WindowOf(*control);
}

// Holds the modifiers down in this thread's keyboard state while a key is delivered, as the
// real keyboard would, so that the system's translation and the controls see them.
class THeldModifiers {
public:
    explicit THeldModifiers(TShiftState shift) {
        GetKeyboardState(Saved);
        BYTE state[256];
        std::copy(std::begin(Saved), std::end(Saved), std::begin(state));
        auto hold = [&state](bool down, std::initializer_list<int> keys) {
            for (int key : keys)
                state[key] = down ? 0x80 : 0;
        };
        hold(shift.Contains(ssShift), {VK_SHIFT, VK_LSHIFT});
        hold(shift.Contains(ssCtrl), {VK_CONTROL, VK_LCONTROL});
        hold(shift.Contains(ssAlt), {VK_MENU, VK_LMENU});
        SetKeyboardState(state);
    }
    ~THeldModifiers() { SetKeyboardState(Saved); }
    THeldModifiers(const THeldModifiers&) = delete;
    THeldModifiers& operator=(const THeldModifiers&) = delete;

private:
    BYTE Saved[256];
};

// The window that gets the keys: the control's, or the focused one inside it.
HWND KeyTarget(TWinControl* control) {
    HWND window = WindowOfControl(control);
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == window || IsChild(window, focus)))
        return focus;
    return window;
}

// One key message as the keyboard driver makes it: with Alt (and not Ctrl) held a key is a
// system key, and F10 always is.
void PostOne(HWND target, std::uint16_t key, TShiftState held, bool down) {
    const bool alt = held.Contains(ssAlt);
    const bool system = (alt && !held.Contains(ssCtrl)) || key == VK_F10 || key == VK_MENU;
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LPARAM flags = 1 | static_cast<LPARAM>(scan << 16);
    if (alt)
        flags |= static_cast<LPARAM>(1) << 29;
    if (!down)
        flags |= static_cast<LPARAM>(3) << 30;
    const UINT message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostMessageW(target, message, key, flags);
    TestDriver::ProcessEvents();
}

// The modifiers are keys of their own, pressed before the key and released after it, as on a
// real keyboard: Shift, then Ctrl, then Alt.
void WatchMenus();

void PostKey(HWND target, std::uint16_t key, TShiftState shift) {
    WatchMenus();
    struct TModifier {
        TShiftStateElement Element;
        std::uint16_t Key;
    };
    const TModifier modifiers[] = {{ssShift, VK_SHIFT}, {ssCtrl, VK_CONTROL}, {ssAlt, VK_MENU}};
    TShiftState held;
    std::vector<std::unique_ptr<THeldModifiers>> holding;
    for (const TModifier& modifier : modifiers) {
        if (!shift.Contains(modifier.Element))
            continue;
        held.Include(modifier.Element);
        holding.push_back(std::make_unique<THeldModifiers>(held));
        PostOne(target, modifier.Key, held, true);
    }
    {
        THeldModifiers keyHeld(held);
        PostOne(target, key, held, true);
        PostOne(target, key, held, false);
    }
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        if (!shift.Contains(modifier->Element))
            continue;
        PostOne(target, modifier->Key, held, false);
        held.Exclude(modifier->Element);
        holding.pop_back();
    }
}

POINT CentreOnDesktop(TControl* control, int x, int y) {
    POINT point{x, y};
    ClientToScreen(WindowOfControl(control), &point);
    return point;
}

void MovePointer(POINT to) {
    SetCursorPos(to.x, to.y);
    TestDriver::ProcessEvents();
}

std::wstring ClassName(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
    if (IsWindowVisible(window) && ClassName(window) == L"#32770") {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

HWND OpenMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectStrips(HWND window, LPARAM data) {
    if (ClassName(window) == ShadowClass)
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

unsigned IconOfBox(HWND box) {
    struct TIcon {
        LPCWSTR Name;
        unsigned Flag;
    };
    const TIcon icons[] = {{IDI_HAND, MB_ICONERROR},
                           {IDI_QUESTION, MB_ICONQUESTION},
                           {IDI_EXCLAMATION, MB_ICONWARNING},
                           {IDI_ASTERISK, MB_ICONINFORMATION}};
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            continue;
        const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        for (const TIcon& icon : icons)
            if (shown == LoadIconW(nullptr, icon.Name))
                return icon.Flag;
    }
    return 0;
}

struct TBoxButton {
    HWND Window;
    int Id;
    int Left;
};

std::vector<TBoxButton> ButtonsOf(HWND box) {
    std::vector<TBoxButton> buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) != L"Button" && ClassName(child) != L"BUTTON")
            continue;
        if (!IsWindowVisible(child))
            continue;
        RECT area{};
        GetWindowRect(child, &area);
        buttons.push_back({child, GetDlgCtrlID(child), static_cast<int>(area.left)});
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const TBoxButton& a, const TBoxButton& b) { return a.Left < b.Left; });
    return buttons;
}

TMessageBoxSeen Read(HWND box) {
    TMessageBoxSeen seen;
    seen.Caption = WindowText(box);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == L"Static" || ClassName(child) == L"STATIC") {
            const std::string text = WindowText(child);
            if (text.size() > seen.Text.size())
                seen.Text = text;
        }
    }
    seen.Icon = IconOfBox(box);
    for (const TBoxButton& button : ButtonsOf(box)) {
        seen.Buttons.push_back(button.Id);
        seen.ButtonTexts.push_back(WindowText(button.Window));
    }
    for (const TBoxButton& button : ButtonsOf(box))
        if ((GetWindowLongW(button.Window, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            seen.DefaultButton = button.Id;
    // A system-modal box stands above every window; ours are modal to the program only.
    seen.ApplicationModal = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0;
    seen.OwnedByWindow = GetWindow(box, GW_OWNER) != nullptr;
    return seen;
}

// A key on the box's focused button, or the close that the desktop's close box asks for,
// which Wine does not pass on while the box's Close command is greyed.
void ActOn(HWND box, TBoxAction action) {
    if (action == TBoxAction::Close) {
        const UINT close = GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND);
        if (close != static_cast<UINT>(-1) && (close & (MF_GRAYED | MF_DISABLED)) == 0)
            PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    HWND focus = GetFocus() != nullptr ? GetFocus() : box;
    const WPARAM key = action == TBoxAction::Enter ? VK_RETURN : VK_ESCAPE;
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// The timers of the waiting answers and actions: they run inside the box's or the modal
// form's own message loop, as timer messages do.
std::map<UINT_PTR, std::function<bool()>>& Pollers() {
    static std::map<UINT_PTR, std::function<bool()>> pollers;
    return pollers;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR id, DWORD) {
    auto& pollers = Pollers();
    const auto found = pollers.find(id);
    if (found == pollers.end()) {
        KillTimer(nullptr, id);
        return;
    }
    const std::function<bool()> poller = found->second;
    if (poller()) {
        KillTimer(nullptr, id);
        pollers.erase(id);
    }
}

void StartPolling(std::function<bool()> poller) {
    const UINT_PTR id = SetTimer(nullptr, 0, 5, Poll);
    Pollers()[id] = std::move(poller);
}

// A menu that opens runs its own modal loop, inside which no test code can run: the driver
// notes that it opened and closes it at once.
bool& MenuWasOpened() {
    static bool opened = false;
    return opened;
}

void WatchMenus() {
    Application->Hooks.MenuOpened = [] {
        MenuWasOpened() = true;
        EndMenu();
    };
}

std::function<void(TForm*)>& PendingModal() {
    static std::function<void(TForm*)> pending;
    return pending;
}

// The form whose modal loop runs the pending WhenModal action, and its window.
struct TModalShown {
    TForm* Form = nullptr;
    HWND Window = nullptr;
};

TModalShown& ModalShown() {
    static TModalShown shown;
    return shown;
}

// The timer's message comes inside the modal loop; the timer ends before the action runs, as
// the action may wait in loops of its own.
void CALLBACK RunPendingModal(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const TModalShown shown = std::exchange(ModalShown(), {});
    const std::function<void(TForm*)> action = std::exchange(PendingModal(), nullptr);
    if (action && shown.Form != nullptr && ControlOf(shown.Window) == shown.Form &&
        shown.Form->Modal())
        action(shown.Form);
}

void ModalFormShown(TForm& form) {
    if (!PendingModal())
        return;
    ModalShown() = {&form, WindowOfControl(&form)};
    SetTimer(nullptr, 0, 5, RunPendingModal);
}

std::string FaceOf(HFONT font, int& characterHeight) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE]{};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // A scalable face is drawn at the character height asked for; a bitmap face at the
    // nearest height it has.
    LOGFONTW asked{};
    GetObjectW(font, sizeof(asked), &asked);
    characterHeight = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0
                          ? std::abs(static_cast<int>(asked.lfHeight))
                          : metrics.tmHeight - metrics.tmInternalLeading;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return Utf8(face);
}

TFontStyles StyleOfFont(HFONT font) {
    LOGFONTW face{};
    GetObjectW(font, sizeof(face), &face);
    TFontStyles style;
    if (face.lfWeight >= FW_BOLD)
        style.Include(fsBold);
    if (face.lfItalic)
        style.Include(fsItalic);
    if (face.lfUnderline)
        style.Include(fsUnderline);
    if (face.lfStrikeOut)
        style.Include(fsStrikeOut);
    return style;
}

// The pointer's shape that the control itself asks for when the pointer moves over it.
TCursor CursorOver(HWND window) {
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    HCURSOR shown = GetCursor();
    if (shown == LoadCursorW(nullptr, IDC_HAND))
        return crHandPoint;
    if (shown == LoadCursorW(nullptr, IDC_IBEAM))
        return crIBeam;
    return crDefault;
}

// A rectangle of a window's device context (the screen's for none) as 32-bit pixels, blue,
// green and red from the low byte up, row by row from the top.
std::vector<std::uint32_t> CopyPixels(HWND window, int left, int top, int width, int height) {
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, left, top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info = TopDown32(width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return pixels;
}

// The control's pixels as its window shows them, plain red, green and blue.
TestDriver::TPixels PixelsOfWindow(HWND window) {
    TestDriver::TPixels result;
    RECT area{};
    GetClientRect(window, &area);
    const int width = area.right;
    const int height = area.bottom;
    if (width <= 0 || height <= 0)
        return result;
    const std::vector<std::uint32_t> pixels = CopyPixels(window, 0, 0, width, height);
    result.Width = width;
    result.Height = height;
    // The bitmap's pixels are blue, green, red from the low byte up.
    for (const std::uint32_t p : pixels)
        result.Colors.push_back(((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16));
    return result;
}

// The parts of a window that other windows stand over, in its client coordinates: its own
// children, and siblings that overlap it (the result's labels do).
std::vector<RECT> CoveredParts(HWND window) {
    std::vector<RECT> covered;
    auto add = [&covered, window](HWND other) {
        RECT area{};
        if (other == window || !IsWindowVisible(other) || !GetWindowRect(other, &area))
            return;
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        covered.push_back(area);
    };
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        add(child);
    if (HWND parent = GetParent(window);
        parent != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0)
        for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != nullptr;
             sibling = GetWindow(sibling, GW_HWNDNEXT))
            add(sibling);
    return covered;
}

// Where a control draws its text, in its client coordinates: inside a button's bevel and
// right of its picture, in a group's top line, anywhere in a label or field.
RECT TextArea(HWND window, TControl* control, int width, int height) {
    constexpr int Bevel = 3;
    if (auto* button = dynamic_cast<TSpeedButton*>(control); button != nullptr) {
        // The picture and the caption stand centred together, the caption on the right.
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, control->Native().Font);
        const std::wstring text = Wide(control->CaptionShown().Text);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        const int glyphs = std::max(button->NumGlyphs(), 1);
        const int glyph = button->Glyph->Empty() ? 0 : button->Glyph->Width() / glyphs + 4;
        const int right = (width + glyph + static_cast<int>(size.cx)) / 2 + 1;
        return {std::max(right - static_cast<int>(size.cx) - 2, Bevel), Bevel,
                std::min(right + 1, width - Bevel), height - Bevel};
    }
    if (dynamic_cast<TButton*>(control) != nullptr)
        return {Bevel, Bevel, width - Bevel, height - Bevel};
    if (dynamic_cast<TGroupBox*>(control) != nullptr) {
        TEXTMETRICW metrics{};
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, control->Native().Font);
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        constexpr int Frame = 2;
        return {Frame, 0, width - Frame, metrics.tmHeight};
    }
    return {0, 0, width, height};
}

// The colour of a control's text as its window shows it: the pixel farthest from the colour
// most of the window shows, where the control draws its text and no other window stands over
// it. No text leaves no ink, and the colour read is the background's.
TColor InkOf(HWND window, TControl* control) {
    // The blinking caret of a field is no text.
    const bool field = dynamic_cast<TEdit*>(control) != nullptr;
    if (field)
        HideCaret(window);
    TestDriver::TPixels pixels = PixelsOfWindow(window);
    if (field)
        ShowCaret(window);
    const TColor background = pixels.MostUsed();
    // Where another window stands over it the control draws nothing of its own.
    for (const RECT& covered : CoveredParts(window))
        for (int y = std::max<int>(covered.top, 0);
             y < std::min<int>(covered.bottom, pixels.Height); ++y)
            for (int x = std::max<int>(covered.left, 0);
                 x < std::min<int>(covered.right, pixels.Width); ++x)
                pixels.Colors[static_cast<std::size_t>(y * pixels.Width + x)] = background;
    const RECT area = TextArea(window, control, pixels.Width, pixels.Height);
    return pixels.Inkiest(background, area.left, area.top, area.right - area.left,
                          area.bottom - area.top);
}

std::string RoleOf(TControl* control) {
    if (control->AsForm() != nullptr)
        return "window";
    if (dynamic_cast<TEdit*>(control) != nullptr)
        return "edit";
    if (dynamic_cast<TButton*>(control) != nullptr ||
        dynamic_cast<TSpeedButton*>(control) != nullptr)
        return "button";
    if (dynamic_cast<TGroupBox*>(control) != nullptr)
        return "group";
    if (dynamic_cast<TLabel*>(control) != nullptr)
        return "label";
    return "other";
}

// A PNG file of 24-bit pixels, its image data in stored (uncompressed) deflate blocks: no
// library needed to write it, and any viewer reads it.
class TPngWriter {
public:
    static bool Write(const std::string& file, int width, int height,
                      const std::vector<std::uint8_t>& rgbRows) {
        std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> header;
        Put32(header, static_cast<std::uint32_t>(width));
        Put32(header, static_cast<std::uint32_t>(height));
        header.insert(header.end(), {8, 2, 0, 0, 0});
        Chunk(png, "IHDR", header);
        Chunk(png, "IDAT", Stored(rgbRows));
        Chunk(png, "IEND", {});
        FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr)
            return false;
        const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
        return std::fclose(out) == 0 && written;
    }

private:
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    static std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
        for (std::size_t i = 0; i < size; ++i) {
            crc ^= data[i];
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc;
    }
    static void Chunk(std::vector<std::uint8_t>& png, const char* type,
                      const std::vector<std::uint8_t>& data) {
        Put32(png, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        const std::uint32_t crc = Crc(png.data() + start, png.size() - start, 0xFFFFFFFFu);
        Put32(png, crc ^ 0xFFFFFFFFu);
    }
    static std::vector<std::uint8_t> Stored(const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> out{0x78, 0x01};
        std::uint32_t a = 1, b = 0;
        for (std::size_t at = 0; at < data.size() || at == 0; at += 65535) {
            const std::size_t size = std::min<std::size_t>(65535, data.size() - at);
            out.push_back(at + size >= data.size() ? 1 : 0);
            const auto length = static_cast<std::uint16_t>(size);
            out.insert(out.end(),
                       {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                        static_cast<std::uint8_t>(~length),
                        static_cast<std::uint8_t>(~length >> 8)});
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + size));
            if (data.empty())
                break;
        }
        for (const std::uint8_t byte : data) {
            a = (a + byte) % 65521u;
            b = (b + a) % 65521u;
        }
        Put32(out, (b << 16) | a);
        return out;
    }
};

} // namespace

namespace TestDriver {

void AnswerNextBox(const std::shared_ptr<TMessageBoxAnswer::TState>& State) {
    std::weak_ptr<TMessageBoxAnswer::TState> weak = State;
    StartPolling([weak] {
        const std::shared_ptr<TMessageBoxAnswer::TState> state = weak.lock();
        if (state == nullptr)
            return true;
        HWND box = OpenMessageBox();
        if (box == nullptr)
            return state->Acted; // the key or the close answered it
        const std::vector<TBoxButton> buttons = ButtonsOf(box);
        if (state->Action != TBoxAction::Click) {
            if (!state->Acted) {
                state->Seen = Read(box);
                state->Acted = state->Answered = true;
                ActOn(box, state->Action);
                return false;
            }
            // Still open a while after the key or the close: its last button answers it.
            if (++state->Polls < 20)
                return false;
            state->StayedOpen = true;
            if (!buttons.empty())
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttons.back().Id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(buttons.back().Window));
            return true;
        }
        state->Seen = Read(box);
        auto chosen = std::find_if(buttons.begin(), buttons.end(),
                                   [&](const TBoxButton& b) { return b.Id == state->ButtonId; });
        // No such button: the box is closed anyway, so that the test goes on and fails.
        state->Answered = chosen != buttons.end();
        const TBoxButton* press = state->Answered   ? &*chosen
                                  : buttons.empty() ? nullptr
                                                    : &buttons.front();
        if (press != nullptr)
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(press->Id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(press->Window));
        return true;
    });
}

void Start() {
    ui::backend::Start();
    WatchMenus();
}

bool ActivateForm(TForm* Form) {
    if (Form == nullptr)
        return false;
    if (!Form->Visible())
        Form->Show();
    ui::backend::ActivateWindow(*Form);
    return WaitUntil([Form] { return Form->Active(); });
}

void PressKey(TWinControl* Control, std::uint16_t Key, TShiftState Shift) {
    PostKey(KeyTarget(Control), Key, Shift);
}

void TypeText(TWinControl* Control, const std::string& Text) {
    for (const wchar_t character : Wide(Text)) {
        const SHORT key = VkKeyScanW(character);
        if (key == -1 || (HIBYTE(key) & 6) != 0) {
            // No key of this layout makes it (or only with Ctrl or Alt): it arrives as the
            // system delivers a character from an on-screen keyboard or an input method, a
            // packet key that carries it in the scan code's place.
            const LPARAM packet = 1 | (static_cast<LPARAM>(character) << 16);
            PostMessageW(KeyTarget(Control), WM_KEYDOWN, VK_PACKET, packet);
            ProcessEvents();
            PostMessageW(KeyTarget(Control), WM_KEYUP, VK_PACKET,
                         packet | (static_cast<LPARAM>(3) << 30));
            ProcessEvents();
            continue;
        }
        TShiftState shift;
        if (HIBYTE(key) & 1)
            shift.Include(ssShift);
        PostKey(KeyTarget(Control), LOBYTE(key), shift);
    }
}

void SetClipboardText(const std::string& Text) {
    Start();
    const std::wstring wide = Wide(Text);
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (memory != nullptr) {
        auto* place = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, place);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

void PasteText(TEdit* Edit, const std::string& Text) {
    SetClipboardText(Text);
    // The context menu's "Paste" sends the field this message; no key handler sees it.
    SendMessageW(WindowOfControl(Edit), WM_PASTE, 0, 0);
    ProcessEvents();
}

std::vector<std::string> ContextMenuOf(TEdit* Edit) {
    std::vector<std::string> entries;
    HWND window = WindowOfControl(Edit);
    if (window == nullptr)
        return entries;
    // The field's own menu runs its own loop: it is read and closed from inside it.
    const std::function<void()> watching = Application->Hooks.MenuOpened;
    Application->Hooks.MenuOpened = [&entries] {
        HWND popup = FindWindowW(L"#32768", nullptr);
        auto* menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
            wchar_t text[256]{};
            if (GetMenuStringW(menu, static_cast<UINT>(i), text, 255, MF_BYPOSITION) > 0)
                entries.push_back(Utf8(text));
        }
        EndMenu();
    };
    RECT area{};
    GetWindowRect(window, &area);
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2));
    Application->Hooks.MenuOpened = watching;
    ProcessEvents();
    return entries;
}

TPixels PixelsOf(TControl* Control) {
    ProcessEvents();
    HWND window = WindowOfControl(Control);
    return window != nullptr ? PixelsOfWindow(window) : TPixels{};
}

TPixels ShownPixelsOf(TControl* Control) {
    // The window's pixels are what it last painted.
    return PixelsOf(Control);
}

void PressLeft(TControl* Control) {
    HWND window = WindowOfControl(Control);
    MovePointer(CentreOnDesktop(Control, Control->Width() / 2, Control->Height() / 2));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(Control->Width() / 2, Control->Height() / 2));
    ProcessEvents();
}

void ReleaseLeft(TControl* Control) {
    PostMessageW(WindowOfControl(Control), WM_LBUTTONUP, 0,
                 MAKELPARAM(Control->Width() / 2, Control->Height() / 2));
    ProcessEvents();
}

void ClickAt(TControl* Control, int X, int Y) {
    HWND window = WindowOfControl(Control);
    MovePointer(CentreOnDesktop(Control, X, Y));
    const LPARAM at = MAKELPARAM(X, Y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ProcessEvents();
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    ProcessEvents();
}

void Click(TControl* Control) {
    ClickAt(Control, Control->Width() / 2, Control->Height() / 2);
}

// The middle of the control, or, where a child window covers it (a group box's), a place
// near its left edge that the control shows itself.
POINT PlaceOn(TControl* Control) {
    HWND window = WindowOfControl(Control);
    POINT inside{Control->Width() / 2, Control->Height() / 2};
    if (ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE) != window)
        inside = {3, Control->Height() / 2};
    return CentreOnDesktop(Control, inside.x, inside.y);
}

void MouseEnter(TControl* Control) {
    const POINT centre = PlaceOn(Control);
    MovePointer(centre);
    // The move the pointer makes over the window, delivered now rather than when the system
    // gets round to it.
    POINT client = centre;
    ScreenToClient(WindowOfControl(Control), &client);
    PostMessageW(WindowOfControl(Control), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    ProcessEvents();
}

void MouseLeave(TControl* Control) {
    // Onto the parent, just left of the control.
    MovePointer(CentreOnDesktop(Control, -2, Control->Height() / 2));
    WaitUntil([Control] { return !Control->Native().Hovered; }, std::chrono::milliseconds(1000));
}

THintView CurrentHint() {
    THintView view;
    HWND window = HintWindow();
    TControl* control = ui::HintShownFor();
    if (window == nullptr || control == nullptr || !IsWindowVisible(window))
        return view;
    view.Visible = true;
    view.Text = control->Hint();
    RECT frame{};
    GetWindowRect(window, &frame);
    view.Left = frame.left;
    view.Top = frame.top;
    view.Width = frame.right - frame.left;
    view.Height = frame.bottom - frame.top;
    // A pixel inside the bubble, left of the text: the fill as it was drawn.
    HDC dc = GetDC(window);
    view.Background = FromColorRef(GetPixel(dc, 3, view.Height / 3));
    ReleaseDC(window, dc);
    view.FontFamily = FaceOf(HintFont(), view.FontPixelHeight);
    view.FontColor = ShapedHintInk(PixelsOfWindow(window), view.Background);
    POINT pointer{};
    GetCursorPos(&pointer);
    view.PointerX = pointer.x;
    view.PointerY = pointer.y;
    return view;
}

THintView HoverForHint(TControl* Control, std::chrono::milliseconds Timeout) {
    if (Control == nullptr)
        return {};
    if (TForm* form = Control->ParentForm(); form != nullptr && !form->Active())
        ActivateForm(form);
    MouseEnter(Control);
    WaitUntil([] { return CurrentHint().Visible; }, Timeout);
    return CurrentHint();
}

void WhenModal(std::function<void(TForm* Form)> Action) {
    Start();
    PendingModal() = std::move(Action);
    Application->Hooks.ModalShown = ModalFormShown;
}

TControlView View(TControl* Control) {
    // What waits to be painted is painted first: the view is what a user sees.
    ProcessEvents();
    TControlView view;
    HWND window = WindowOfControl(Control);
    if (window == nullptr)
        return view;
    // A form's title and a field's text as they stand; any other control's window text holds
    // the marks of its access key, as the system's controls read them.
    view.Caption = Control->AsForm() != nullptr || dynamic_cast<TEdit*>(Control) != nullptr
                       ? WindowText(window)
                       : WithoutMarks(WindowText(window));
    view.Visible = IsWindowVisible(window) != FALSE;
    view.Enabled = IsWindowEnabled(window) != FALSE;
    view.Focused = GetFocus() == window;
    view.FontColor = InkOf(window, Control);
    HFONT font = Control->Native().Font;
    if (font != nullptr) {
        view.FontStyle = StyleOfFont(font);
        view.FontFamily = FaceOf(font, view.FontPixelHeight);
    }
    RECT area{};
    GetWindowRect(window, &area);
    if (Control->AsForm() == nullptr)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&area), 2);
    view.Left = area.left;
    view.Top = area.top;
    view.Width = area.right - area.left;
    view.Height = area.bottom - area.top;
    if (auto* edit = dynamic_cast<TEdit*>(Control); edit != nullptr) {
        view.SelStart = edit->SelStart();
        view.SelLength = edit->SelLength();
    }
    view.Cursor = CursorOver(window);
    view.AccessibleName = view.Caption;
    view.AccessibleRole = RoleOf(Control);
    view.AccessibleVisible = view.Visible;
    return view;
}

namespace {

TMenuView ViewOf(HWND owner, HMENU menu, int index) {
    TMenuView view;
    wchar_t text[256]{};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_BITMAP | MIIM_ID;
    info.dwTypeData = text;
    info.cch = 255;
    GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info);
    view.Text = Utf8(text);
    // A drop-down entry, which the form draws whole, gives the menu no picture: 0 there.
    if (info.hbmpItem == HBMMENU_CALLBACK) {
        // Drawn by the menu's window: its size is what the window tells the menu.
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = info.wID;
        SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        view.PictureWidth = static_cast<int>(measure.itemWidth);
        view.PictureHeight = static_cast<int>(measure.itemHeight);
    } else if (info.hbmpItem != nullptr) {
        BITMAP picture{};
        GetObjectW(info.hbmpItem, sizeof(picture), &picture);
        view.PictureWidth = picture.bmWidth;
        view.PictureHeight = picture.bmHeight;
    }
    if (info.hSubMenu != nullptr)
        for (int i = 0; i < GetMenuItemCount(info.hSubMenu); ++i)
            view.Items.push_back(ViewOf(owner, info.hSubMenu, i));
    return view;
}

} // namespace

std::vector<TMenuView> MenuBarOf(TForm* Form) {
    std::vector<TMenuView> menus;
    HMENU bar = GetMenu(WindowOfControl(Form));
    if (bar == nullptr)
        return menus;
    for (int i = 0; i < GetMenuItemCount(bar); ++i)
        menus.push_back(ViewOf(WindowOfControl(Form), bar, i));
    return menus;
}

bool MenuOpen() {
    return MenuWasOpened();
}

void CloseMenus() {
    EndMenu();
    MenuWasOpened() = false;
    ProcessEvents();
}

TRect FrameOf(TForm* Form) {
    RECT frame{};
    GetWindowRect(WindowOfControl(Form), &frame);
    return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

TShadowView ShadowOf(TForm* Form) {
    TShadowView view;
    std::vector<HWND> strips;
    EnumThreadWindows(GetCurrentThreadId(), CollectStrips, reinterpret_cast<LPARAM>(&strips));
    HWND form = WindowOfControl(Form);
    std::vector<RECT> mine;
    bool visible = true;
    for (HWND strip : strips) {
        if (GetWindow(strip, GW_OWNER) != form)
            continue;
        RECT area{};
        GetWindowRect(strip, &area);
        mine.push_back(area);
        visible = visible && IsWindowVisible(strip);
        HDC dc = GetDC(strip);
        view.Color = FromColorRef(GetPixel(dc, 0, 0));
        ReleaseDC(strip, dc);
    }
    if (mine.size() != 2)
        return view;
    // The right strip is the narrow one standing upright.
    std::sort(mine.begin(), mine.end(),
              [](const RECT& a, const RECT& b) { return (a.bottom - a.top) > (b.bottom - b.top); });
    auto rect = [](const RECT& r) {
        return TRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    view.Visible = visible;
    view.Right = rect(mine[0]);
    view.Bottom = rect(mine[1]);
    return view;
}

TRect Desktop() {
    const ui::backend::TFrame area = ui::backend::DesktopArea();
    return {area.Left, area.Top, area.Width, area.Height};
}

bool IsShown(TForm* Form) {
    return IsWindowVisible(WindowOfControl(Form)) != FALSE;
}

TWindowState StateOf(TForm* Form) {
    HWND window = WindowOfControl(Form);
    if (IsIconic(window))
        return wsMinimized;
    return IsZoomed(window) ? wsMaximized : wsNormal;
}

bool SaveScreenshot(TForm* Form, const std::string& FileName) {
    HWND window = WindowOfControl(Form);
    ProcessEvents();
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0)
        return false;
    // From the screen, where the frame, the menu bar and every control stand as shown.
    const std::vector<std::uint32_t> pixels =
        CopyPixels(nullptr, frame.left, frame.top, width, height);
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            rows.insert(rows.end(),
                        {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                         static_cast<std::uint8_t>(p)});
        }
    }
    return TPngWriter::Write(FileName, width, height, rows);
}

void ProcessEvents() {
    ui::win32::ProcessEvents();
}

void Wait(std::chrono::milliseconds Duration) {
    const auto end = std::chrono::steady_clock::now() + Duration;
    do {
        ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
}

bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout) {
    const auto end = std::chrono::steady_clock::now() + Timeout;
    while (true) {
        ProcessEvents();
        if (Condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace TestDriver
