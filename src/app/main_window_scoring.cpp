// Full rows near a locked figure, the points they earn with their bonuses, and the speed.
#include "app/main_window.h"
#include "engine/rows.h"

namespace app {

void TForm1::RemoveFullRows() {
    const int rows = engine::removeFullRows(Board, BoardWidth, BoardHeight, FigureY);
    if (rows == 0) {
        ++LocksSinceClear;
        return;
    }
    const int emptyBonus =
        engine::boardInPlayEmpty(Board, BoardWidth, BoardHeight) ? engine::emptyBoardBonus(BoardWidth, BoardHeight) : 0;
    AddScore(rows, engine::dropBonus(BoardHeight, DropStartRow) + engine::streakBonus(LocksSinceClear) +
                       emptyBonus + rows - 1);
    LocksSinceClear = 0;
    PlaySound(sound::SoundLine);
}

void TForm1::AddScore(int rows, int bonus) {
    Score += rows + bonus;
    LabelSco.setCaption(std::to_string(Score));
    Timer1.setInterval(engine::gravityInterval(Score, Timer1.interval()));
    UpdatePosition();
    if (bonus > 0) {
        TimerB.setEnabled(false);
        LabelBT.setFontStyle(true);
        LabelBT.setCaption("Bonus:");
        LabelBest.setFontStyle(true);
        LabelBest.setCaption(std::to_string(bonus));
        TimerB.setEnabled(true);
    }
}

}  // namespace app
