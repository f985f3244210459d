#pragma once
#include "engine/game_state.h"
#include "engine/play_events.h"
#include "toolkit/random.h"

namespace flow {

// Magic blocks: single blocks that appear in empty cells and vanish from locked ones while a game
// runs, each kind on its own timer. Either may change the insect's air, which is then checked
// again when the setup asks for it.

// A block of a light random colour in a random empty cell of the rows below the top five, unless
// the cell is the insect's or under the figure, or it would fill its row's last empty cell.
engine::PlayEvents magicBlockAppears(engine::GameState& game, tk::Random& random);
// A random cell of the board empties, when it held a block.
engine::PlayEvents magicBlockVanishes(engine::GameState& game, tk::Random& random);

}  // namespace flow
