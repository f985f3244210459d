#include "engine/scoring.h"

#include "engine/rows.h"

namespace engine {

PlayEvents removeFullRows(GameState& game) {
    const int rows = removeFullRows(game.Board, game.BoardWidth, game.BoardHeight, game.FigureY);
    if (rows == 0) {
        ++game.LocksSinceClear;
        return {};
    }
    const int emptyBonus = boardInPlayEmpty(game.Board, game.BoardWidth, game.BoardHeight)
                               ? emptyBoardBonus(game.BoardWidth, game.BoardHeight)
                               : 0;
    PlayEvents events = addScore(game, rows, dropBonus(game.BoardHeight, game.DropStartRow) +
                                                 streakBonus(game.LocksSinceClear) + emptyBonus + rows - 1);
    game.LocksSinceClear = 0;
    events.add(PlayEvent::Kind::RowsRemoved);
    return events;
}

PlayEvents addScore(GameState& game, int rows, int bonus) {
    game.Score += rows + bonus;
    PlayEvents events;
    events.add({.kind = PlayEvent::Kind::ScoreAdded, .value = rows, .bonus = bonus});
    return events;
}

}  // namespace engine
