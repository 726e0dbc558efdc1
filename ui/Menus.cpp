#include "Menus.h"

#include "Backend.h"
#include "Forms.h"
#include "SysApi.h"

#include <algorithm>

using namespace ui::sys;

TShortCut ShortCut(std::uint16_t Key, TShiftState Shift) {
    // Only the low byte of Key is kept, so that it cannot reach the modifier bits: 'S' (0x53) with
    // ssCtrl gives 0x4053.
    auto value = static_cast<TShortCut>(Key & 0xFF);
    if (Shift.Contains(ssShift))
        value |= scShift;
    if (Shift.Contains(ssCtrl))
        value |= scCtrl;
    if (Shift.Contains(ssAlt))
        value |= scAlt;
    return value;
}

namespace {

std::string KeyName(unsigned key) {
    // F1 to F24 have consecutive codes: 0x7B - 0x70 + 1 = 12 gives "F12".
    if (key >= VK_F1 && key <= VK_F1 + 23)
        return "F" + std::to_string(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    switch (key) {
    case VK_BACK:
        return "BkSp";
    case VK_TAB:
        return "Tab";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Esc";
    case VK_SPACE:
        return "Space";
    case VK_INSERT:
        return "Ins";
    case VK_DELETE:
        return "Del";
    default:
        // A key without a name here shows its decimal code: VK_HOME (0x24) gives "#36".
        return "#" + std::to_string(key);
    }
}

} // namespace

std::string ShortCutToText(TShortCut shortCut) {
    if (shortCut == scNone)
        return {};
    std::string text;
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scAlt)
        text += "Alt+";
    return text + KeyName(shortCut & 0xFFu);
}

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), Bitmap(std::make_unique<TBitmap>()),
      FNative(ui::backend::NewMenuItemNative()) {
    // The picture is changed in place through Bitmap, past any setter of the item, so its own
    // change event has to start the mirroring.
    Bitmap->OnChange = [this] { Changed(); };
    ui::backend::CreateMenuItem(*this);
}

TMenuItem::~TMenuItem() {
    ui::backend::DestroyMenuItem(*this);
    // The children live on as roots of their own; without this they would point at a freed parent.
    for (TMenuItem* item : FItems)
        item->FParent = nullptr;
    if (FParent != nullptr)
        FParent->Detach(this);
}

void TMenuItem::Caption(const std::string& ACaption) {
    FCaption = ACaption;
    Changed();
}

ui::TShownCaption TMenuItem::CaptionShown() const {
    return ui::ShownCaption(FCaption, true);
}

std::string TMenuItem::MenuText() const {
    std::string text = CaptionShown().Marked();
    if (FShortCut != scNone)
        text += '\t' + ShortCutToText(FShortCut);
    return text;
}

void TMenuItem::ShortCut(TShortCut AShortCut) {
    FShortCut = AShortCut;
    Changed();
}

void TMenuItem::Enabled(bool AEnabled) {
    FEnabled = AEnabled;
    Changed();
}

void TMenuItem::Visible(bool AVisible) {
    FVisible = AVisible;
    Changed();
}

void TMenuItem::Add(TMenuItem* Item) {
    // An item has at most one parent. Adding it again to the same parent moves it to the end. Item
    // must not be null.
    if (Item->FParent != nullptr)
        Item->FParent->Detach(Item);
    Item->FParent = this;
    FItems.push_back(Item);
    Changed();
    Item->Changed();
}

void TMenuItem::Detach(TMenuItem* Item) {
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
    Item->FParent = nullptr;
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

void TMenuItem::Changed() {
    // The menu bar that shows the item shows the change.
    if (TForm* form = MenuForm(); form != nullptr)
        ui::backend::MirrorMenu(*form);
}

TForm* TMenuItem::MenuForm() const {
    // Only the root item of a main menu has FRootOf set, so an item not yet added to one yields
    // null here.
    const TMenuItem* root = this;
    while (root->FParent != nullptr)
        root = root->FParent;
    TMainMenu* menu = root->FRootOf;
    if (menu == nullptr)
        return nullptr;
    auto* form = dynamic_cast<TForm*>(menu->Owner());
    // A menu that the form owns but does not currently use counts as shown nowhere.
    return form != nullptr && form->Menu() == menu ? form : nullptr;
}

TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner), Items(std::make_unique<TMenuItem>(nullptr)) {
    // The root has no owner component, as the unique_ptr alone deletes it. This back pointer is
    // how items find their menu.
    Items->FRootOf = this;
}

TMainMenu::~TMainMenu() {
    if (auto* form = dynamic_cast<TForm*>(Owner()); form != nullptr && form->Menu() == this)
        form->Menu(nullptr);
}

namespace {

TMenuItem* FindIn(const TMenuItem& menu, TShortCut shortCut) {
    for (TMenuItem* item : menu.Items()) {
        // A disabled or hidden item closes its whole submenu to shortcuts, since the search does
        // not descend into it.
        if (!item->Enabled() || !item->Visible())
            continue;
        // An item with children never matches itself. Of several items with the same shortcut, the
        // first in depth-first order wins.
        if (item->ShortCut() == shortCut && item->Count() == 0)
            return item;
        if (TMenuItem* found = FindIn(*item, shortCut); found != nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

TMenuItem* TMainMenu::FindShortCut(TShortCut shortCut) const {
    // Without this check scNone would match the first item that has no shortcut. Modifiers without
    // a key, such as 0x4000, are refused too.
    if (shortCut == scNone || (shortCut & 0xFF) == 0)
        return nullptr;
    return FindIn(*Items, shortCut);
}
