#pragma once
#include "engine/game_state.h"
#include "engine/play_events.h"

namespace flow {

// The size of the pocket of empty cells around (x, y), counted in AirVisits from where it stands,
// or -1 when the pocket reaches the top row. Marks the cells it visits in AirMarks.
int floodAir(engine::GameState& game, int x, int y);

// Checks the insect's air after the board changed: a pocket closed to the top row starts (or
// shortens) the countdown and shows the warning, a pocket that grew adds its air, and an open one
// ends the countdown. The magic blocks' timers start their periods afresh.
engine::PlayEvents checkAir(engine::GameState& game);

// The seconds a countdown of air ticks shows: 5 ticks a second, counting down to "1".
inline int secondsLeft(int airTicks) { return airTicks / 5 + 1; }

}  // namespace flow
