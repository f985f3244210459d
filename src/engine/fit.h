#pragma once
#include "engine/board.h"
#include "engine/figure.h"

namespace engine {

// Whether the cells, with their box at column x and row y, would leave the board in play or
// overlap a locked cell. Rows above the board count as outside.
inline bool figureCollides(const Board& board, int boardWidth, int boardHeight, const CellMatrix& cells,
                           int x, int y) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            if (!cells[i][j]) continue;
            const int c = x + i, r = y + j;
            if (c < 0 || c > boardWidth - 1 || r < 0 || r > boardHeight - 1) return true;
            if (board[c][r].Occupied) return true;
        }
    return false;
}

// Whether the figure with its box at (figureX, figureY) has a cell on board cell (c, r).
inline bool figureCovers(const CellMatrix& cells, int figureX, int figureY, int c, int r) {
    const int i = c - figureX, j = r - figureY;
    return i >= 0 && i <= 4 && j >= 0 && j <= 4 && cells[i][j];
}

}  // namespace engine
