#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/controls.h"
#include "toolkit/keys.h"

namespace tk {

class MainMenu;
class MenuItem;

// A window's observer also hears about its menu items.
class FormObserver : public ControlObserver {
public:
    virtual void menuItemChanged(MenuItem& item) = 0;
    // The form is going away: nothing of it may be touched from now on.
    virtual void formDestroyed(Form& form) = 0;
};

enum class BorderStyle { Single, Dialog, ToolWindow };
enum class FormPosition { Designed, ScreenCenter };
enum class CloseAction { None, Hide };

// A top-level window: its bounds are its position on the screen and the size of its client area
// (the menu bar, when there is one, comes on top of that).
class Form : public Control {
public:
    explicit Form(std::string name);
    ~Form() override;

    BorderStyle borderStyle = BorderStyle::Single;
    FormPosition position = FormPosition::Designed;
    bool minimizeButton = true;

    // Makes this a fixed-size dialog of the given client size, centred on the screen.
    void setUpDialog(const std::string& caption, int clientWidth, int clientHeight, int helpContext);

    int clientWidth() const { return width(); }
    int clientHeight() const { return height(); }

    MainMenu* menu() const { return menu_; }
    void setMenu(MainMenu* menu) { menu_ = menu; }
    // Keys this window's menu does not use are offered to the target's menu.
    void setShortCutTarget(Form* target) { shortCutTarget_ = target; }
    // A key pressed in this window, offered to the menus before any control sees it.
    bool handleShortCut(const ShortCut& shortCut);

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // The close box, Alt+F4 or a program request: runs onClose; a modal form then ends with
    // Cancel, another form is hidden and the main window ends the program.
    void close();

    // The control that has the keyboard focus in this window.
    Control* activeControl() const { return activeControl_; }
    void setActiveControl(Control* control);

    // While blocked, the player's keys and clicks in this window are dropped, except the keys
    // given when blocking and a request to close the window: those are kept, and carried out in
    // the order they came by runKeptInput() once input is unblocked.
    bool inputBlocked() const { return inputBlocked_; }
    void setInputBlocked(bool blocked, std::vector<ShortCut> keptKeys = {});
    void runKeptInput();

    bool modal() const { return modal_; }
    ModalResult modalResult() const { return modalResult_; }
    void setModalResult(ModalResult result);

    std::function<void()> onShow;
    std::function<void(CloseAction&)> onClose;
    // Set by the application for its main window: what closing it does.
    std::function<void()> onMainWindowClosed;

    void setObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* observer() const { return observer_; }
    void notifyChanged(Control& control, Change change) {
        if (observer_) observer_->controlChanged(control, change);
    }
    void notifyMenuChanged(MenuItem& item) {
        if (observer_) observer_->menuItemChanged(item);
    }

    // The modal loop's part: entered and left by EventLoop::showModal.
    void beginModal();
    void endModal();

private:
    MainMenu* menu_ = nullptr;
    Control* activeControl_ = nullptr;
    Form* shortCutTarget_ = nullptr;
    FormObserver* observer_ = nullptr;
    bool modal_ = false;
    bool inputBlocked_ = false;
    std::vector<ShortCut> keysKeptWhileBlocked_;
    std::vector<std::optional<ShortCut>> keptInput_;  // a key, or nothing for a close request
    ModalResult modalResult_ = ModalResult::None;
};

}  // namespace tk
