#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/keys.h"

namespace tk {

class Form;
class MainMenu;

// One menu entry: a top-level menu of the bar, an item inside one, or a separator ("-").
class MenuItem {
public:
    MenuItem(MainMenu& menu, std::string name, std::string caption, ShortCut shortCut = {});
    MenuItem(MenuItem& parent, std::string name, std::string caption, ShortCut shortCut = {});
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    MenuItem* parent() const { return parent_; }
    MainMenu& menu() const { return menu_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    bool isSeparator() const { return caption_ == "-"; }

    const std::string& caption() const { return caption_; }
    const ShortCut& shortCut() const { return shortCut_; }
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    int helpContext = 0;
    // The item stands for an option that is on or off: it always shows its check box.
    bool checkable = false;
    // The item is one of the choices of its menu of which one is chosen: it shows a round mark
    // rather than a tick. The menu's handlers check the chosen one.
    bool radioItem = false;

    std::function<void()> onClick;
    void click() {
        if (onClick) onClick();
    }

private:
    void changed();

    MainMenu& menu_;
    MenuItem* parent_;
    std::string name_, caption_;
    ShortCut shortCut_;
    std::vector<MenuItem*> items_;
    bool checked_ = false, enabled_ = true, visible_ = true;
};

// A form's menu bar. Shortcuts of its items work whether or not their menu is shown, also for
// items of a menu that is never visible.
class MainMenu {
public:
    explicit MainMenu(Form& form);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    Form& form() const { return form_; }
    const std::vector<MenuItem*>& items() const { return items_; }

    // Runs the item that has this shortcut: first the click handler of its top-level menu, then,
    // if the item is enabled, its own. Returns whether an item has this shortcut (the key is then
    // used up, even by a disabled item).
    bool handleShortCut(const ShortCut& shortCut);
    // The user opens a top-level menu: its click handler runs.
    void openMenu(MenuItem& topLevel) { topLevel.click(); }

    MenuItem* findByShortCut(const ShortCut& shortCut) const;

private:
    friend class MenuItem;
    Form& form_;
    std::vector<MenuItem*> items_;
};

}  // namespace tk
