#include "flow/game_states.h"

#include "flow/new_game_rules.h"
#include "flow/prefilled_rows.h"

namespace flow {

bool startOrResume(engine::GameState& game) {
    const bool first = !game.Started;
    game.Started = true;
    game.Paused = false;
    game.Restored = false;
    return first;
}

bool pause(engine::GameState& game) {
    if (!game.running()) return false;
    game.Paused = true;
    return true;
}

void endGame(engine::GameState& game) {
    ++game.GameNumber;
    game.Paused = false;
}

void beginSetUp(engine::GameState& game) {
    ++game.GameNumber;
    game.Paused = false;
    game.Prepared = false;
    game.Restored = false;
    game.Ended = engine::GameEnd::None;
    game.FreeGameObjects();
    game.Dropping = false;
}

void prepareBoard(engine::GameState& game, const BoardSetup& setup, tk::Random& random) {
    game.FFrom = setup.from;
    game.FTo = setup.to;
    game.FWith = setup.with;
    if (game.FFrom != 0 || game.FTo != 0) {
        const FillRows rows = fillBounds(game.FFrom, game.FTo, game.FWith, game.BoardWidth, game.BoardHeight);
        game.FFrom = rows.from;
        game.FTo = rows.to;
        game.FWith = rows.with;
        fillRows(game.Board, game.BoardWidth, game.BoardHeight, rows, random);
    }
    game.InsectOn = setup.insects;
    if (game.InsectOn) {
        game.InsectX = 0;
        game.InsectY = game.FTo > 0 ? game.BoardHeight - 1 - game.FTo : game.BoardHeight - 1;
        game.InsectHeading = +1;
        game.ClimbCounter = 0;
        game.AirCountdown = -1;
        game.LastAir = 0;
    }
}

void waitForSpace(engine::GameState& game) {
    game.Prepared = true;
    game.Score = 0;
    game.LocksSinceClear = 0;
    game.Started = false;
    game.Locking = false;
}

}  // namespace flow
