// The score as the main window shows it: the score panel, the speed it sets, the position among
// the best results, and a bonus shown for a while in the best result's place.
#include "app/main_window.h"
#include "engine/rows.h"
#include "engine/scoring.h"

namespace app {

void TForm1::AddScore(int rows, int bonus) { showOutcome(engine::addScore(game_, rows, bonus)); }

void TForm1::showScore(int bonus) {
    LabelSco.setCaption(std::to_string(game_.Score));
    Timer1.setInterval(engine::gravityInterval(game_.Score, Timer1.interval()));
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
