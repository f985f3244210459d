#pragma once
#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace tk {

// Drawing on a Bitmap. Everything is clipped to the bitmap and, when set, to a clip rectangle.
class Canvas {
public:
    explicit Canvas(Bitmap& target);

    Bitmap& target() { return target_; }
    void setClip(const Rect& clip);
    // How many pixels of the target one pixel of the design covers: what is drawn at a larger
    // size keeps its proportions, its one-pixel edges as wide as a pixel of the design.
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    void setPixel(int x, int y, TColor color);
    void fillRect(const Rect& rect, TColor color);
    // A line that includes both end points.
    void drawLine(int x0, int y0, int x1, int y1, TColor color);
    // Copies the picture with its top-left corner at (x, y).
    void drawBitmap(int x, int y, const Bitmap& picture);
    // Scales the picture onto the rectangle by plain (nearest-pixel) stretching.
    void stretchDraw(const Rect& rect, const Bitmap& picture);

private:
    bool inside(int x, int y) const { return clip_.contains(x, y); }

    Bitmap& target_;
    Rect clip_;
    double scale_ = 1.0;
};

}  // namespace tk
