/*
 * Stores a picture row by row as opaque words and converts colours on the way in and out, giving
 * black for reads outside it and ignoring writes there.
 */
#include "toolkit/bitmap.h"

namespace tk {

Bitmap::Bitmap(int width, int height, TColor fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(std::size_t(width_) * std::size_t(height_), toWord(fill)) {}

// System colours are resolved before packing, so clWindow reads back as clWhite. Red moves from
// the low byte to bits 16 to 23: clRed becomes 0xFFFF0000.
std::uint32_t Bitmap::toWord(TColor color) {
    color = resolveSystemColor(color);
    return 0xFF000000u | (std::uint32_t(redOf(color)) << 16) | (std::uint32_t(greenOf(color)) << 8) |
           blueOf(color);
}

TColor Bitmap::fromWord(std::uint32_t word) {
    return rgb((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

TColor Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    return fromWord(pixels_[std::size_t(y) * width_ + x]);
}

void Bitmap::setPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = toWord(color);
}

}  // namespace tk
