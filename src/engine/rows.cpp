/*
 * Removes full rows by copying the rows above them down by one, and tells whether the board in
 * play has no locked cell left.
 */
#include "engine/rows.h"

namespace engine {

namespace {

bool rowFull(const Board& board, int boardWidth, int row) {
    for (int c = 0; c < boardWidth; ++c)
        if (!board[c][row].Occupied) return false;
    return true;
}

}  // namespace

int removeFullRows(Board& board, int boardWidth, int boardHeight, int firstRow) {
    int removed = 0;
    const int last = std::min(firstRow + 5, boardHeight - 1);
    // Going downwards, a removal leaves the rows still to be checked in place, so r needs no
    // second look.
    for (int r = std::max(firstRow, 0); r <= last; ++r) {
        if (!rowFull(board, boardWidth, r)) continue;
        // Runs upwards so that a row is copied before it is overwritten.
        for (int rr = r; rr >= 1; --rr)
            for (int c = 0; c < boardWidth; ++c) board[c][rr].TakeFrom(board[c][rr - 1]);
        for (int c = 0; c < boardWidth; ++c) board[c][0].Clear();
        ++removed;
    }
    return removed;
}

bool boardInPlayEmpty(const Board& board, int boardWidth, int boardHeight) {
    for (int c = 0; c < boardWidth; ++c)
        for (int r = 0; r < boardHeight; ++r)
            if (board[c][r].Occupied) return false;
    return true;
}

}  // namespace engine
