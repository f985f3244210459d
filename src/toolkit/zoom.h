#pragma once
#include "toolkit/geometry.h"

namespace tk {

// How large the windows are shown: their designed size times percent / 100. The forms keep the
// pixels of their design as their unit at every size; a zoom only says how many pixels of the
// screen each of them takes.
struct Zoom {
    int percent = 100;

    double factor() const { return percent / 100.0; }
    // A length or coordinate of the design at this size, rounded to whole pixels (halves up).
    int scaled(int designPixels) const;
    // Each edge is rounded on its own, so that controls that meet in the design meet at every size.
    Rect scaled(const Rect& design) const;

    bool operator==(const Zoom&) const = default;
};

}  // namespace tk
