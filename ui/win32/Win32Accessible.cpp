// What Windows screen readers (Narrator, NVDA) are told about the controls that the system does
// not know: our labels, speed buttons and group boxes draw themselves, and the edit field's
// caption is one of our labels. Each answers WM_GETOBJECT with the system's own accessible
// object for its window, with the role, name and default action that the control has.

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Native.h"

#include <oleacc.h>

#include <optional>

namespace ui::win32 {
namespace {

// A caption as it reads: as it is shown, without its access key's mark.
std::wstring ReadCaption(const TControl& control) {
    return Wide(control.CaptionShown().Text);
}

// The label that names a control: the one whose FocusControl it is, beside it in its parent.
const TLabel* CaptionOf(const TWinControl& control) {
    const TWinControl* parent = control.Parent();
    if (parent == nullptr)
        return nullptr;
    for (const TControl* sibling : parent->Controls())
        if (const auto* label = dynamic_cast<const TLabel*>(sibling);
            label != nullptr && label->FocusControl() == &control)
            return label;
    return nullptr;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

BSTR NewString(const std::wstring& text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The system's object for the window, with our role, name and default action put in front.
class TAccessible final : public IAccessible {
public:
    TAccessible(HWND window, IAccessible* system) : Window(window), System(system) {}
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    // IUnknown; the system object's other interfaces (IOleWindow, IEnumVARIANT) are its own.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return System->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --References;
        if (left == 0) {
            System->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered, as for the system's own objects that screen readers call directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && name != nullptr) {
            if (std::optional<std::wstring> own = Name(); own) {
                *name = NewString(*own);
                return own->empty() ? S_FALSE : S_OK;
            }
        }
        return System->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (IsSelf(child) && role != nullptr) {
            if (const LONG own = Role(); own != 0) {
                role->vt = VT_I4;
                role->lVal = own;
                return S_OK;
            }
        }
        return System->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child) && action != nullptr && SpeedButton() != nullptr) {
            *action = NewString(L"Press");
            return S_OK;
        }
        return System->get_accDefaultAction(child, action);
    }
    // The press comes as a message of its own, after the caller has its answer: the click may
    // open a modal window, which would hold the answer back until it closes.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child) && SpeedButton() != nullptr) {
            if (!IsWindowEnabled(Window))
                return E_FAIL;
            PostMessageW(Window, PressMessage, 0, 0);
            return S_OK;
        }
        return System->accDoDefaultAction(child);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return System->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return System->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return System->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return System->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return System->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return System->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return System->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return System->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return System->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return System->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return System->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
        return System->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return System->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return System->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return System->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return System->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return System->put_accValue(child, value);
    }

private:
    // Asked anew each time: the control may have changed, or gone.
    TControl* Control() const {
        TControl* control = ControlOf(Window);
        return control != nullptr && !control->Destroying() ? control : nullptr;
    }
    TSpeedButton* SpeedButton() const { return dynamic_cast<TSpeedButton*>(Control()); }

    std::optional<std::wstring> Name() const {
        TControl* control = Control();
        if (auto* edit = dynamic_cast<TEdit*>(control); edit != nullptr) {
            const TLabel* caption = CaptionOf(*edit);
            return caption != nullptr ? std::optional(ReadCaption(*caption)) : std::nullopt;
        }
        if (dynamic_cast<TLabel*>(control) != nullptr ||
            dynamic_cast<TSpeedButton*>(control) != nullptr ||
            dynamic_cast<TGroupBox*>(control) != nullptr)
            return ReadCaption(*control);
        return std::nullopt;
    }
    LONG Role() const {
        TControl* control = Control();
        if (dynamic_cast<TLabel*>(control) != nullptr)
            return ROLE_SYSTEM_STATICTEXT;
        if (dynamic_cast<TSpeedButton*>(control) != nullptr)
            return ROLE_SYSTEM_PUSHBUTTON;
        if (dynamic_cast<TGroupBox*>(control) != nullptr)
            return ROLE_SYSTEM_GROUPING;
        return 0;
    }

    LONG References = 1;
    HWND Window;
    IAccessible* System;
};

bool FormCreated(const TControl& control) {
    for (const TControl* step = &control; step != nullptr; step = step->Parent())
        if (const TForm* form = step->AsForm(); form != nullptr)
            return form->Created();
    return false;
}

} // namespace

LRESULT AccessibleObjectOf(HWND window, WPARAM wParam) {
    IAccessible* system = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&system))))
        return 0;
    auto* accessible = new TAccessible(window, system);
    const LRESULT result = LresultFromObject(IID_IAccessible, wParam, accessible);
    accessible->Release();
    return result;
}

bool IsClientObjectRequest(UINT message, LPARAM lParam) {
    return message == WM_GETOBJECT &&
           static_cast<LONG>(static_cast<DWORD>(lParam)) == static_cast<LONG>(OBJID_CLIENT);
}

void TellCaptionChanged(TControl& control, HWND window) {
    if (dynamic_cast<TEdit*>(&control) != nullptr)
        return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    // A label's new text after the form's layout is news, as a live region's change is: the
    // verdict and the decoded values, which appear without the focus moving.
    if (dynamic_cast<TLabel*>(&control) != nullptr && !control.Caption().empty() &&
        FormCreated(control))
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace ui::win32
