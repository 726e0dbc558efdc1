// What Windows screen readers are told, read as they read it: through oleacc, from each control's
// window (AccessibleObjectFromWindow, accName, accRole, accDoDefaultAction), and the events that
// a changed verdict raises (a WinEvent hook, as a screen reader sets one).

#include "AppTestSupport.h"

// The system's declarations and the backend's window handles.
#include "Win32Native.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What is read of one control. The order by role and then name has no meaning to a user; it lets
// two lists be sorted and compared whatever order the windows come in.
struct TReadControl {
    std::string Role; // the system's role text
    std::string Name;
    friend bool operator<(const TReadControl& a, const TReadControl& b) {
        return std::tie(a.Role, a.Name) < std::tie(b.Role, b.Name);
    }
    friend bool operator==(const TReadControl&, const TReadControl&) = default;
    friend void PrintTo(const TReadControl& read, std::ostream* out) {
        *out << read.Role << " \"" << read.Name << "\"";
    }
};

// Takes over the string and frees it, so a caller must not use it afterwards. Null, which a failed
// or empty reading leaves, becomes an empty string.
std::string Narrow(BSTR text) {
    std::string result =
        text != nullptr ? ui::win32::Utf8(std::wstring(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return result;
}

// The client object of the window, or nullptr on failure. The caller owns the reference and must
// release it.
IAccessible* ObjectOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// The child id that means the object itself and not one of its parts. It holds a plain number, so
// nothing has to be cleared after use.
VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A reading that fails leaves its part empty instead of stopping, so the comparison shows what is
// absent. A role counts only when it comes as a number, which the system then turns into its text.
TReadControl Read(IAccessible& object) {
    TReadControl read;
    BSTR name = nullptr;
    object.get_accName(Self(), &name);
    read.Name = Narrow(name);
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object.get_accRole(Self(), &role)) && role.vt == VT_I4) {
        wchar_t text[64]{};
        GetRoleTextW(static_cast<DWORD>(role.lVal), text, 64);
        read.Role = ui::win32::Utf8(text);
    }
    return read;
}

std::string DefaultActionOf(IAccessible& object) {
    BSTR action = nullptr;
    object.get_accDefaultAction(Self(), &action);
    return Narrow(action);
}

HWND WindowOf(TControl* control) {
    return ui::win32::WindowOf(*control);
}

BOOL CALLBACK CollectShown(HWND window, LPARAM data) {
    // Hidden windows are passed over, so a control that is not shown must not be in the expected
    // list.
    if (IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

// Every shown control of the form, read through oleacc, in a fixed order.
std::vector<TReadControl> ReadForm(TForm* form) {
    std::vector<HWND> windows;
    // The enumeration goes down through all descendants, so controls inside the group boxes are
    // found too. It finishes before it returns, which is why a pointer to the local list can be
    // handed over.
    EnumChildWindows(ui::win32::SystemWindow(form->Handle()), CollectShown,
                     reinterpret_cast<LPARAM>(&windows));
    std::vector<TReadControl> controls;
    for (HWND window : windows)
        if (IAccessible* object = ObjectOf(window); object != nullptr) {
            controls.push_back(Read(*object));
            object->Release();
        }
    std::sort(controls.begin(), controls.end());
    return controls;
}

// Expected roles pass through the same system function as the ones read, so the comparison holds
// in whatever language Windows names them.
std::string RoleText(DWORD role) {
    wchar_t text[64]{};
    GetRoleTextW(role, text, 64);
    return ui::win32::Utf8(text);
}

TEST(WindowsAccessibility, EveryControlHasItsRoleAndName) {
    ProgramWindows windows;
    windows.ShowMain();
    // A valid code is checked first, so that the verdict, the date, the sex and their captions are
    // there to be read.
    TestDriver::TypeText(MainForm->Edit1, ValidMale);
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    const std::string text = RoleText(ROLE_SYSTEM_STATICTEXT);
    const std::string button = RoleText(ROLE_SYSTEM_PUSHBUTTON);
    const std::string group = RoleText(ROLE_SYSTEM_GROUPING);
    std::vector<TReadControl> expected{
        {group, "Andmed"},
        {text, "Isikukood:"},
        {RoleText(ROLE_SYSTEM_TEXT), "Isikukood:"},
        {button, "Kontrolli"},
        {button, "Puhasta väli"},
        {group, "Tulemus"},
        {text, "Isikukood korrektne."},
        {text, "Sünniaeg:"},
        {text, "03.05.1976"},
        {text, "Sugu:"},
        {text, "Mees"},
    };
    // The order depends on the system's role texts, so the list cannot be written down sorted; it
    // is sorted by the same rule as the one read.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadForm(MainForm), expected);
}

TEST(WindowsAccessibility, SpeedButtonsArePushButtonsThatTheDefaultActionPresses) {
    ProgramWindows windows;
    windows.ShowMain();
    // The check digit is wrong: the first ten digits give the weighted sum 108, which leaves 9
    // when divided by 11, but the code ends in 8.
    TestDriver::TypeText(MainForm->Edit1, "37605030298");
    for (TSpeedButton* speed : {MainForm->SpeedButton1, MainForm->SpeedButton2}) {
        IAccessible* object = ObjectOf(WindowOf(speed));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Read(*object).Role, RoleText(ROLE_SYSTEM_PUSHBUTTON));
        EXPECT_EQ(DefaultActionOf(*object), "Press");
        object->Release();
    }
    IAccessible* check = ObjectOf(WindowOf(MainForm->SpeedButton1));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->accDoDefaultAction(Self()), S_OK);
    check->Release();
    // The outcome is waited for, since a return of S_OK need not mean that the click has already
    // been handled.
    EXPECT_TRUE(TestDriver::WaitUntil(
        [] { return MainForm->lblOK->Caption() == "Vigane isikukood - kontrollnumber ei sobi."; }));

    IAccessible* clear = ObjectOf(WindowOf(MainForm->SpeedButton2));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->accDoDefaultAction(Self()), S_OK);
    clear->Release();
    EXPECT_TRUE(TestDriver::WaitUntil([] { return MainForm->Edit1->Text().empty(); }));
    EXPECT_EQ(MainForm->lblOK->Caption(), "");
}

// The events a screen reader hears meanwhile, as (event, window) pairs of client objects.
std::vector<std::pair<DWORD, HWND>>& Heard() {
    // A hook's callback gets no pointer of the caller's, so the events are collected in one list
    // shared by the whole process. A test must clear it before it listens.
    static std::vector<std::pair<DWORD, HWND>> heard;
    return heard;
}

void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
    // Events about carets, scroll bars and other parts of a window are dropped, as are those about
    // its child elements.
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        Heard().emplace_back(event, window);
}

bool WasHeard(DWORD event, HWND window) {
    return std::find(Heard().begin(), Heard().end(), std::pair(event, window)) != Heard().end();
}

TEST(WindowsAccessibility, AChangedVerdictRaisesItsNameAndLiveRegionEvents) {
    ProgramWindows windows;
    windows.ShowMain();
    TestDriver::TypeText(MainForm->Edit1, "123");
    // The typing comes before the hook is set, so its events cannot be taken for those of the
    // verdict.
    Heard().clear();
    // The range takes in every event between the two as well, so each is looked up by its number
    // later. Out of context, the events arrive through this thread's message queue: Listen runs
    // only while messages are being processed, as during the wait below.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Listen,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    const HWND verdict = WindowOf(MainForm->lblOK);
    // Both events must come from the verdict's own window, in either order.
    EXPECT_TRUE(TestDriver::WaitUntil([verdict] {
        return WasHeard(EVENT_OBJECT_NAMECHANGE, verdict) &&
               WasHeard(EVENT_OBJECT_LIVEREGIONCHANGED, verdict);
    }));
    // An emptied verdict is no news to speak.
    Heard().clear();
    TestDriver::PressKey(MainForm->Edit1, VK_ESCAPE);
    // Events still waiting are delivered first; without this the check for silence could pass
    // merely because nothing had arrived yet.
    TestDriver::ProcessEvents();
    EXPECT_FALSE(WasHeard(EVENT_OBJECT_LIVEREGIONCHANGED, verdict));
    // The hook has to be removed by the thread that set it.
    UnhookWinEvent(hook);
}

} // namespace
