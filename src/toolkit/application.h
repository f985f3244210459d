#pragma once
#include <functional>
#include <string>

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
};

}  // namespace tk
