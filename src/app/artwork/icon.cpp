// The desktop icon. One description of its cells serves both the pixel pictures of every size
// and the scalable one, so they cannot drift apart.
#include <algorithm>
#include <cstdio>

#include "app/artwork/artwork.h"
#include "app/artwork/parts.h"
#include "toolkit/resample.h"

namespace app::artwork {

namespace {

// The icon is a board of 4 x 4 cells of 8 logical pixels, like the logo's cells.
constexpr int kCells = 4, kCell = 8, kSide = kCells * kCell;

const tk::TColor kSkyTop = tk::rgb(14, 20, 62), kSkyBottom = tk::rgb(44, 74, 160);
const tk::TColor kBoardLine = tk::rgb(56, 76, 140);

// The blocks by rows from the top, as colour numbers: a T falling into the one gap of the
// pile, which it will close to a full row.
constexpr const char* kRows[kCells] = {
    ".666",
    "..6.",
    "1...",
    "13.2",
};

template <typename Visit>
void forEachBlock(Visit visit) {
    for (int row = 0; row < kCells; ++row)
        for (int col = 0; col < kCells; ++col)
            if (kRows[row][col] != '.') visit(col * kCell, row * kCell, blockColour(kRows[row][col] - '0'));
}

// The drawing at `scale` device pixels per logical pixel.
tk::Bitmap drawIcon(int scale) {
    tk::Bitmap bitmap(kSide * scale, kSide * scale, tk::clBlack);
    Painter p(bitmap, scale);
    p.gradient(0, 0, kSide, kSide, kSkyTop, kSkyBottom);
    for (int py = 0; py < kSide * scale; ++py)
        for (int px = 0; px < kSide * scale; ++px)
            if (px % (kCell * scale) == 0 || py % (kCell * scale) == 0) p.devicePixel(px, py, kBoardLine);
    forEachBlock([&](int x, int y, tk::TColor colour) { p.block(x, y, kCell, colour); });
    return bitmap;
}

std::string hex(tk::TColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", tk::redOf(c), tk::greenOf(c), tk::blueOf(c));
    return text;
}

}  // namespace

tk::Bitmap icon(int size) {
    // Drawn at the smallest whole scale that reaches the size, then filtered down to it.
    const int scale = (std::max(size, 1) + kSide - 1) / kSide;
    const tk::Bitmap drawn = drawIcon(scale);
    return drawn.width() == size ? drawn : tk::resampleHermite(drawn, size, size);
}

std::string iconSvg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n"
        "  <defs><linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"" + hex(kSkyTop) + "\"/>"
        "<stop offset=\"1\" stop-color=\"" + hex(kSkyBottom) + "\"/></linearGradient></defs>\n"
        "  <rect width=\"32\" height=\"32\" fill=\"url(#sky)\"/>\n"
        "  <path fill=\"none\" stroke=\"" + hex(kBoardLine) + "\" stroke-width=\"0.25\" d=\"";
    for (int k = 0; k < kCells; ++k) {
        const std::string at = std::to_string(k * kCell) + ".125";
        svg += "M" + at + " 0V32M0 " + at + "H32";
    }
    svg += "\"/>\n";
    forEachBlock([&](int x, int y, tk::TColor colour) {
        const auto point = [&](int dx, int dy) {
            return std::to_string(x + dx) + "," + std::to_string(y + dy) + " ";
        };
        // A raised cell: its colour, a light edge left and top, a dark one right and bottom.
        svg += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" width=\"8\" height=\"8\" fill=\"" + hex(colour) + "\"/>\n";
        svg += "  <polygon fill=\"" + hex(highlightOf(colour)) + "\" points=\"" + point(0, 0) +
               point(8, 0) + point(7, 1) + point(1, 1) + point(1, 7) + point(0, 8) + "\"/>\n";
        svg += "  <polygon fill=\"" + hex(shadowOf(colour)) + "\" points=\"" + point(8, 0) +
               point(8, 8) + point(0, 8) + point(1, 7) + point(7, 7) + point(7, 1) + "\"/>\n";
    });
    return svg + "</svg>\n";
}

}  // namespace app::artwork
