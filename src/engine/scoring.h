#pragma once
#include "engine/game_state.h"
#include "engine/play_events.h"

namespace engine {

// The full rows near the figure just locked vanish and score: a point a row, one more for each
// row beyond the first, and the bonuses of a drop from high up, of a streak of clearing locks and
// of a board left empty. A lock that clears nothing lengthens the wait for the streak bonus.
PlayEvents removeFullRows(GameState& game);

// Adds rows plus bonus points to the score.
PlayEvents addScore(GameState& game, int rows, int bonus);

}  // namespace engine
