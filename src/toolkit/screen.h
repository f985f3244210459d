#pragma once
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

// What a window manager adds around a window's client area: the title bar on top and the
// borders.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What the program knows of the display.
struct ScreenInfo {
    int width = 1024;  // the primary screen
    int height = 768;
    int depth = 0;  // bits per pixel; 0 when unknown
    std::vector<Rect> monitors;  // the available areas of all screens, the primary one first
    FrameMargins decoration;     // the frame the window manager puts around a window
    int menuBarHeight = 20;      // a window's menu bar, between the title bar and the client area
    // The window system decides where windows go (native Wayland): the program neither applies
    // nor keeps positions of its own.
    bool windowSystemPlacesWindows = false;

    // One screen of this size, all of it available to windows.
    static ScreenInfo single(int width, int height, int depth) {
        ScreenInfo info;
        info.width = width;
        info.height = height;
        info.depth = depth;
        info.monitors = {{0, 0, width, height}};
        return info;
    }

    // The available area of the primary screen.
    Rect primaryArea() const { return monitors.empty() ? Rect{0, 0, width, height} : monitors.front(); }
};

}  // namespace tk
