#pragma once
#include "engine/game_state.h"
#include "engine/play_events.h"
#include "toolkit/random.h"

namespace flow {

// The insect's tick, five times a second while the game runs: its air countdown (a warning beep
// every two seconds, and at zero a last gravity step that may still open the pocket before the
// insect suffocates), then one step of its walk.
engine::PlayEvents insectTick(engine::GameState& game, tk::Random& random);

}  // namespace flow
