#include "flow/insect_tick.h"

#include "flow/air.h"
#include "flow/gravity.h"
#include "flow/insect_rules.h"

namespace flow {

using engine::PlayEvent;
using engine::PlayEvents;

PlayEvents insectTick(engine::GameState& game, tk::Random& random) {
    PlayEvents events;
    if (game.AirCountdown >= 0) {
        --game.AirCountdown;
        events.add({.kind = PlayEvent::Kind::AirShown, .value = secondsLeft(game.AirCountdown)});
        if (game.AirCountdown % 10 == 0) events.add(PlayEvent::Kind::AirWarningTick);
    }
    if (game.AirCountdown == 0) {
        events.add(PlayEvent::Kind::AirRanOut);
        // A last gravity step may lock the figure and open the pocket after all.
        events.append(gravityStep(game, random));
        if (events.ended()) return events;
        if (game.AirCountdown == 0) {
            game.Ended = engine::GameEnd::OutOfAir;
            events.add({.kind = PlayEvent::Kind::GameEnded, .end = engine::GameEnd::OutOfAir});
            return events;
        }
    }
    const auto isFree = [&game](int c, int r) {
        return c >= 0 && c < game.BoardWidth && r >= 0 && r < game.BoardHeight && !game.Board[c][r].Occupied &&
               !game.FigureCovers(c, r);
    };
    const auto covered = [&game](int c, int r) { return game.FigureCovers(c, r); };
    const int oldX = game.InsectX, oldY = game.InsectY;
    const InsectState next = insectStep({game.InsectX, game.InsectY, game.InsectHeading, game.ClimbCounter},
                                        game.BoardHeight, game.BoardWidth, isFree, covered);
    game.InsectX = next.x;
    game.InsectY = next.y;
    game.InsectHeading = next.heading;
    game.ClimbCounter = next.climb;
    events.add({PlayEvent::Kind::CellChanged, oldX, oldY});
    events.add({PlayEvent::Kind::CellChanged, game.InsectX, game.InsectY});
    return events;
}

}  // namespace flow
