#pragma once
#include "toolkit/bitmap.h"

namespace tk {

// A picture drawn at its normal size and, for high-density screens, at twice that size.
struct Picture {
    Bitmap normal;
    Bitmap doubled;  // may be empty: the front end then scales the normal one

    int width() const { return normal.width(); }
    int height() const { return normal.height(); }
    bool empty() const { return normal.empty(); }
    bool operator==(const Picture&) const = default;
};

}  // namespace tk
