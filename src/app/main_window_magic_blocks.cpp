// Magic blocks, as the main window shows them: each kind on its own timer.
#include "app/main_window.h"
#include "flow/magic_blocks.h"

namespace app {

void TForm1::TimerATimer() { showOutcome(flow::magicBlockAppears(game_, Random)); }

void TForm1::TimerDTimer() { showOutcome(flow::magicBlockVanishes(game_, Random)); }

}  // namespace app
