#include "flow/gravity.h"

#include "engine/falling_figure.h"
#include "engine/scoring.h"
#include "flow/air.h"

namespace flow {

using engine::PlayEvent;
using engine::PlayEvents;

PlayEvents gravityStep(engine::GameState& game, tk::Random& random) {
    if (game.Dropping || game.Locking) return {};
    PlayEvents events = engine::fallOneRow(game);
    if (!events.empty()) return events;
    events.add(PlayEvent::Kind::FigureLocked);
    // A crushed insect ends the game here; the next set-up clears Locking.
    game.Locking = true;
    events.append(engine::crushTest(game));
    if (events.ended()) return events;
    engine::lockFigureCells(game);
    events.append(engine::removeFullRows(game));
    if (game.InsectOn) events.append(checkAir(game));
    events.append(engine::spawnFigure(game, random));
    if (events.ended()) return events;
    events.add(PlayEvent::Kind::LockInEnded);
    game.Locking = false;
    return events;
}

PlayEvents moveDown(engine::GameState& game, tk::Random& random) {
    if (!game.running()) return {};
    engine::endDrop(game);
    return gravityStep(game, random);
}

}  // namespace flow
