#pragma once
#include "engine/game_state.h"
#include "engine/play_events.h"
#include "toolkit/random.h"

namespace flow {

// One step of gravity: the figure falls a row, or, resting, is locked in: its cells join the
// board (unless it crushed the insect), full rows vanish and score, the insect's air is checked
// again and the next figure arrives, which may end the game. Nothing happens while a drop or a
// lock-in is under way.
engine::PlayEvents gravityStep(engine::GameState& game, tk::Random& random);

// The Down key: one step of gravity at once, ending a drop in progress.
engine::PlayEvents moveDown(engine::GameState& game, tk::Random& random);

}  // namespace flow
