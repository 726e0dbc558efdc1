// The main menu on Win32: a real menu bar with access keys, pictures and the shortcut shown
// beside each item. The shortcuts themselves run through the layer's key routing, so F10 is
// an item's shortcut here, not the system's way into the menu.
//
// The entries of the menus that drop down are drawn by the form, laid out as the platform
// lays them out: a column for the pictures, then the captions, then the shortcuts in a column
// of their own. The system's own drawing (Wine's, the menus of Windows before themes) puts a
// shortcut one blank after its caption and a picture against it.

#include "Menus.h"
#include "Win32Native.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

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

void AddItems(HMENU menu, const TMenuItem& parent, bool dropDown) {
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
        // The text stays the item's, for the system's readers of menus.
        if (dropDown) {
            info.fMask |= MIIM_FTYPE;
            info.fType = MFT_OWNERDRAW;
        } else if (!item->Bitmap->Empty()) {
            // The picture is drawn by the form (DrawMenuPicture): a bitmap given to the menu
            // loses its transparency under Wine and is drawn inverted in a highlighted item.
            info.fMask |= MIIM_BITMAP;
            info.hbmpItem = HBMMENU_CALLBACK;
        }
        if (item->Count() > 0) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = CreatePopupMenu();
            AddItems(info.hSubMenu, *item, true);
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
    }
}

// A drop-down entry's parts, in the layout's pixels at 96 per inch.
constexpr int PictureMargin = 4;  // on either side of the picture column
constexpr int PictureColumn = 16; // at least: the width of a check mark
constexpr int CaptionGap = 4;
constexpr int ShortcutGap = 24; // at least, between the longest caption and the shortcuts
constexpr int RightMargin = 8;
constexpr int TextMargin = 4; // above and below the text

// The menus' font at that density.
HFONT MenuFont(int dpi) {
    static std::map<int, HFONT> fonts;
    auto [place, added] = fonts.try_emplace(dpi, nullptr);
    if (!added)
        return place->second;
    using TForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto forDpi = reinterpret_cast<TForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (forDpi == nullptr || forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                    static_cast<UINT>(dpi)) == FALSE)
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    place->second = CreateFontIndirectW(&metrics.lfMenuFont);
    return place->second;
}

// An entry's caption (with its access key mark) and its shortcut, as the item's text has them.
std::pair<std::wstring, std::wstring> EntryTexts(const TMenuItem& item) {
    const std::wstring text = Wide(item.MenuText());
    const std::size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos)
        return {text, L""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

SIZE TextSize(HDC dc, const std::wstring& text, UINT format) {
    RECT area{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              format | DT_SINGLELINE | DT_CALCRECT);
    return {area.right, area.bottom};
}

// The columns that an entry shares with the other entries of its menu, in pixels.
struct TEntryColumns {
    int Picture = 0; // the picture column with its margins
    int Caption = 0; // the longest caption
    int Shortcut = 0;
    int Height = 0;
};

TEntryColumns ColumnsOf(const TMenuItem& item, int dpi) {
    TEntryColumns columns;
    int pictureWidth = PictureColumn, pictureHeight = 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont(dpi));
    const std::vector<TMenuItem*> none;
    for (const TMenuItem* entry : item.Parent() != nullptr ? item.Parent()->Items() : none) {
        if (!entry->Visible() || entry->IsLine())
            continue;
        const auto [caption, shortcut] = EntryTexts(*entry);
        const SIZE captionSize = TextSize(dc, caption, 0);
        columns.Caption = std::max(columns.Caption, static_cast<int>(captionSize.cx));
        columns.Height = std::max(columns.Height, static_cast<int>(captionSize.cy));
        if (!shortcut.empty())
            columns.Shortcut = std::max(columns.Shortcut,
                                        static_cast<int>(TextSize(dc, shortcut, DT_NOPREFIX).cx));
        pictureWidth = std::max(pictureWidth, entry->Bitmap->Width());
        pictureHeight = std::max(pictureHeight, entry->Bitmap->Height());
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    columns.Picture = Scaled(pictureWidth + 2 * PictureMargin, dpi);
    columns.Height = std::max(columns.Height + Scaled(2 * TextMargin, dpi),
                              Scaled(pictureHeight + 2 * TextMargin, dpi));
    return columns;
}

void DrawEntry(const DRAWITEMSTRUCT& draw, const TMenuItem& item, int dpi) {
    const TEntryColumns columns = ColumnsOf(item, dpi);
    const RECT& area = draw.rcItem;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    FillRect(draw.hDC, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (!item.Bitmap->Empty()) {
        const TBitmap& picture = *item.Bitmap;
        const int x = area.left + (columns.Picture - Scaled(picture.Width(), dpi)) / 2;
        const int y = area.top + (area.bottom - area.top - Scaled(picture.Height(), dpi)) / 2;
        DrawPicture(draw.hDC, picture, picture.Width(), x, y, disabled, dpi);
    }
    const auto [caption, shortcut] = EntryTexts(item);
    HGDIOBJ oldFont = SelectObject(draw.hDC, MenuFont(dpi));
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, GetSysColor(disabled   ? COLOR_GRAYTEXT
                                       : selected ? COLOR_HIGHLIGHTTEXT
                                                  : COLOR_MENUTEXT));
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    RECT text{area.left + columns.Picture + Scaled(CaptionGap, dpi), area.top, area.right,
              area.bottom};
    DrawTextW(draw.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
              format | ((draw.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0));
    text.left = area.right - Scaled(RightMargin, dpi) - columns.Shortcut;
    DrawTextW(draw.hDC, shortcut.c_str(), static_cast<int>(shortcut.size()), &text,
              format | DT_NOPREFIX);
    SelectObject(draw.hDC, oldFont);
}

// The access key of an item ("&Välju": V), or none.
wchar_t AccessKeyOf(const TMenuItem& item) {
    const ui::TShownCaption shown = item.CaptionShown();
    if (shown.AccessKey == std::string::npos)
        return 0;
    const std::wstring key = Wide(shown.Text.substr(shown.AccessKey));
    return key.empty() ? 0 : key.front();
}

wchar_t Upper(wchar_t character) {
    return static_cast<wchar_t>(
        reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(character))));
}

} // namespace

bool MeasureMenuPicture(MEASUREITEMSTRUCT& measure, int dpi) {
    TMenuItem* item = measure.CtlType == ODT_MENU ? MenuItemOf(measure.itemID) : nullptr;
    if (item != nullptr && item->Parent() != nullptr && item->Parent()->Parent() != nullptr) {
        // A drop-down entry: the whole of it.
        const TEntryColumns columns = ColumnsOf(*item, dpi);
        measure.itemWidth = static_cast<UINT>(
            columns.Picture + Scaled(CaptionGap, dpi) + columns.Caption +
            (columns.Shortcut > 0 ? Scaled(ShortcutGap, dpi) + columns.Shortcut : 0) +
            Scaled(RightMargin, dpi));
        measure.itemHeight = static_cast<UINT>(columns.Height);
        return true;
    }
    if (item == nullptr || item->Bitmap->Empty())
        return false;
    measure.itemWidth = static_cast<UINT>(Scaled(item->Bitmap->Width(), dpi));
    measure.itemHeight = static_cast<UINT>(Scaled(item->Bitmap->Height(), dpi));
    return true;
}

bool DrawMenuPicture(const DRAWITEMSTRUCT& draw, int dpi) {
    TMenuItem* item = draw.CtlType == ODT_MENU ? MenuItemOf(draw.itemID) : nullptr;
    if (item != nullptr && item->Parent() != nullptr && item->Parent()->Parent() != nullptr) {
        DrawEntry(draw, *item, dpi);
        return true;
    }
    if (item == nullptr || item->Bitmap->Empty())
        return false;
    // On the item's own background, whatever its state: the picture's alpha does the rest.
    const TBitmap& picture = *item->Bitmap;
    const RECT& area = draw.rcItem;
    const int x = area.left + (area.right - area.left - Scaled(picture.Width(), dpi)) / 2;
    const int y = area.top + (area.bottom - area.top - Scaled(picture.Height(), dpi)) / 2;
    DrawPicture(draw.hDC, picture, picture.Width(), x, y, (draw.itemState & ODS_DISABLED) != 0,
                dpi);
    return true;
}

int AccessKeyEntry(HMENU menu, wchar_t key) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const TMenuItem* item = MenuItemOf(GetMenuItemID(menu, i));
        if (item != nullptr && item->Enabled() && Upper(AccessKeyOf(*item)) == Upper(key))
            return i;
    }
    return -1;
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
        AddItems(native.MenuBar, *form.Menu()->Items, false);
    }
    SetMenu(native.Window, native.MenuBar);
    if (old != nullptr)
        DestroyMenu(old);
    if (IsWindowVisible(native.Window))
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

void DestroyMenuItem(TMenuItem& item) {
    Items().erase(item.Native().Id);
}

} // namespace ui::backend

TMenuItem::TNative* ui::backend::NewMenuItemNative() {
    return new TMenuItem::TNative;
}

void TMenuItem::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
