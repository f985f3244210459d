#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/figure.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/geometry.h"
#include "toolkit/picture.h"

namespace engine {

// Paints one cell as a raised square: the colour inside, a lighter edge on the left and top and a
// darker one on the right and bottom. Each edge is one pixel of the design wide: as many pixels of
// the canvas as its scale, rounded (halves up), at least one.
void DrawBevelCell(tk::Canvas& canvas, const tk::Rect& rect, tk::TColor color);
// The edge colours of a raised cell: each channel min(255, 10c div 7) and 7c div 10.
tk::TColor highlightOf(tk::TColor color);
tk::TColor shadowOf(tk::TColor color);

// Where the insect is and which way it looks, as far as painting is concerned.
struct InsectView {
    bool on = false;
    int x = 0, y = 0;
    int heading = 1;  // +1 right, -1 left
    int climbCounter = 0;
};

// Everything the board painter reads.
struct BoardPaintInput {
    bool prepared;
    int boardWidth, boardHeight;
    const Board& board;
    const TFigure* currentFigure;  // may be null: no falling figure
    int figureX, figureY;
    InsectView insect;
    bool resample;  // smooth Hermite scaling of the insect picture instead of plain stretching
    // The insect pictures, 25 x 25: 0 heading left, 1 heading right, 2 climbing. May be null.
    const std::array<tk::LazyPicture, 3>* insectPictures;
};

// The insect picture index for a heading and climb counter.
int insectPictureIndex(const InsectView& insect);

// Paints board cell (col, row) into rect: nothing while no game is prepared or outside the board,
// else the insect, the falling figure, a locked block or white, whichever comes first. The insect
// is scaled from its drawing at the canvas's scale, not from the normal one.
void paintBoardCell(tk::Canvas& canvas, const BoardPaintInput& in, int col, int row,
                    const tk::Rect& rect);

// Paints cell (col, row) of the next-figure preview: nothing while no game is prepared, else a
// raised square in the next figure's colour where it has a cell and silver elsewhere.
void paintPreviewCell(tk::Canvas& canvas, bool prepared, const CellMatrix& previewCells,
                      tk::TColor nextColor, int col, int row, const tk::Rect& rect);

// The box offsets (i, j) that a move of the falling figure by (dx, dy) leaves to repaint, given
// the figure's cells after the move; i runs from low to high and, within each i, j from low to
// high. The cell to repaint is (FigureX + i, FigureY + j).
std::vector<std::pair<int, int>> cellsToRepaintAfterMove(const CellMatrix& cells, int dx, int dy);

}  // namespace engine
