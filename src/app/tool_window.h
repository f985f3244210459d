#pragma once
#include <functional>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

namespace app {

class SettingsStore;

// What the tool window's buttons do, and what it tells when the player closes it.
struct GameControls {
    std::function<void()> rotate, left, down, right, space, pause, restart;
    std::function<void()> closed;
};

// The small floating window whose buttons play the game with the mouse. Keys it does not use go
// to the main window's menu, so the keyboard keeps working while it is active.
class TToolWindow : public tk::Form {
public:
    // Keys it does not use go to the menu of keyTarget.
    TToolWindow(GameControls controls, tk::Form& keyTarget);

    // Puts the window where it was stored, or just left of the main window, vertically centred.
    void placeBeside(const tk::Form& mainWindow, const SettingsStore& store, const tk::ScreenInfo& screen,
                     tk::Zoom zoom);
    void FormClose();

    tk::SpeedButton SpeedButton1{this, "SpeedButton1"};  // rotate
    tk::SpeedButton SpeedButton2{this, "SpeedButton2"};  // left
    tk::SpeedButton SpeedButton3{this, "SpeedButton3"};  // down
    tk::SpeedButton SpeedButton4{this, "SpeedButton4"};  // right
    tk::SpeedButton SpeedButton5{this, "SpeedButton5"};  // Space or drop
    tk::Bevel Bevel1{this, "Bevel1"};
    tk::SpeedButton SpeedButton6{this, "SpeedButton6"};  // pause
    tk::SpeedButton SpeedButton7{this, "SpeedButton7"};  // restart

    // Enables the buttons that act on a running game and names the wide button after what
    // Space does now.
    void showGameRunning(bool running);

private:
    GameControls controls_;
};

}  // namespace app
