// The main menu on Win32: a real menu bar with access keys, pictures and the shortcut shown
// beside each item. The shortcuts themselves run through the layer's key routing, so F10 is
// an item's shortcut here, not the system's way into the menu.

#include "Menus.h"
#include "Win32Native.h"

#include <map>

namespace ui::win32 {
namespace {

std::map<UINT, TMenuItem*>& Items() {
    static std::map<UINT, TMenuItem*> items;
    return items;
}

UINT NextId() {
    static UINT next = 100;
    return next++;
}

TForm* FormOf(const TMenuItem& item) {
    const TMenuItem* root = &item;
    while (root->Parent() != nullptr)
        root = root->Parent();
    TMainMenu* menu = root->Native().RootOf;
    if (menu == nullptr)
        return nullptr;
    auto* form = dynamic_cast<TForm*>(menu->Owner());
    return form != nullptr && form->Menu() == menu ? form : nullptr;
}

void AddItems(HMENU menu, const TMenuItem& parent) {
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible())
            continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        if (item->Caption() == "-") {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
            InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
            continue;
        }
        std::wstring text = Wide(item->Caption());
        if (item->ShortCut() != scNone)
            text += L"\t" + Wide(ShortCutToText(item->ShortCut()));
        info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
        info.wID = item->Native().Id;
        info.dwTypeData = text.data();
        info.fState = item->Enabled() ? MFS_ENABLED : MFS_DISABLED;
        if (item->Native().Picture != nullptr) {
            info.fMask |= MIIM_BITMAP;
            info.hbmpItem = item->Native().Picture;
        }
        if (item->Count() > 0) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = CreatePopupMenu();
            AddItems(info.hSubMenu, *item);
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
    }
}

} // namespace

TMenuItem* MenuItemOf(UINT id) {
    const auto found = Items().find(id);
    return found != Items().end() ? found->second : nullptr;
}

void BuildMenuBar(TForm& form) {
    TControl::TNative& native = form.Native();
    HMENU old = native.MenuBar;
    native.MenuBar = nullptr;
    if (form.Menu() != nullptr) {
        native.MenuBar = CreateMenu();
        AddItems(native.MenuBar, *form.Menu()->Items);
    }
    SetMenu(native.Window, native.MenuBar);
    if (old != nullptr)
        DestroyMenu(old);
    DrawMenuBar(native.Window);
    // The client area keeps its size below the new menu bar.
    MirrorForm(form, ui::backend::TChange::Bounds);
}

} // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

void MirrorMenu(TForm& form) {
    BuildMenuBar(form);
}

void CreateMenuItem(TMenuItem& item) {
    item.Native().Id = NextId();
    Items()[item.Native().Id] = &item;
}

void MirrorMenuItem(TMenuItem& item) {
    TMenuItem::TNative& native = item.Native();
    if (native.Picture != nullptr)
        DeleteObject(native.Picture);
    native.Picture = item.Bitmap->Empty() ? nullptr : MakeBitmap(*item.Bitmap);
    if (TForm* form = FormOf(item); form != nullptr)
        BuildMenuBar(*form);
}

void DestroyMenuItem(TMenuItem& item) {
    Items().erase(item.Native().Id);
    if (item.Native().Picture != nullptr)
        DeleteObject(item.Native().Picture);
    item.Native().Picture = nullptr;
}

} // namespace ui::backend

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), Bitmap(std::make_unique<TBitmap>()),
      FNative(std::make_unique<TNative>()) {
    Bitmap->OnChange = [this] { Changed(); };
    ui::backend::CreateMenuItem(*this);
}

TMenuItem::~TMenuItem() {
    ui::backend::DestroyMenuItem(*this);
    for (TMenuItem* item : FItems)
        item->FParent = nullptr;
    if (FParent != nullptr)
        FParent->Detach(this);
}

TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner), Items(std::make_unique<TMenuItem>(nullptr)) {
    Items->Native().RootOf = this;
}

TMainMenu::~TMainMenu() {
    if (auto* form = dynamic_cast<TForm*>(Owner()); form != nullptr && form->Menu() == this)
        form->Menu(nullptr);
}
