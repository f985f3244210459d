// The desktop icon: every size square, and the pixel pictures and the scalable one showing the
// same blocks in the same colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>

#include "app/artwork/artwork.h"

namespace {

std::string hex(tk::TColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", tk::redOf(c), tk::greenOf(c), tk::blueOf(c));
    return text;
}

}  // namespace

TEST(DesktopIcon, EverySizeIsSquare) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const tk::Bitmap icon = app::artwork::icon(size);
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
    }
}

TEST(DesktopIcon, PixelAndScalablePicturesShowTheSameBlocks) {
    const std::string svg = app::artwork::iconSvg();
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    ASSERT_NE(svg.find("</svg>"), std::string::npos);

    // The blocks of the scalable picture, 8 x 8 in its 32 x 32 units.
    const std::regex block(R"re(<rect x="(\d+)" y="(\d+)" width="8" height="8" fill="(#[0-9A-F]{6})"/>)re");
    std::set<std::pair<int, int>> cells;
    std::set<std::string> colours;
    const tk::Bitmap pixels = app::artwork::icon(64);
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), block); it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
        cells.insert({x / 8, y / 8});
        colours.insert((*it)[3].str());
        // The middle of the same cell in the pixel picture has the block's own colour.
        EXPECT_EQ(hex(pixels.pixel(2 * x + 8, 2 * y + 8)), (*it)[3].str()) << x << "," << y;
    }
    EXPECT_GE(cells.size(), 5u);
    // The other cells of the pixel picture hold no block.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            if (cells.count({col, row})) continue;
            EXPECT_FALSE(colours.count(hex(pixels.pixel(16 * col + 8, 16 * row + 8)))) << col << "," << row;
        }
}
