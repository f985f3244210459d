// The insect's tick: its air countdown, suffocation, and one step of its walk.
#include "app/main_window.h"
#include "flow/insect_rules.h"

namespace app {

void TForm1::TimerITimer() {
    const unsigned game = GameNumber;
    if (AirCountdown >= 0) {
        --AirCountdown;
        LabelTime.setCaption(std::to_string(flow::secondsLeft(AirCountdown)));
        if (AirCountdown % 10 == 0) PlaySound(sound::SoundWarning);
    }
    if (AirCountdown == 0) {
        PlaySound(sound::SoundInsect);
        // A last gravity step may lock the figure and open the pocket after all.
        Timer1Timer();
        if (gameChangedSince(game)) return;
        if (AirCountdown == 0) {
            LabelTime.setCaption("0");
            ImageAir.setVisible(true);
            GameOver();
            return;
        }
    }
    const auto isFree = [this](int c, int r) {
        return c >= 0 && c < BoardWidth && r >= 0 && r < BoardHeight && !Board[c][r].Occupied && !FigureCovers(c, r);
    };
    const auto covered = [this](int c, int r) { return FigureCovers(c, r); };
    const int oldX = InsectX, oldY = InsectY;
    const flow::InsectState next =
        flow::insectStep({InsectX, InsectY, InsectHeading, ClimbCounter}, BoardHeight, BoardWidth, isFree, covered);
    InsectX = next.x;
    InsectY = next.y;
    InsectHeading = next.heading;
    ClimbCounter = next.climb;
    GameGrid.paintCell(oldX, oldY);
    GameGrid.paintCell(InsectX, InsectY);
}

}  // namespace app
