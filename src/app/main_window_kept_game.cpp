// A game kept when the window closes and resumed, paused, at the next start: the kept game is
// the game state as a value together with what of it the window holds (its speed, the magic
// blocks' periods, its best-results table and the random generator's state).
#include <cstdio>

#include "app/main_window.h"
#include "app/tool_window.h"
#include "flow/air.h"
#include "flow/kept_game_file.h"

namespace app {

void TForm1::KeepGame1Click() { KeepGame1.setChecked(!KeepGame1.checked()); }

bool TForm1::resumeKeptGame() {
    std::optional<flow::KeptGame> kept = flow::KeptGameFile(services_.keptGameFile).take();
    if (!kept) return false;
    endRunningGame();
    readPlayPreferences();
    // The kept game plays on with its own setup, whatever the settings say now; they stay as
    // they are.
    const unsigned gameNumber = game_.GameNumber;
    game_ = std::move(kept->game);
    game_.GameNumber = gameNumber;
    game_.Restored = true;
    Random.restoreState(kept->randomState);
    Timer1.setInterval(kept->gravityInterval);
    TimerA.setInterval(kept->appearInterval);
    TimerD.setInterval(kept->vanishInterval);
    layOutBoardGrid();

    HighScores.setupKey = kept->setupKey;
    ShowStoredHighScores();
    if (loop_.terminated()) return true;
    showScore(0);
    const bool shortOfAir = game_.InsectOn && game_.AirCountdown >= 0;
    if (shortOfAir) LabelTime.setCaption(std::to_string(flow::secondsLeft(game_.AirCountdown)));
    PanelInfo.setVisible(!shortOfAir);
    PanelWarn.setVisible(shortOfAir);
    DrawGrid2.repaint();
    GameGrid.repaint();

    if (ToolWindow) ToolWindow->setVisible(ShowBrixelControls1.checked());
    if (ToolWindow) ToolWindow->showGameRunning(false);
    Panel2.setVisible(true);
    ImageFull.setVisible(false);
    ImageDie.setVisible(false);
    ImageAir.setVisible(false);
    ImageSpace.setVisible(true);
    LabelPress.setCaption("Press");
    LabelTo.setCaption("to resume game");
    return true;
}

bool TForm1::keptGameMayGo() {
    if (!game_.Restored) return true;
    const tk::ModalResult answer = loop_.messageBox(
        {"Discard the kept game?", "Brixel", tk::MessageIcon::Question, tk::MessageButtons::YesNo});
    return answer == tk::ModalResult::Yes && !loop_.terminated();
}

void TForm1::keepGameAtExit() {
    // A run that never came to a game (the player declined the display, a block set was missing)
    // leaves a kept game for the next start.
    if (!game_.Prepared || services_.keptGameFile.empty()) return;
    const flow::KeptGameFile file(services_.keptGameFile);
    const std::optional<engine::GameState> kept = KeepGame1.checked() ? flow::gameToKeep(game_) : std::nullopt;
    if (!kept) return file.discard();
    std::string error;
    if (!file.keep({*kept, Timer1.interval(), TimerA.interval(), TimerD.interval(), HighScores.setupKey, Random.state()},
                   error))
        std::fprintf(stderr, "Brixel: the game could not be kept in %s: %s\n", file.path().c_str(), error.c_str());
}

}  // namespace app
