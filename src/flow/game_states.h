#pragma once
#include "engine/game_state.h"
#include "toolkit/random.h"

namespace flow {

// The states of a game: set up and waiting for its first Space, running, paused, and over.

// Space on a game waiting for it: true when this is the game's first start.
bool startOrResume(engine::GameState& game);
// Pauses a running game; false when it was not running.
bool pause(engine::GameState& game);
// The game that ran is over (or replaced): guards that noted its number see it changed.
void endGame(engine::GameState& game);

// The first step of a new game's set-up: the game that ran ends, and its board and figures go.
void beginSetUp(engine::GameState& game);
// The pre-filled rows (rows from .. to - 1 from the bottom with `with` blocks each, brought within
// the board first; nothing when from and to are both 0) and the insect's start, at the bottom
// left on the rows left free.
struct BoardSetup {
    int from = 0, to = 0, with = 1;
    bool insects = false;
};
void prepareBoard(engine::GameState& game, const BoardSetup& setup, tk::Random& random);
// The last step: the game is set up, with no score, and waits for Space.
void waitForSpace(engine::GameState& game);

}  // namespace flow
