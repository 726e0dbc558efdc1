#pragma once
// The main menu: items with "&" access keys, pictures and shortcuts in the Windows encoding.

#include "Classes.h"
#include "ControlRules.h"
#include "Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A shortcut: the virtual-key code in the low byte plus scShift, scCtrl and scAlt for the
// modifiers that must be held. 0 is none. A shortcut matches only with exactly its modifiers:
// F12 (0x7B) does not run on Ctrl+F12.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(std::uint16_t Key, TShiftState Shift);
// "F10", "Ctrl+S", "Shift+F12": how the menu shows the shortcut.
std::string ShortCutToText(TShortCut shortCut);

class TForm;
class TMainMenu;

// An item of a menu. A top-level item opens its submenu; an item without children runs
// OnClick when chosen, when its shortcut is pressed in its form, or when Click() is called.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    // "&" marks the access key, shown underlined; "&&" is a literal "&". "-" is a separator.
    const std::string& Caption() const { return FCaption; }
    void Caption(const std::string& ACaption);
    bool IsLine() const { return FCaption == "-"; }
    // The caption as a menu shows it (ui::ShownCaption: a menu item reads its access key).
    ui::TShownCaption CaptionShown() const;
    // The caption marked for the toolkit's menu (TShownCaption::Marked), with the shortcut,
    // if any, after a tab, for the menu's second column.
    std::string MenuText() const;
    TShortCut ShortCut() const { return FShortCut; }
    void ShortCut(TShortCut AShortCut);
    bool Enabled() const { return FEnabled; }
    void Enabled(bool AEnabled);
    bool Visible() const { return FVisible; }
    void Visible(bool AVisible);
    // A 16 x 16 picture shown beside the caption.
    const std::unique_ptr<TBitmap> Bitmap;

    void Add(TMenuItem* Item);
    const std::vector<TMenuItem*>& Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Parent() const { return FParent; }

    // Runs OnClick; called from code, an error leaves it to the caller. Chosen in the menu or
    // by its shortcut, the error goes to the default error display.
    void Click();
    TNotifyEvent OnClick;

    // For the backend.
    struct TNative;
    // Each backend defines it where its TNative is whole.
    struct TNativeDeleter {
        void operator()(TNative* native) const;
    };
    TNative& Native() const { return *FNative; }

private:
    void Changed();
    void Detach(TMenuItem* Item);
    // The form whose menu bar shows the item, or null.
    TForm* MenuForm() const;

    std::unique_ptr<TNative, TNativeDeleter> FNative;
    TMainMenu* FRootOf = nullptr; // set on the root item of a main menu
    std::string FCaption;
    TShortCut FShortCut = scNone;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;

    friend class TMainMenu;
};

// The menu bar of a form: give it to the form with Form->Menu(MainMenu1); its top-level items
// are added to Items: MainMenu1->Items->Add(File1).
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    const std::unique_ptr<TMenuItem> Items;

    // The item whose shortcut is exactly this one, enabled and visible, or null.
    TMenuItem* FindShortCut(TShortCut shortCut) const;
};
