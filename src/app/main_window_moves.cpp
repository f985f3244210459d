// The falling figure: gravity, the player's moves, the drop animation, the lock-in and the
// arrival of the next figure.
#include "app/main_window.h"
#include "engine/fit.h"

namespace app {

bool TForm1::FigureCollides(int x, int y) const {
    return !CurrentFigure || engine::figureCollides(Board, BoardWidth, BoardHeight, CurrentFigure->Cells, x, y);
}

bool TForm1::FigureCovers(int col, int row) const {
    return CurrentFigure && engine::figureCovers(CurrentFigure->Cells, FigureX, FigureY, col, row);
}

bool TForm1::CheckInsectCrushed() {
    if (!InsectOn || !FigureCovers(InsectX, InsectY)) return false;
    PlaySound(sound::SoundInsect);
    ImageDie.setVisible(true);
    GameOver();
    return true;
}

void TForm1::Timer1Timer() {
    if (Dropping || Locking) return;
    const unsigned game = GameNumber;
    if (!FigureCollides(FigureX, FigureY + 1)) {
        ++FigureY;
        if (CheckInsectCrushed()) return;
        RepaintFigureMove(0, +1);
        return;
    }
    PlaySound(sound::SoundPut);
    Locking = true;
    // A crushed insect ends the game here; the next set-up clears Locking.
    if (CheckInsectCrushed()) return;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (CurrentFigure->Cells[i][j]) Board[FigureX + i][FigureY + j].Fill(CurrentFigure->Color);
    RemoveFullRows();
    if (InsectOn) CheckOxygen();
    if (gameChangedSince(game)) return;
    SpawnFigure();
    if (gameChangedSince(game)) return;
    GameGrid.repaint();
    Timer1.restart();
    Locking = false;
}

void TForm1::MoveLeft1Click() {
    if (!Timer1.enabled()) return;
    Dropping = false;
    DropStartRow = BoardHeight;
    if (!FigureCollides(FigureX - 1, FigureY)) {
        --FigureX;
        RepaintFigureMove(-1, 0);
    }
    CheckInsectCrushed();
}

void TForm1::MoveRight1Click() {
    if (!Timer1.enabled()) return;
    Dropping = false;
    // Like every other move, and unlike a drop, moving right earns no drop bonus.
    DropStartRow = BoardHeight;
    if (!FigureCollides(FigureX + 1, FigureY)) {
        ++FigureX;
        RepaintFigureMove(+1, 0);
    }
    CheckInsectCrushed();
}

void TForm1::MoveDown1Click() {
    if (!Timer1.enabled()) return;
    Dropping = false;
    DropStartRow = BoardHeight;
    Timer1Timer();
}

void TForm1::Rotate1Click() {
    if (!Timer1.enabled()) return;
    Dropping = false;
    DropStartRow = BoardHeight;
    const engine::CellMatrix kept = CurrentFigure->Cells;
    CurrentFigure->Cells = engine::turned(CurrentFigure->Cells);
    if (FigureCollides(FigureX, FigureY)) CurrentFigure->Cells = kept;
    else RepaintFigureMove(0, 0);
    CheckInsectCrushed();
}

void TForm1::Drop1Click() {
    if (Prepared && Panel2.visible() && (!Started || Paused)) {
        StartOrResume();
        return;
    }
    if (!Timer1.enabled()) return;
    const unsigned game = GameNumber;
    DropStartRow = FigureY;
    Dropping = true;
    // Every wait runs the message loop: keys, timers and repaints go on during the fall, and
    // any of them may stop it, start another drop, pause or even replace the game.
    while (!FigureCollides(FigureX, FigureY + 1)) {
        loop_.processMessages();
        if (gameChangedSince(game)) return;
        if (!Dropping || FigureCollides(FigureX, FigureY + 1)) break;
        ++FigureY;
        if (CheckInsectCrushed()) return;
        RepaintFigureMove(0, +1);
        loop_.processMessages();
        if (gameChangedSince(game)) return;
        if (!Dropping) break;
        loop_.waitWhileProcessing(DropDelay);
        if (gameChangedSince(game)) return;
    }
    Timer1.restart();
    Dropping = false;
}

void TForm1::SpawnFigure(CrushTest crushTest) {
    if (!CurrentFigure) CurrentFigure = engine::TFigure(Blocks[0].Cells, tk::clBlack);
    if (!NextFigure) NextFigure = engine::TFigure(Blocks[0].Cells, tk::clBlack);
    CurrentFigure->CopyFrom(*NextFigure);
    NextFigure->CopyFrom(Blocks[Random.random(BlockCount())]);
    PreviewCells = NextFigure->CenteredCopy();
    DrawGrid2.repaint();
    FigureX = (BoardWidth - 5) / 2;
    FigureY = 0;
    if (FigureCollides(FigureX, 0)) {
        PlaySound(sound::SoundFull);
        ImageFull.setVisible(true);
        GameOver();
        return;
    }
    if (crushTest == CrushTest::Run) CheckInsectCrushed();
}

}  // namespace app
