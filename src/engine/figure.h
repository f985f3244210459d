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

// The empty columns and rows around the cells of a matrix: L and R columns on the left and
// right, T and B rows above and below. A matrix without cells counts as L = T = 5, R = B = 0.
struct Margins {
    int left = 5, right = 0, top = 5, bottom = 0;
};
Margins marginsOf(const CellMatrix& cells);
bool isEmpty(const CellMatrix& cells);
// Moves every cell by (dx, dy); cells moved out of the box are lost.
CellMatrix shifted(const CellMatrix& cells, int dx, int dy);
// Top-aligned and centred horizontally: where every figure of the block table sits in its box.
CellMatrix normalized(const CellMatrix& cells);
// Centred horizontally, then vertically: how the previews show a figure.
CellMatrix centered(const CellMatrix& cells);
// A quarter turn counter-clockwise on the screen, about the centre of the box.
CellMatrix rotated(const CellMatrix& cells);
// The falling figure's turn: a quarter turn, then back to the top of the box and centred.
CellMatrix turned(const CellMatrix& cells);

// A figure: the falling one, the next one and every entry of the block table.
class TFigure : public BlockShape {
public:
    TFigure() = default;
    TFigure(const CellMatrix& cells, tk::TColor color) : BlockShape{cells, color} {}
    explicit TFigure(const BlockShape& shape) : BlockShape(shape) {}

    void CopyFrom(const TFigure& other) { *this = other; }
    void NormalizeShape() { Cells = normalized(Cells); }
    CellMatrix CenteredCopy() const { return centered(Cells); }
    void CenterInBox() { Cells = CenteredCopy(); }
};

}  // namespace engine
