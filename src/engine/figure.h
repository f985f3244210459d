#pragma once
#include <array>

#include "toolkit/color.h"

namespace engine {

// A 5 x 5 cell matrix indexed [x][y]: x the column from the box's left, y the row from its top.
using CellMatrix = std::array<std::array<bool, 5>, 5>;

// One block definition: its cells and the colour of all of them.
struct BlockShape {
    CellMatrix Cells{};
    tk::TColor Color = tk::clBlack;

    bool operator==(const BlockShape&) const = default;
};

// A figure: the falling one, the next one and every entry of the block table.
class TFigure : public BlockShape {
public:
    TFigure() = default;
    TFigure(const CellMatrix& cells, tk::TColor color) : BlockShape{cells, color} {}
    explicit TFigure(const BlockShape& shape) : BlockShape(shape) {}
};

}  // namespace engine
