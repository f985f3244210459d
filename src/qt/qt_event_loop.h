#pragma once
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/event_loop.h"

class QEventLoop;
class QKeyEvent;
class QMenu;
class QTimer;
class QWidget;

namespace qtfront {

class FormWindow;
class WindowOnDemand;

// The program's real message loop: Qt's event loop, its timers and its windows. It also offers
// every key pressed in one of the program's windows to that window's menu first, so the game's
// keys work whatever control has the focus.
class QtEventLoop : public QObject, public tk::EventLoop {
public:
    explicit QtEventLoop(tk::Application& application);
    ~QtEventLoop() override;

    // Creates the window that shows this form.
    FormWindow& attach(tk::Form& form);
    // The program's windows: the first form's (the main window's) at once, every other one's
    // when its form is first shown, and not before the main window's first frame unless it is
    // modal. Building the widgets of a dialog that may never open, or of the tool window, would
    // hold back that frame for nothing. Under a Wayland compositor, which activates every window
    // it maps, the palettes shown at start come first and the main window maps after them.
    void attachAll(const std::vector<tk::Form*>& forms);
    // The form's window shows, now or, for the main window at start under a Wayland
    // compositor, once the palettes that open with it have drawn their first frame.
    void showWindow(FormWindow& window);
    FormWindow* windowOf(const tk::Form& form) const;
    // Runs the task from the event loop once the main window's first frame is on the screen,
    // after the windows that waited for that frame have come up.
    void whenMainWindowShown(std::function<void()> task);
    // The window's form is gone: the window goes too.
    void forget(FormWindow& window);
    // The size every window of the program is shown at, the application's.
    tk::Zoom zoom() const { return application_.zoom(); }
    // Runs the task each time the program's zoom has changed, once its own windows have taken it.
    void whenZoomChanges(std::function<void()> task) { afterZoomChanged_ = std::move(task); }

    void processMessages() override;
    void waitWhileProcessing(int milliseconds) override;
    tk::ModalResult showModal(tk::Form& form) override;
    tk::ModalResult messageBox(const tk::MessageBoxRequest& request) override;
    std::optional<std::string> openFileDialog(const tk::FileDialogRequest& request) override;
    void terminate() override;
    // A request from outside to close the program, such as a logout's: every dialog open is
    // closed as its close box would close it, the newest first, and then the main window. The
    // code that opened a dialog goes on as it does when the player closes it (a best result is
    // still entered) and may open another, so the request comes back until none is left.
    void closeProgram();
    bool terminated() const override { return terminated_; }

    void timerChanged(tk::Timer& timer) override;
    void timerDestroyed(tk::Timer& timer) override;

    // A form's modal result changed: its modal loop may end.
    void modalResultChanged(tk::Form& form);
    // The window that a window opening now belongs to: the newest modal window still open,
    // else the main window.
    QWidget* ownerFor(const tk::Form* opening = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormWindow* windowHolding(QObject* object) const;
    void dropStandIn(tk::Form& form);
    void mainWindowPainted();
    void showMainWindowAfterPalettes();
    bool handleModalKey(FormWindow& window, QKeyEvent& event);
    // Whether a key press in a modal window was begun there: an auto-repeat of a key that was
    // already held down when the window opened was not.
    bool pressedInModal(const tk::Form& form, const QKeyEvent& event);
    bool handleMenuKey(QMenu& menu, QKeyEvent& event);
    void zoomChanged();

    tk::Application& application_;
    bool terminated_ = false;
    std::vector<std::unique_ptr<FormWindow>> windows_;
    std::vector<std::unique_ptr<WindowOnDemand>> standIns_;
    FormWindow* mainWindow_ = nullptr;
    bool mainWindowPainted_ = false;
    std::vector<tk::Form*> waiting_;  // shown before the main window's first frame
    std::vector<std::function<void()>> afterMainWindowShown_;
    std::function<void()> afterZoomChanged_;
    std::map<tk::Timer*, QTimer*> timers_;
    std::map<const tk::Form*, QEventLoop*> modalLoops_;
    std::vector<const tk::Form*> modalForms_;  // the modal windows open now, the newest last
    std::map<const tk::Form*, std::set<int>> keysPressedInModal_;  // Qt key codes, since opening
};

}  // namespace qtfront
