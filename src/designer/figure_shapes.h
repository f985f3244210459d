#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/figure.h"
#include "toolkit/color.h"

namespace designer {

// The four positions the game shows a block in: as it enters the board (normalised, as the
// block table holds it) and after one, two and three turns of the falling figure.
std::array<engine::CellMatrix, 4> gameTurns(const engine::CellMatrix& cells);

// The cells moved to the top-left corner of the box: one form for every placement of a shape.
engine::CellMatrix atTopLeft(const engine::CellMatrix& cells);

// What the designer warns about for one block of a set.
struct BlockWarnings {
    bool noCells = false;            // the game skips the block
    std::optional<int> turnOfBlock;  // index of the first other block of the same shape
};
// The warnings of every block of a set, in block order.
std::vector<BlockWarnings> blockWarnings(const std::vector<engine::BlockShape>& blocks);

// Every figure of n cells (1 <= n <= 6) that fits the 5 x 5 box, one for each shape up to
// turning (mirror images are different figures), normalised as the game places them.
std::vector<engine::CellMatrix> oneSidedFigures(int n);

// count colours, each its own, spread around the colour wheel.
std::vector<tk::TColor> distinctColors(int count);

}  // namespace designer
