#include "designer/figure_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace designer {

namespace {

int cellCount(const engine::CellMatrix& cells) {
    int count = 0;
    for (const auto& column : cells) count += int(std::count(column.begin(), column.end(), true));
    return count;
}

// The cells as 25 bits, so that shapes can be ordered and kept in sets.
std::uint32_t bitsOf(const engine::CellMatrix& cells) {
    std::uint32_t bits = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (cells[x][y]) bits |= 1u << (y * 5 + x);
    return bits;
}

// One form of a shape for all its turns and placements: the least of its four turns.
std::uint32_t shapeKey(const engine::CellMatrix& cells) {
    engine::CellMatrix turn = cells;
    std::uint32_t key = UINT32_MAX;
    for (int i = 0; i < 4; ++i) {
        key = std::min(key, bitsOf(atTopLeft(turn)));
        turn = engine::rotated(turn);
    }
    return key;
}

}  // namespace

std::array<engine::CellMatrix, 4> gameTurns(const engine::CellMatrix& cells) {
    std::array<engine::CellMatrix, 4> turns;
    turns[0] = engine::normalized(cells);
    for (int i = 1; i < 4; ++i) turns[i] = engine::turned(turns[i - 1]);
    return turns;
}

engine::CellMatrix atTopLeft(const engine::CellMatrix& cells) {
    if (engine::isEmpty(cells)) return cells;
    const engine::Margins m = engine::marginsOf(cells);
    return engine::shifted(cells, -m.left, -m.top);
}

std::vector<BlockWarnings> blockWarnings(const std::vector<engine::BlockShape>& blocks) {
    std::vector<std::uint32_t> keys;
    for (const engine::BlockShape& block : blocks) keys.push_back(shapeKey(block.Cells));
    std::vector<BlockWarnings> warnings(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        warnings[i].noCells = engine::isEmpty(blocks[i].Cells);
        for (std::size_t other = 0; other < blocks.size() && !warnings[i].noCells; ++other)
            if (other != i && keys[other] == keys[i]) {
                warnings[i].turnOfBlock = int(other);
                break;
            }
    }
    return warnings;
}

std::vector<engine::CellMatrix> oneSidedFigures(int n) {
    if (n < 1 || n > 6) return {};
    // Grow every figure of k cells by one neighbouring cell; a figure that fits the box holds a
    // figure of one cell less in the same box, so nothing that fits is missed.
    engine::CellMatrix single{};
    single[0][0] = true;
    std::vector<engine::CellMatrix> figures{single};
    for (int size = 2; size <= n; ++size) {
        std::set<std::uint32_t> seen;
        std::vector<engine::CellMatrix> grown;
        for (const engine::CellMatrix& figure : figures)
            // The figure sits at the top left; moved by one it leaves room left of it or above
            // it, unmoved room on the right and below. A move that loses cells has no room.
            for (const auto& [sx, sy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const engine::CellMatrix room = engine::shifted(figure, sx, sy);
                if (cellCount(room) != size - 1) continue;
                for (int x = 0; x < 5; ++x)
                    for (int y = 0; y < 5; ++y) {
                        if (room[x][y]) continue;
                        const bool touches = (x > 0 && room[x - 1][y]) || (x < 4 && room[x + 1][y]) ||
                                             (y > 0 && room[x][y - 1]) || (y < 4 && room[x][y + 1]);
                        if (!touches) continue;
                        engine::CellMatrix candidate = room;
                        candidate[x][y] = true;
                        candidate = atTopLeft(candidate);
                        if (seen.insert(shapeKey(candidate)).second) grown.push_back(candidate);
                    }
            }
        figures = std::move(grown);
    }
    for (engine::CellMatrix& figure : figures) figure = engine::normalized(figure);
    return figures;
}

std::vector<tk::TColor> distinctColors(int count) {
    std::vector<tk::TColor> colors;
    for (int i = 0; i < count; ++i) {
        // Hue around the wheel at full saturation, a little darkened so the bevel shows.
        const double hue = 6.0 * i / count;
        const double f = hue - std::floor(hue);
        const double v = 215, low = 40, falling = v - (v - low) * f, rising = low + (v - low) * f;
        double r = v, g = v, b = v;
        switch (int(hue)) {
        case 0: r = v, g = rising, b = low; break;
        case 1: r = falling, g = v, b = low; break;
        case 2: r = low, g = v, b = rising; break;
        case 3: r = low, g = falling, b = v; break;
        case 4: r = rising, g = low, b = v; break;
        default: r = v, g = low, b = falling; break;
        }
        colors.push_back(tk::rgb(int(std::lround(r)), int(std::lround(g)), int(std::lround(b))));
    }
    return colors;
}

}  // namespace designer
