/*
 * Draws into a borrowed bitmap, holding every write inside clip_. Single pixels are tested one by
 * one, while fills and stretches intersect their rectangle with the clip first. Several methods
 * then write straight into the pixel words without a further bounds check, so clip_ must never
 * reach beyond the bitmap.
 */
#include "toolkit/canvas.h"

#include <cstdlib>

namespace tk {

Canvas::Canvas(Bitmap& target) : target_(target), clip_{0, 0, target.width(), target.height()} {}

// Replaces the previous clip rather than narrowing it.
void Canvas::setClip(const Rect& clip) {
    clip_ = clip.intersected({0, 0, target_.width(), target_.height()});
}

void Canvas::setPixel(int x, int y, TColor color) {
    if (inside(x, y)) target_.setPixel(x, y, color);
}

void Canvas::fillRect(const Rect& rect, TColor color) {
    const Rect r = rect.intersected(clip_);
    const std::uint32_t word = Bitmap::toWord(color);
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* line = target_.data() + std::size_t(y) * target_.width();
        for (int x = r.left; x < r.right; ++x) line[x] = word;
    }
}

void Canvas::drawLine(int x0, int y0, int x1, int y1, TColor color) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // err weighs the steps still owed in x against those in y, and one pass may take both. From
    // (0,0) to (2,1) it starts at 1 and draws (0,0), (1,1), (2,1).
    int err = dx + dy;
    for (;;) {
        setPixel(x0, y0, color);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::drawBitmap(int x, int y, const Bitmap& picture) {
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (inside(x + px, y + py))
                target_.data()[std::size_t(y + py) * target_.width() + x + px] =
                    picture.data()[std::size_t(py) * picture.width() + px];
}

void Canvas::stretchDraw(const Rect& rect, const Bitmap& picture) {
    if (rect.empty() || picture.empty()) return;
    const Rect r = rect.intersected(clip_);
    for (int y = r.top; y < r.bottom; ++y) {
        // Measured from the unclipped rectangle, so clipping hides part of the picture without
        // shifting its scale. Two source rows over four target rows give 0, 0, 1, 1; the wide
        // product avoids int overflow.
        const int sy = int((long long)(y - rect.top) * picture.height() / rect.height());
        for (int x = r.left; x < r.right; ++x) {
            const int sx = int((long long)(x - rect.left) * picture.width() / rect.width());
            target_.data()[std::size_t(y) * target_.width() + x] =
                picture.data()[std::size_t(sy) * picture.width() + sx];
        }
    }
}

}  // namespace tk
