#include "toolkit/picture.h"

namespace tk {

LazyPicture::LazyPicture(Picture picture)
    : width_(picture.width()), height_(picture.height()),
      drawing_(std::make_shared<Drawing>(Drawing{{}, std::move(picture)})) {}

LazyPicture::LazyPicture(int width, int height, std::function<Picture()> draw)
    : width_(width), height_(height), drawing_(std::make_shared<Drawing>(Drawing{std::move(draw), {}})) {}

const Picture& LazyPicture::get() const {
    static const Picture none;
    if (!drawing_) return none;
    if (!drawing_->picture) {
        drawing_->picture = drawing_->draw();
        drawing_->draw = nullptr;
    }
    return *drawing_->picture;
}

}  // namespace tk
