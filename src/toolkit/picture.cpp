#include "toolkit/picture.h"

namespace tk {

LazyPicture::LazyPicture(Bitmap normal, Bitmap doubled)
    : width_(normal.width()), height_(normal.height()),
      drawing_(std::make_shared<Drawing>(Drawing{{}, std::move(normal), std::move(doubled)})) {}

LazyPicture::LazyPicture(int width, int height, std::function<Bitmap(int scale)> draw)
    : width_(width), height_(height), drawing_(std::make_shared<Drawing>(Drawing{std::move(draw), {}, {}})) {}

const Bitmap& LazyPicture::normal() const {
    static const Bitmap none;
    return drawing_ ? at(drawing_->normal, 1) : none;
}

const Bitmap& LazyPicture::doubled() const {
    static const Bitmap none;
    return drawing_ ? at(drawing_->doubled, 2) : none;
}

const Bitmap& LazyPicture::at(std::optional<Bitmap>& kept, int scale) const {
    if (!kept) kept = drawing_->draw ? drawing_->draw(scale) : Bitmap();
    if (drawing_->normal && drawing_->doubled) drawing_->draw = nullptr;
    return *kept;
}

bool LazyPicture::operator==(const LazyPicture& other) const {
    return normal() == other.normal() && doubled() == other.doubled();
}

}  // namespace tk
