#pragma once
#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>

#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/zoom.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qtfront {
class FrameWatch;
}

namespace qtfront {

class QtEventLoop;

// One top-level window that shows a form model: it builds a widget for every control, keeps them
// in step with the models and hands the player's input back to them.
class FormWindow : public QWidget, public tk::FormObserver {
public:
    FormWindow(tk::Form& form, QtEventLoop& loop);
    ~FormWindow() override;

    tk::Form& form() const { return form_; }
    QWidget* widgetOf(const tk::Control& control) const;
    // The control whose widget is, or holds, the given widget.
    tk::Control* controlOf(const QWidget* widget) const;
    QAction* actionOf(const tk::MenuItem& item) const;
    // The menu item an action of this window's menu bar stands for; a menu's own action stands
    // for its top-level item.
    const tk::MenuItem* menuItemOf(const QAction* action) const;
    QMenuBar* menuBar() const { return menuBar_; }
    // Shows the window, which the event loop decides the moment of, and activates it unless it
    // is a palette.
    void appear();
    // The zoom the window is shown at.
    tk::Zoom zoom() const { return zoom_; }
    // The application's zoom or the window's screen changed: the window and its controls take
    // the application's zoom at the pixels of the screen, the window keeping its place.
    void rescale();

    void controlChanged(tk::Control& control, tk::Change change) override;
    void menuItemChanged(tk::MenuItem& item) override;
    void formDestroyed(tk::Form& form) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildMenu();
    void addMenuItems(QMenu* menu, tk::MenuItem& parent);
    void syncMenuItem(tk::MenuItem& item);
    QWidget* build(tk::Control& control, QWidget* parent);
    void syncAll(tk::Control& control);
    void sync(tk::Control& control, tk::Change change);
    // The properties every control has: place and size, visibility, enabled, font and colour.
    // False for a change of anything else.
    bool syncCommon(tk::Control& control, QWidget* w, tk::Change change);
    // The caption or picture of a control that shows one, with a check box's tick; false for a
    // control of another kind.
    bool syncCaption(tk::Control& control, QWidget* w);
    // The text, items, position or cells of a control that holds a value.
    void syncValue(tk::Control& control, QWidget* w, tk::Change change);
    void syncWindow(tk::Change change);
    // The picture of an image, the glyph of a button and the cells of a grid, at the zoom on
    // this window's screen.
    void syncPixels(tk::Control& control, QWidget* w);
    QFont fontFor(const tk::Font& font) const;
    // Makes this window the owner's transient window, where the window system allows that.
    void belongTo(QWidget* owner);
    void centreOnScreenOf(QWidget* owner);
    // Under XWayland: the frame the compositor's bridge draws around a window of the game, once
    // it has been seen; none for another window or before.
    static QMargins visibleFrameOf(const QWidget* window);
    // Under XWayland: once the window shows, watches its frame so that Qt learns where it is.
    void watchFrame();
    int menuHeight() const;

    tk::Form& form_;
    QtEventLoop& loop_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    std::unordered_map<const tk::Control*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, tk::Control*> controls_;
    std::unordered_map<const tk::MenuItem*, QAction*> actions_;
    std::unordered_map<const tk::MenuItem*, QMenu*> menus_;
    bool updating_ = false;  // the window is being brought in step with the model
    tk::Zoom zoom_;
    bool watchingScreen_ = false;
    // Under XWayland: the place the window was last given (its frame's corner), the frame's
    // watch, and how far the compositor's bridge put the client area from the given place.
    QPoint given_;
    std::unique_ptr<FrameWatch> frameWatch_;
    std::optional<QPoint> decoration_;
};

}  // namespace qtfront
