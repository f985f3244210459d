#pragma once
#include "engine/game_state.h"
#include "engine/play_events.h"
#include "toolkit/random.h"

namespace engine {

// The player's moves and the drop, as steps on a running game. Every step that moves the figure
// ends with the crush test: a figure that comes to cover the insect ends the game.

// Left (dx -1) or right (+1) when the figure fits there. Any move but a drop ends a running drop
// and its bonus.
PlayEvents tryMove(GameState& game, int dx);
// A quarter turn when the turned figure fits where it is.
PlayEvents tryTurn(GameState& game);
// Every move but a drop stops a drop in progress and forfeits its bonus.
void endDrop(GameState& game);
// Begins the drop animation: the row it starts from decides the drop bonus.
void startDrop(GameState& game);
// One row of a drop or of gravity, when the figure fits there; nothing when it rests.
PlayEvents fallOneRow(GameState& game);

// Ends the game when the falling figure covers the insect.
PlayEvents crushTest(GameState& game);

// Makes the next figure current at the top of the board and draws a new next one from the block
// table; a figure with no room there ends the game. The set-up places its first two figures
// without the crush test: a game cannot end before it began.
enum class CrushTest { Run, Skip };
PlayEvents spawnFigure(GameState& game, tk::Random& random, CrushTest crush = CrushTest::Run);

// The falling figure's cells join the board in its colour.
void lockFigureCells(GameState& game);

}  // namespace engine
