#pragma once
#include <functional>
#include <map>
#include <memory>

#include "toolkit/bitmap.h"

namespace tk {

// A picture drawn for every density it is shown at: at its normal size, and at 2, 3, 4 ...
// device pixels per pixel for larger windows and denser screens, each drawing with its own
// detail. Each is drawn the first time it is looked at and then kept: a window that is never
// shown never spends time drawing its pictures, nor a screen of normal density the larger ones.
// Its size is known before it is drawn, for laying out. Copies share the drawings.
class LazyPicture {
public:
    LazyPicture() = default;
    // A picture drawn already, at its normal size only.
    explicit LazyPicture(Bitmap drawn);
    // `draw(scale)` draws the picture at `scale` device pixels per pixel.
    LazyPicture(int width, int height, std::function<Bitmap(int scale)> draw);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Whether it has been drawn at any density.
    bool drawn() const;
    const Bitmap& normal() const { return at(1); }
    // The drawing at `scale` whole device pixels per pixel, drawn now if nobody has yet. A
    // picture drawn already has only its normal drawing, which it gives for every scale.
    const Bitmap& at(int scale) const;
    // The whole scale a picture is drawn at to be shown at `ratio` device pixels per pixel: the
    // ratio rounded up, so that the drawing has at least the detail the screen shows.
    static int drawingScaleFor(double ratio);
    // The picture as it is shown at `ratio` device pixels per pixel (a window's zoom times its
    // screen's pixel ratio), round(width * ratio) x round(height * ratio): the drawing at that
    // ratio when it is a whole number, else the drawing of the next whole scale scaled down
    // smoothly. Never a smaller drawing stretched, except for a picture drawn already.
    const Bitmap& shownAt(double ratio) const;

    // The same picture: equal drawings at the normal and at twice the density.
    bool operator==(const LazyPicture& other) const;

private:
    struct Drawing {
        std::function<Bitmap(int)> draw;
        std::map<int, Bitmap> byScale;
        // Pictures scaled down for a ratio that is no whole number, by the ratio in thousandths.
        std::map<int, Bitmap> byRatio;
    };

    int width_ = 0, height_ = 0;
    std::shared_ptr<Drawing> drawing_;
};

}  // namespace tk
