// The insect's tick and its air, as the main window shows them.
#include "app/main_window.h"
#include "flow/air.h"
#include "flow/insect_tick.h"

namespace app {

void TForm1::TimerITimer() { showOutcome(flow::insectTick(game_, Random)); }

void TForm1::CheckOxygen() { showOutcome(flow::checkAir(game_)); }

}  // namespace app
