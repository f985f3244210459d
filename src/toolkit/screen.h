#pragma once
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

// What the program knows of the display.
struct ScreenInfo {
    int width = 1024;
    int height = 768;
    int depth = 0;  // bits per pixel; 0 when unknown
    std::vector<Rect> monitors;  // the available areas of all screens

    // Whether a window with this frame would be reachable: it must overlap some screen.
    bool reachable(const Rect& frame) const {
        if (monitors.empty()) return !frame.intersected({0, 0, width, height}).empty();
        for (const Rect& m : monitors)
            if (!frame.intersected(m).empty()) return true;
        return false;
    }
};

}  // namespace tk
