// Moving between the states of a game: waiting, running and paused.
#include "app/main_window.h"
#include "app/tool_window.h"

namespace app {

void TForm1::PauseGame() {
    if (!Timer1.enabled()) return;
    Panel2.setVisible(true);
    LabelTo.setCaption("to resume game");
    Pause1.setEnabled(false);
    if (ToolWindow) ToolWindow->showGameRunning(false);
    Paused = true;
    Timer1.setEnabled(false);
    TimerI.setEnabled(false);
    TimerA.setEnabled(false);
    TimerD.setEnabled(false);
}

}  // namespace app
