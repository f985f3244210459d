/*
 * Links menu items into a tree of plain pointers, reports their state changes to the form's
 * observer, and runs the item that matches a shortcut. Items enter their parent's list when
 * constructed and leave it when destroyed; neither a menu nor an item owns the entries in its
 * list.
 */
#include "toolkit/menu.h"

#include <algorithm>

#include "toolkit/form.h"

namespace tk {

MenuItem::MenuItem(MainMenu& menu, std::string name, std::string caption, ShortCut shortCut)
    : menu_(menu), parent_(nullptr), name_(std::move(name)), caption_(std::move(caption)),
      shortCut_(shortCut) {
    menu_.items_.push_back(this);
}

MenuItem::MenuItem(MenuItem& parent, std::string name, std::string caption, ShortCut shortCut)
    : menu_(parent.menu_), parent_(&parent), name_(std::move(name)), caption_(std::move(caption)),
      shortCut_(shortCut) {
    parent.items_.push_back(this);
}

MenuItem::~MenuItem() {
    // An item without a parent reaches into the menu here, so the menu must outlive it.
    auto& siblings = parent_ ? parent_->items_ : menu_.items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Orphaned children later search the menu's own list, find nothing there and erase nothing.
    for (MenuItem* child : items_) child->parent_ = nullptr;
}

void MenuItem::changed() { menu_.form().notifyMenuChanged(*this); }

void MenuItem::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed();
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed();
}

void MenuItem::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

MainMenu::MainMenu(Form& form) : form_(form) { form_.setMenu(this); }

MainMenu::~MainMenu() {
    if (form_.menu() == this) form_.setMenu(nullptr);
}

namespace {

// Searches depth first, an item before its children, and takes the first match, even if it is
// disabled or invisible.
MenuItem* findIn(const std::vector<MenuItem*>& items, const ShortCut& shortCut) {
    for (MenuItem* item : items) {
        if (!item->isSeparator() && item->shortCut() == shortCut) return item;
        if (MenuItem* found = findIn(item->items(), shortCut)) return found;
    }
    return nullptr;
}

}  // namespace

MenuItem* MainMenu::findByShortCut(const ShortCut& shortCut) const {
    // Items without a shortcut hold an empty one, so an empty search would match the first of
    // them.
    if (shortCut.empty()) return nullptr;
    return findIn(items_, shortCut);
}

bool MainMenu::handleShortCut(const ShortCut& shortCut) {
    MenuItem* item = findByShortCut(shortCut);
    if (!item) return false;
    std::vector<MenuItem*> chain;
    for (MenuItem* i = item; i; i = i->parent()) chain.insert(chain.begin(), i);
    for (MenuItem* i : chain) {
        // Tested just before each click, because an outer menu's handler may enable or disable the
        // items below it. If it disables the item, that item's handler is skipped, yet the key is
        // used up.
        if (!i->enabled()) return true;
        i->click();
    }
    return true;
}

}  // namespace tk
