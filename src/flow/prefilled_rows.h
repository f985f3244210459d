#pragma once
#include "engine/board.h"
#include "flow/new_game_rules.h"
#include "toolkit/random.h"

namespace flow {

// Fills the rows rows.from .. rows.to - 1 counted from the bottom, the bottom one first, each
// with rows.with blocks in distinct random columns and a random light colour; the column of each
// block is drawn before its colour. The rows must already be within the board's bounds.
void fillRows(engine::Board& board, int boardWidth, int boardHeight, const FillRows& rows, tk::Random& random);

}  // namespace flow
