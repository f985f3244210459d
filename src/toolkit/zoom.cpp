#include "toolkit/zoom.h"

namespace tk {

int Zoom::scaled(int designPixels) const {
    // In wide arithmetic and rounded towards minus infinity after adding the half, so that a
    // coordinate left of the origin rounds the same way as one right of it.
    const long long hundredths = (long long)designPixels * percent + 50;
    return int(hundredths >= 0 ? hundredths / 100 : -((-hundredths + 99) / 100));
}

Rect Zoom::scaled(const Rect& design) const {
    return {scaled(design.left), scaled(design.top), scaled(design.right), scaled(design.bottom)};
}

}  // namespace tk
