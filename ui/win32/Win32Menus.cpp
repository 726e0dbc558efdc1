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

void AddItems(HMENU menu, const TMenuItem& parent) {
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible())
            continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        if (item->IsLine()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
            InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
            continue;
        }
        std::wstring text = Wide(item->MenuText());
        info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
        info.wID = item->Native().Id;
        info.dwTypeData = text.data();
        info.fState = item->Enabled() ? MFS_ENABLED : MFS_DISABLED;
        // The picture is drawn by the form (DrawMenuPicture): a bitmap given to the menu
        // loses its transparency under Wine and is drawn inverted in a highlighted item.
        if (!item->Bitmap->Empty()) {
            info.fMask |= MIIM_BITMAP;
            info.hbmpItem = HBMMENU_CALLBACK;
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

bool MeasureMenuPicture(MEASUREITEMSTRUCT& measure) {
    TMenuItem* item = measure.CtlType == ODT_MENU ? MenuItemOf(measure.itemID) : nullptr;
    if (item == nullptr || item->Bitmap->Empty())
        return false;
    measure.itemWidth = static_cast<UINT>(item->Bitmap->Width());
    measure.itemHeight = static_cast<UINT>(item->Bitmap->Height());
    return true;
}

bool DrawMenuPicture(const DRAWITEMSTRUCT& draw) {
    TMenuItem* item = draw.CtlType == ODT_MENU ? MenuItemOf(draw.itemID) : nullptr;
    if (item == nullptr || item->Bitmap->Empty())
        return false;
    // On the item's own background, whatever its state: the picture's alpha does the rest.
    const TBitmap& picture = *item->Bitmap;
    const RECT& area = draw.rcItem;
    const int x = area.left + (area.right - area.left - picture.Width()) / 2;
    const int y = area.top + (area.bottom - area.top - picture.Height()) / 2;
    DrawPicture(draw.hDC, picture, 0, picture.Width(), x, y, (draw.itemState & ODS_DISABLED) != 0);
    return true;
}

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
    ui::backend::MirrorForm(form, ui::backend::TChange::Bounds);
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
}

void DestroyMenuItem(TMenuItem& item) {
    Items().erase(item.Native().Id);
    if (item.Native().Picture != nullptr)
        DeleteObject(item.Native().Picture);
    item.Native().Picture = nullptr;
}

} // namespace ui::backend

TMenuItem::TNative* ui::backend::NewMenuItemNative() {
    return new TMenuItem::TNative;
}

void TMenuItem::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
