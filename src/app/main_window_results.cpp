// The end of a game: "Game over" over the picture of its cause, a new best result entered in the
// Best Results dialog, and the next game prepared.
#include "app/main_window.h"
#include "app/tool_window.h"
#include "blocksets/ini_lines.h"
#include "flow/game_states.h"
#include "results/best_results_dialog.h"
#include "results/position.h"

namespace app {

void TForm1::GameOver() {
    flow::endGame(game_);
    const unsigned game = game_.GameNumber;
    RepaintFigureMove(+1, +1);
    StopGameTimers();
    if (TimerB.enabled()) TimerBTimer();
    showScore(0);
    LabelPress.setCaption("Game over");
    LabelTo.setCaption("");
    ImageSpace.setVisible(false);
    Panel2.setVisible(true);

    // The player's keys and clicks are dropped during the wait: nothing may start a game or a
    // set-up before this game's result has reached its table. Help, music, sound and closing
    // cannot replace the game; those are carried out once the wait is over.
    const std::vector<tk::ShortCut> kept{Contents1.shortCut(), Music1.shortCut(), Sound1.shortCut(),
                                         Exit1.shortCut()};
    setInputBlocked(true, kept);
    if (ToolWindow) ToolWindow->setInputBlocked(true, kept);
    loop_.waitWhileProcessing(500);
    loop_.processMessages();
    setInputBlocked(false);
    if (ToolWindow) ToolWindow->setInputBlocked(false);
    runKeptInput();
    if (ToolWindow) ToolWindow->runKeptInput();
    if (gameChangedSince(game)) return;

    // The result is ranked in the table as stored now, not in the copy this game began with.
    ShowStoredHighScores();
    if (loop_.terminated() || gameChangedSince(game)) return;
    BestResults->setActiveControl(&BestResults->Button1);
    if (CurrentPosition < 11) {
        BestResults->lockNameFields();
        PlaySound(sound::SoundBest);
        const std::string offered = LastPlayerName;
        results::insertResult(HighScores, CurrentPosition, offered, game_.Score);
        BestResults->openNameField(CurrentPosition);
        BestResults->Label3.setCaption("Congratulations! You've got one of the best results!");
        loop_.showModal(*BestResults);
        if (loop_.terminated()) return;
        // A name wiped by a stray key, or cleared and left so, keeps the name offered.
        tk::Edit& name = BestResults->nameField(CurrentPosition);
        if (blocksets::isBlank(name.text())) name.setText(offered);
        LastPlayerName = name.text();
        // However the dialog was closed, the result is kept with the name the field holds. It goes
        // into the table as stored now, where another instance may have put results meanwhile.
        BestResults->takeNames(HighScores);
        if (!results::SaveNewResult(*Store, HighScores, CurrentPosition)) reportFailedSave("The best result could not be saved in", app::SettingsStore::OnFailure::Keep);
    }
    ImageFull.setVisible(false);
    ImageDie.setVisible(false);
    ImageAir.setVisible(false);
    Restart1Click();
}

void TForm1::TimerBTimer() {
    LabelBT.setFontStyle(false);
    LabelBT.setCaption("Best result:");
    LabelBest.setFontStyle(false);
    LabelBest.setCaption(std::to_string(BestResult));
    TimerB.setEnabled(false);
}

void TForm1::ReadHighScores(const std::string& setupKey) {
    const results::LoadResult loaded = results::LoadHighScores(*Store, setupKey);
    HighScores = loaded.table;
    if (loaded.checksumFailed)
        loop_.messageBox({results::HighScoresErasedMessage, "Error", tk::MessageIcon::Error, tk::MessageButtons::Ok});
}

void TForm1::ShowStoredHighScores() {
    ReadHighScores(HighScores.setupKey);
    BestResult = HighScores.entries[0].score;
    // A bonus shown in its place keeps it until its timer ends.
    if (!TimerB.enabled()) LabelBest.setCaption(std::to_string(BestResult));
    CurrentPosition = results::newPosition(HighScores, 11, game_.Score);
    ShowPositionPanel();
    UpdatePosition();
}

void TForm1::UpdatePosition() {
    const int position = results::newPosition(HighScores, CurrentPosition, game_.Score);
    if (position != CurrentPosition) {
        CurrentPosition = position;
        ShowPositionPanel();
    }
    tk::Label* liveScore = CurrentPosition == 1 ? &LabelSc1 : CurrentPosition <= 9 ? &LabelSc2 : &LabelSc3;
    liveScore->setCaption(std::to_string(game_.Score));
    if (CurrentPosition == 1) {
        BestResult = game_.Score;
        LabelBest.setCaption(std::to_string(game_.Score));
    }
}

void TForm1::ShowPositionPanel() {
    const auto rows = results::positionPanelRows(HighScores, CurrentPosition, game_.Score);
    tk::Label* ranks[] = {&LabelScN1, &LabelScN2, &LabelScN3};
    tk::Label* names[] = {&LabelScP1, &LabelScP2, &LabelScP3};
    tk::Label* scores[] = {&LabelSc1, &LabelSc2, &LabelSc3};
    for (int i = 0; i < 3; ++i) {
        ranks[i]->setCaption(rows[i].rank);
        names[i]->setCaption(rows[i].name);
        names[i]->setFontStyle(rows[i].own);
        scores[i]->setCaption(rows[i].score);
    }
}

void TForm1::showResultsReset() {
    showScore(0);
    LabelBest.setCaption("0");
}

void TForm1::Bestresults1Click() {
    BestResults->setCaption("Best results");
    BestResults->Label3.setCaption("");
    ShowStoredHighScores();
    if (loop_.terminated()) return;
    BestResults->lockNameFields();
    BestResults->setActiveControl(&BestResults->Button1);
    loop_.showModal(*BestResults);
}

}  // namespace app
