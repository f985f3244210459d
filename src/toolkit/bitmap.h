#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/color.h"

namespace tk {

// An RGB32 picture. Pixels are kept as 0xFFRRGGBB words so that the front end can show them
// without conversion; the accessors speak the game's 0x00BBGGRR colours.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, TColor fill = clWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    TColor pixel(int x, int y) const;           // black outside the picture
    void setPixel(int x, int y, TColor color);  // ignored outside the picture

    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* data() { return pixels_.data(); }
    int bytesPerLine() const { return width_ * 4; }

    static std::uint32_t toWord(TColor color);
    static TColor fromWord(std::uint32_t word);

    bool operator==(const Bitmap&) const = default;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace tk
