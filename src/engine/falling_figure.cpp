#include "engine/falling_figure.h"

namespace engine {

namespace {

PlayEvents moved(int dx, int dy) {
    PlayEvents events;
    events.add({PlayEvent::Kind::FigureMoved, dx, dy});
    return events;
}

}  // namespace

void endDrop(GameState& game) {
    game.Dropping = false;
    game.DropStartRow = game.BoardHeight;
}

PlayEvents crushTest(GameState& game) {
    PlayEvents events;
    if (!game.InsectOn || !game.FigureCovers(game.InsectX, game.InsectY)) return events;
    game.Ended = GameEnd::InsectCrushed;
    events.add({.kind = PlayEvent::Kind::GameEnded, .end = GameEnd::InsectCrushed});
    return events;
}

PlayEvents tryMove(GameState& game, int dx) {
    if (!game.running()) return {};
    endDrop(game);
    PlayEvents events;
    if (!game.FigureCollides(game.FigureX + dx, game.FigureY)) {
        game.FigureX += dx;
        events = moved(dx, 0);
    }
    events.append(crushTest(game));
    return events;
}

PlayEvents tryTurn(GameState& game) {
    if (!game.running()) return {};
    endDrop(game);
    PlayEvents events;
    const CellMatrix kept = game.CurrentFigure->Cells;
    game.CurrentFigure->Cells = turned(kept);
    if (game.FigureCollides(game.FigureX, game.FigureY)) game.CurrentFigure->Cells = kept;
    else events = moved(0, 0);
    events.append(crushTest(game));
    return events;
}

void startDrop(GameState& game) {
    game.DropStartRow = game.FigureY;
    game.Dropping = true;
}

PlayEvents fallOneRow(GameState& game) {
    if (game.FigureCollides(game.FigureX, game.FigureY + 1)) return {};
    ++game.FigureY;
    // The figure that lands on the insect ends the game before it is drawn there.
    PlayEvents events = crushTest(game);
    if (!events.ended()) events = moved(0, +1);
    return events;
}

PlayEvents spawnFigure(GameState& game, tk::Random& random, CrushTest crush) {
    if (!game.CurrentFigure) game.CurrentFigure = TFigure(game.Blocks[0].Cells, tk::clBlack);
    if (!game.NextFigure) game.NextFigure = TFigure(game.Blocks[0].Cells, tk::clBlack);
    game.CurrentFigure->CopyFrom(*game.NextFigure);
    game.NextFigure->CopyFrom(game.Blocks[random.random(game.BlockCount())]);
    PlayEvents events;
    events.add(PlayEvent::Kind::NextFigureChosen);
    game.FigureX = (game.BoardWidth - 5) / 2;
    game.FigureY = 0;
    if (game.FigureCollides(game.FigureX, 0)) {
        game.Ended = GameEnd::BoardFull;
        events.add({.kind = PlayEvent::Kind::GameEnded, .end = GameEnd::BoardFull});
        return events;
    }
    if (crush == CrushTest::Run) events.append(crushTest(game));
    return events;
}

void lockFigureCells(GameState& game) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (game.CurrentFigure->Cells[i][j])
                game.Board[game.FigureX + i][game.FigureY + j].Fill(game.CurrentFigure->Color);
}

}  // namespace engine
