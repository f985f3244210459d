#include "flow/air.h"

namespace flow {

using engine::PlayEvent;
using engine::PlayEvents;

int floodAir(engine::GameState& game, int x, int y) {
    game.AirMarks[x][y] = 2;
    if (y == 0) return -1;
    const int neighbours[4][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
    for (const auto& [nx, ny] : neighbours) {
        if (nx < 0 || nx >= game.BoardWidth || ny < 0 || ny >= game.BoardHeight || game.AirMarks[nx][ny] != 0)
            continue;
        if (floodAir(game, nx, ny) == -1) return -1;
    }
    return ++game.AirVisits;
}

PlayEvents checkAir(engine::GameState& game) {
    PlayEvents events;
    events.add(PlayEvent::Kind::MagicTimersRestarted);
    for (int c = 0; c < game.BoardWidth; ++c)
        for (int r = 0; r < game.BoardHeight; ++r) game.AirMarks[c][r] = game.Board[c][r].Occupied ? 1 : 0;
    game.AirVisits = 0;
    game.AirSize = 20 * floodAir(game, game.InsectX, game.InsectY);
    const auto showSecondsLeft = [&] {
        events.add({.kind = PlayEvent::Kind::AirShown, .value = secondsLeft(game.AirCountdown)});
    };
    const auto showWarning = [&](bool shown) { events.add({.kind = PlayEvent::Kind::AirWarning, .value = shown}); };
    if (game.AirSize >= 0 && (game.AirCountdown == -1 || game.AirCountdown > game.AirSize)) {
        game.AirCountdown = game.AirSize;
        game.LastAir = game.AirSize;
        showSecondsLeft();
        showWarning(true);
        return events;
    }
    if (game.AirCountdown >= 0 && game.LastAir < game.AirSize) {
        game.AirCountdown += game.AirSize - game.LastAir;
        game.LastAir = game.AirSize;
        showSecondsLeft();
    }
    if (game.AirSize < 0) {
        showWarning(false);
        game.AirCountdown = -1;
        game.LastAir = 0;
    } else {
        showSecondsLeft();
    }
    return events;
}

}  // namespace flow
