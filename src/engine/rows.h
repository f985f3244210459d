#pragma once
#include <algorithm>

#include "engine/board.h"

namespace engine {

// Removes the full rows among the rows firstRow .. firstRow + 5 (the figure's box and the row
// below it) that lie on the board, top to bottom; the rows above each one move down. Returns how
// many were removed.
int removeFullRows(Board& board, int boardWidth, int boardHeight, int firstRow);
bool boardInPlayEmpty(const Board& board, int boardWidth, int boardHeight);

// Points for following a clearing lock: 2 right after one (or at the first lock of a game),
// 1 with one lock between, else 0.
inline int streakBonus(int locksSinceClear) { return locksSinceClear == 0 ? 2 : locksSinceClear == 1 ? 1 : 0; }
inline int emptyBoardBonus(int boardWidth, int boardHeight) { return boardWidth * boardHeight / 20; }
// 1 for a drop begun in the top tenth or so of the board, else 0; a start row below the board
// (left over from a taller board) earns nothing.
inline int dropBonus(int boardHeight, int dropStartRow) {
    return dropStartRow >= 0 && 11 * dropStartRow <= boardHeight ? 1 : 0;
}
// The gravity period for a score: 700 - score milliseconds below 700, else unchanged.
inline int gravityInterval(int score, int currentInterval) { return score < 700 ? 700 - score : currentInterval; }

}  // namespace engine
