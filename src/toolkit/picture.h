#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/bitmap.h"

namespace tk {

// A picture at its normal size and, for high-density screens, at twice that size. Each of the
// two is drawn the first time it is looked at and then kept: a window that is never shown never
// spends time drawing its pictures, nor a screen of normal density the doubled ones. Its size is
// known before it is drawn, for laying out. Copies share the drawings.
class LazyPicture {
public:
    LazyPicture() = default;
    // A picture drawn already. Without a doubled drawing the front end scales the normal one.
    explicit LazyPicture(Bitmap normal, Bitmap doubled = {});
    // `draw(scale)` draws the picture at `scale` device pixels per pixel: 1, and 2 for the
    // doubled drawing.
    LazyPicture(int width, int height, std::function<Bitmap(int scale)> draw);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Whether the normal drawing is there.
    bool drawn() const { return !drawing_ || drawing_->normal.has_value(); }
    // These draw the picture at that density now if nobody has yet.
    const Bitmap& normal() const;
    const Bitmap& doubled() const;  // empty when the picture has no doubled drawing

    // The same drawings at both densities.
    bool operator==(const LazyPicture& other) const;

private:
    struct Drawing {
        std::function<Bitmap(int)> draw;
        std::optional<Bitmap> normal, doubled;
    };
    const Bitmap& at(std::optional<Bitmap>& kept, int scale) const;

    int width_ = 0, height_ = 0;
    std::shared_ptr<Drawing> drawing_;
};

}  // namespace tk
