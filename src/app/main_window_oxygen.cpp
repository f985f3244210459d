// The insect's air: how big the pocket of empty cells around it is, and the countdown that runs
// while that pocket is closed to the top row.
#include "app/main_window.h"
#include "flow/insect_rules.h"

namespace app {

int TForm1::FloodAir(int x, int y) {
    AirMarks[x][y] = 2;
    if (y == 0) return -1;
    const int neighbours[4][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
    for (const auto& [nx, ny] : neighbours) {
        if (nx < 0 || nx >= BoardWidth || ny < 0 || ny >= BoardHeight || AirMarks[nx][ny] != 0) continue;
        if (FloodAir(nx, ny) == -1) return -1;
    }
    return ++AirVisits;
}

void TForm1::CheckOxygen() {
    TimerA.setEnabled(false);
    TimerD.setEnabled(false);
    for (int c = 0; c < BoardWidth; ++c)
        for (int r = 0; r < BoardHeight; ++r) AirMarks[c][r] = Board[c][r].Occupied ? 1 : 0;
    AirVisits = 0;
    AirSize = 20 * FloodAir(InsectX, InsectY);
    auto showSecondsLeft = [this] { LabelTime.setCaption(std::to_string(flow::secondsLeft(AirCountdown))); };
    if (AirSize >= 0 && (AirCountdown == -1 || AirCountdown > AirSize)) {
        AirCountdown = AirSize;
        LastAir = AirSize;
        showSecondsLeft();
        PanelInfo.setVisible(false);
        PanelWarn.setVisible(true);
    } else {
        if (AirCountdown >= 0 && LastAir < AirSize) {
            AirCountdown += AirSize - LastAir;
            LastAir = AirSize;
            showSecondsLeft();
        }
        if (AirSize < 0) {
            PanelInfo.setVisible(true);
            PanelWarn.setVisible(false);
            AirCountdown = -1;
            LastAir = 0;
        } else {
            showSecondsLeft();
        }
    }
    TimerA.setEnabled(AppBlockOn);
    TimerD.setEnabled(DisBlockOn);
}

}  // namespace app
