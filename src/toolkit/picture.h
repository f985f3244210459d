#pragma once
#include <functional>
#include <memory>
#include <optional>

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

// A picture that is drawn the first time it is looked at and then kept, so that a window which
// is never shown never spends time drawing its pictures. Its size is known before it is drawn,
// for laying out. Copies share the one drawing.
class LazyPicture {
public:
    LazyPicture() = default;
    // A picture already drawn.
    LazyPicture(Picture picture);
    LazyPicture(int width, int height, std::function<Picture()> draw);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool drawn() const { return !drawing_ || drawing_->picture.has_value(); }
    // Draws the picture now if nobody has yet.
    const Picture& get() const;

private:
    struct Drawing {
        std::function<Picture()> draw;
        std::optional<Picture> picture;
    };
    int width_ = 0, height_ = 0;
    std::shared_ptr<Drawing> drawing_;
};

}  // namespace tk
