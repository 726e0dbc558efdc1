// The main menu as a Qt menu bar, rebuilt from the layer's items whenever one changes: the
// menus are tiny, and one way of building keeps them right.

#include "QtNative.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace ui::qt {
namespace {

QIcon IconOf(const TMenuItem& item) {
    if (item.Bitmap->Empty())
        return {};
    return QIcon(QPixmap::fromImage(item.Bitmap->Image()->Image));
}

void AddItems(QMenu& menu, const TMenuItem& parent) {
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* submenu = menu.addMenu(IconOf(*item), ToQString(item->CaptionShown().Marked()));
            AddItems(*submenu, *item);
            item->Native().Action = submenu->menuAction();
            continue;
        }
        // The shortcut is only shown: the layer's key routing matches it, not Qt, so that only
        // its exact modifiers run it.
        QAction* action = menu.addAction(IconOf(*item), ToQString(item->MenuText()));
        action->setEnabled(item->Enabled());
        QObject::connect(action, &QAction::triggered, action,
                         [item] { DispatchEvent([item] { item->Click(); }); });
        item->Native().Action = action;
    }
}

void ClearActions(const TMenuItem& parent) {
    for (TMenuItem* item : parent.Items()) {
        item->Native().Action = nullptr;
        ClearActions(*item);
    }
}

} // namespace
} // namespace ui::qt

namespace ui::backend {

using namespace ui::qt;

void MirrorMenu(TForm& form) {
    QMenuBar* bar = form.Native().MenuBar;
    if (bar == nullptr || form.Destroying())
        return;
    // Old menus go later: a menu's own action may be what is changing the items.
    for (QAction* action : bar->actions()) {
        bar->removeAction(action);
        if (QMenu* menu = action->menu(); menu != nullptr)
            menu->deleteLater();
    }
    TMainMenu* mainMenu = form.Menu();
    if (mainMenu != nullptr) {
        ClearActions(*mainMenu->Items);
        for (TMenuItem* item : mainMenu->Items->Items()) {
            if (!item->Visible())
                continue;
            QMenu* menu = bar->addMenu(ToQString(item->CaptionShown().Marked()));
            menu->setFont(bar->font());
            menu->menuAction()->setEnabled(item->Enabled());
            AddItems(*menu, *item);
            item->Native().Action = menu->menuAction();
        }
    }
    bar->setVisible(mainMenu != nullptr && !mainMenu->Items->Items().empty());
    LayoutForm(form);
}

void CreateMenuItem(TMenuItem&) {}

void DestroyMenuItem(TMenuItem& item) {
    if (QAction* action = item.Native().Action; action != nullptr) {
        QObject::disconnect(action, nullptr, nullptr, nullptr);
        action->setVisible(false);
    }
}

} // namespace ui::backend

TMenuItem::TNative* ui::backend::NewMenuItemNative() {
    return new TMenuItem::TNative;
}

void TMenuItem::TNativeDeleter::operator()(TNative* native) const {
    delete native;
}
