// The falling figure: gravity, the player's moves, the drop animation and the arrival of the next
// figure, each a rule on the game whose outcome the window shows.
#include "app/main_window.h"
#include "flow/gravity.h"

namespace app {

void TForm1::Timer1Timer() { showOutcome(flow::gravityStep(game_, Random)); }

void TForm1::MoveLeft1Click() { showOutcome(engine::tryMove(game_, -1)); }

// Like every other move, and unlike a drop, moving right earns no drop bonus.
void TForm1::MoveRight1Click() { showOutcome(engine::tryMove(game_, +1)); }

void TForm1::MoveDown1Click() { showOutcome(flow::moveDown(game_, Random)); }

void TForm1::Rotate1Click() { showOutcome(engine::tryTurn(game_)); }

void TForm1::Drop1Click() {
    if (game_.waitingForSpace()) {
        StartOrResume();
        return;
    }
    if (!game_.running()) return;
    const unsigned game = game_.GameNumber;
    engine::startDrop(game_);
    // Every wait runs the message loop: keys, timers and repaints go on during the fall, and
    // any of them may stop it, start another drop, pause or even replace the game.
    while (!game_.FigureCollides(game_.FigureX, game_.FigureY + 1)) {
        loop_.processMessages();
        if (gameChangedSince(game)) return;
        if (!game_.Dropping) break;
        const engine::PlayEvents fell = engine::fallOneRow(game_);
        if (fell.empty()) break;
        if (!showOutcome(fell)) return;
        loop_.processMessages();
        if (gameChangedSince(game)) return;
        if (!game_.Dropping) break;
        loop_.waitWhileProcessing(DropDelay);
        if (gameChangedSince(game)) return;
    }
    Timer1.restart();
    game_.Dropping = false;
}

void TForm1::SpawnFigure(engine::CrushTest crushTest) { showOutcome(engine::spawnFigure(game_, Random, crushTest)); }

bool TForm1::showOutcome(const engine::PlayEvents& happened) {
    using Kind = engine::PlayEvent::Kind;
    for (const engine::PlayEvent& event : happened.events) {
        switch (event.kind) {
        case Kind::FigureMoved: RepaintFigureMove(event.x, event.y); break;
        case Kind::FigureLocked: PlaySound(sound::SoundPut); break;
        case Kind::RowsRemoved: PlaySound(sound::SoundLine); break;
        case Kind::ScoreAdded: showScore(event.bonus); break;
        case Kind::LockInEnded:
            GameGrid.repaint();
            Timer1.restart();
            break;
        case Kind::NextFigureChosen: DrawGrid2.repaint(); break;
        case Kind::CellChanged: GameGrid.paintCell(event.x, event.y); break;
        case Kind::AirShown: LabelTime.setCaption(std::to_string(event.value)); break;
        case Kind::AirWarning:
            PanelInfo.setVisible(!event.value);
            PanelWarn.setVisible(event.value);
            break;
        case Kind::AirWarningTick: PlaySound(sound::SoundWarning); break;
        case Kind::AirRanOut: PlaySound(sound::SoundInsect); break;
        case Kind::MagicTimersRestarted:
            TimerA.setEnabled(false);
            TimerD.setEnabled(false);
            TimerA.setEnabled(game_.AppBlockOn);
            TimerD.setEnabled(game_.DisBlockOn);
            break;
        case Kind::GameEnded:
            switch (event.end) {
            case engine::GameEnd::BoardFull:
                PlaySound(sound::SoundFull);
                ImageFull.setVisible(true);
                break;
            case engine::GameEnd::InsectCrushed:
                PlaySound(sound::SoundInsect);
                ImageDie.setVisible(true);
                break;
            case engine::GameEnd::OutOfAir:
                LabelTime.setCaption("0");
                ImageAir.setVisible(true);
                break;
            case engine::GameEnd::None: break;
            }
            GameOver();
            return false;
        }
    }
    return true;
}

}  // namespace app
