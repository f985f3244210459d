#include "flow/magic_blocks.h"

#include "flow/air.h"
#include "flow/new_game_rules.h"

namespace flow {

using engine::PlayEvent;
using engine::PlayEvents;

namespace {

PlayEvents cellChanged(engine::GameState& game, int x, int y) {
    PlayEvents events;
    events.add({PlayEvent::Kind::CellChanged, x, y});
    if (game.InsectOn && game.DAOxyg) events.append(checkAir(game));
    return events;
}

}  // namespace

PlayEvents magicBlockAppears(engine::GameState& game, tk::Random& random) {
    const int y = 5 + random.random(game.BoardHeight - 5);
    const int x = random.random(game.BoardWidth);
    int free = 0;
    for (int c = 0; c < game.BoardWidth; ++c) free += !game.Board[c][y].Occupied;
    if (game.InsectOn && x == game.InsectX && y == game.InsectY) return {};
    // The last empty cell of a row never fills: a magic block completes no row.
    if (free < 2) return {};
    if (game.Board[x][y].Occupied || game.FigureCovers(x, y)) return {};
    game.Board[x][y].Fill(tk::TColor(MagicColorBase + random.random(MagicColorRange)));
    return cellChanged(game, x, y);
}

PlayEvents magicBlockVanishes(engine::GameState& game, tk::Random& random) {
    const int x = random.random(game.BoardWidth);
    const int y = random.random(game.BoardHeight);
    if (!game.Board[x][y].Occupied) return {};
    game.Board[x][y].Clear();
    return cellChanged(game, x, y);
}

}  // namespace flow
