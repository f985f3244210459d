#pragma once
#include <functional>
#include <string>

#include "toolkit/zoom.h"

namespace tk {

// What belongs to the program as a whole rather than to one window.
struct Application {
    std::string title;
    std::string helpFile;
    // The program lost the focus to another application.
    std::function<void()> onDeactivate;
    // F1 in a modal window: the help context of the focused control, or of its nearest parent
    // that has one.
    std::function<void(int context)> onContextHelp;

    void deactivate() {
        if (onDeactivate) onDeactivate();
    }

    // How large every window of the program is shown.
    Zoom zoom() const { return zoom_; }
    // Shows every window at this size from now on, those open and those still to come.
    void setZoom(Zoom zoom) {
        if (zoom == zoom_) return;
        zoom_ = zoom;
        if (onZoomChanged) onZoomChanged();
    }
    // The front end's: brings the windows to the new size.
    std::function<void()> onZoomChanged;

private:
    Zoom zoom_;
};

}  // namespace tk
