#include "toolkit/picture.h"

#include <cmath>

#include "toolkit/resample.h"

namespace tk {

LazyPicture::LazyPicture(Bitmap drawn)
    : width_(drawn.width()), height_(drawn.height()), drawing_(std::make_shared<Drawing>()) {
    drawing_->byScale.emplace(1, std::move(drawn));
}

LazyPicture::LazyPicture(int width, int height, std::function<Bitmap(int scale)> draw)
    : width_(width), height_(height), drawing_(std::make_shared<Drawing>(Drawing{std::move(draw), {}, {}})) {}

bool LazyPicture::drawn() const { return !drawing_ || !drawing_->byScale.empty(); }

const Bitmap& LazyPicture::at(int scale) const {
    static const Bitmap none;
    if (!drawing_) return none;
    if (!drawing_->draw) return drawing_->byScale.begin()->second;
    if (scale < 1) scale = 1;
    auto kept = drawing_->byScale.find(scale);
    if (kept == drawing_->byScale.end()) kept = drawing_->byScale.emplace(scale, drawing_->draw(scale)).first;
    return kept->second;
}

int LazyPicture::drawingScaleFor(double ratio) {
    // A ratio a hair above a whole number is that number: 1.5 * 2 may come out as 3.0000000001.
    const int scale = int(std::ceil(ratio - 1e-6));
    return scale < 1 ? 1 : scale;
}

const Bitmap& LazyPicture::shownAt(double ratio) const {
    const int scale = drawingScaleFor(ratio);
    const Bitmap& drawing = at(scale);
    const int width = int(std::lround(width_ * ratio)), height = int(std::lround(height_ * ratio));
    if (!drawing_ || (drawing.width() == width && drawing.height() == height)) return drawing;
    const int key = int(std::lround(ratio * 1000));
    auto kept = drawing_->byRatio.find(key);
    if (kept == drawing_->byRatio.end())
        kept = drawing_->byRatio.emplace(key, resampleHermite(drawing, width, height)).first;
    return kept->second;
}

bool LazyPicture::operator==(const LazyPicture& other) const {
    return drawing_ == other.drawing_ || (normal() == other.normal() && at(2) == other.at(2));
}

}  // namespace tk
