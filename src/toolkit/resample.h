#pragma once
#include "toolkit/bitmap.h"

namespace tk {

// Scales a picture to width x height with the Hermite filter (support 1.0), first along the
// rows and then along the columns. The filter only ever blends neighbouring pixels with
// non-negative weights, so the result stays within the colours of the source; an unchanged size
// gives back the same picture. A size of zero or less gives an empty picture, and an empty source
// gives a black one of the asked size.
Bitmap resampleHermite(const Bitmap& source, int width, int height);

}  // namespace tk
