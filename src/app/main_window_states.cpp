// Moving between the states of a game: waiting, running and paused.
#include "app/main_window.h"
#include "app/tool_window.h"
#include "flow/game_states.h"

namespace app {

// Serves a fresh start and a return from pause alike: Timer1 is switched on each time, while
// TimerI, TimerA and TimerD follow their flags in game_.
void TForm1::StartOrResume() {
    if (flow::startOrResume(game_)) PlaySound(sound::SoundStart);
    // A piece still playing is left alone rather than begun again.
    if (Music1.checked() && MediaMIDI && MediaMIDI->stopped()) MediaMIDI->play();
    Panel2.setVisible(false);
    Timer1.setEnabled(true);
    TimerI.setEnabled(game_.InsectOn);
    TimerA.setEnabled(game_.AppBlockOn);
    TimerD.setEnabled(game_.DisBlockOn);
    Pause1.setEnabled(true);
    if (ToolWindow) ToolWindow->showGameRunning(true);
}

void TForm1::PauseGame() {
    // Unless game_.running() holds, the panel, the menu item, the music and the timers stay as
    // they are.
    if (!game_.running()) return;
    Panel2.setVisible(true);
    LabelTo.setCaption("to resume game");
    Pause1.setEnabled(false);
    if (ToolWindow) ToolWindow->showGameRunning(false);
    if (Music1.checked() && MediaMIDI) MediaMIDI->stop();
    flow::pause(game_);
    StopGameTimers();
}

void TForm1::Pause1Click() { PauseGame(); }

void TForm1::StopGameTimers() {
    Timer1.setEnabled(false);
    TimerI.setEnabled(false);
    TimerA.setEnabled(false);
    TimerD.setEnabled(false);
}

}  // namespace app
