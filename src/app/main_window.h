#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "app/size_menu.h"
#include "blocksets/block_set_list.h"
#include "engine/board.h"
#include "engine/cell_painters.h"
#include "engine/figure.h"
#include "engine/game_state.h"
#include "engine/falling_figure.h"
#include "engine/play_events.h"
#include "results/high_score_table.h"
#include "sound/sound_devices.h"
#include "store/settings_store.h"
#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/random.h"
#include "toolkit/timer.h"

namespace blocksets {
class TForm2;
struct SetupScheme;
}
namespace results {
class TForm4;
}

namespace app {

class TForm5;
class TForm6;
class TToolWindow;

// The main window: board on the left, side panel on the right, the menu whose shortcuts are the
// game's keys, the timers that drive the game, and the state of the game itself.
class TForm1 : public tk::Form {
public:
    // Creating the window runs FormCreate.
    explicit TForm1(const ProgramServices& services);
    ~TForm1() override;

    // The other windows exist only after the main window; the program hands them over here.
    void attachWindows(blocksets::TForm2& gameSetup, results::TForm4& bestResults, TToolWindow& toolWindow) {
        GameSetup = &gameSetup;
        BestResults = &bestResults;
        ToolWindow = &toolWindow;
    }
    void attachShellDialogs(TForm5& preferences, TForm6& about) {
        PreferencesDialog = &preferences;
        AboutBox = &about;
    }

    tk::EventLoop& loop() const { return loop_; }

    // Tells the player, when the store's last write failed, that the settings file could not
    // take something they keep: `failure` says what, up to the file's name ("The best result
    // could not be saved in"), and `kept` whether the store keeps the change for its next write
    // or dropped it. The player hears of the settings file once per run (this, or that it cannot
    // be read at all); later failures go to standard error.
    void reportFailedSave(const std::string& failure, SettingsStore::OnFailure kept);

    // Returns false when the player chose not to start on a display of too few colours.
    bool FormShow();
    void FormClose();
    void FormDestroy();

    // The game's keys and the gravity step.
    void Timer1Timer();
    void MoveLeft1Click();
    void MoveRight1Click();
    void MoveDown1Click();
    void Rotate1Click();
    void Drop1Click();
    // Makes the next figure current and places it at the top; it may end the game.
    void SpawnFigure(engine::CrushTest crushTest = engine::CrushTest::Run);

    // Adds to the score and shows it, with the speed, the position and a bonus that goes with it.
    void AddScore(int rows, int bonus);

    // The new-game set-up; while a kept game waits to be taken up, only when the player agrees
    // to discard it.
    void Restart1Click();
    // The Game Setup dialog: filled from the running game, its OK writes the current setup and
    // starts a new game.
    void Gamesetup1Click();
    void Pause1Click();

    // The best results of the current setup.
    void Bestresults1Click();
    // The Best results dialog emptied the current setup's table: the best result shown is 0.
    void showResultsReset();

    // The insect's air, checked again.
    void CheckOxygen();

    // Magic blocks.
    void TimerATimer();
    void TimerDTimer();

    // Sound and music.
    // Opens the mixer with its waves and the music player, as the settings read at creation
    // ask; once, after the window has shown.
    void openSoundDevices();
    void Sound1Click();
    void Music1Click();

    // Preferences, About box and help.
    void Preferences1Click();
    void About1Click();
    void Contents1Click();

    void Exit1Click();
    void Shownext1Click();
    void ShowBrixelControls1Click();
    void KeepGame1Click();

    // The board and the figures go.
    void FreeGameObjects();

    // --- Controls -------------------------------------------------------------------------
    tk::Panel GamePanel{this, "GamePanel"};
    tk::DrawGrid GameGrid{&GamePanel, "GameGrid"};
    tk::Panel Panel2{&GamePanel, "Panel2"};
    tk::Panel Panel4{&Panel2, "Panel4"};
    tk::Label LabelPress{&Panel4, "LabelPress"};
    tk::Image ImageSpace{&Panel4, "ImageSpace"};
    tk::Image ImageFull{&Panel4, "ImageFull"};
    tk::Image ImageAir{&Panel4, "ImageAir"};
    tk::Image ImageDie{&Panel4, "ImageDie"};
    tk::Label LabelTo{&Panel4, "LabelTo"};

    tk::Panel Panel1{this, "Panel1"};
    tk::Panel PanelSc{&Panel1, "PanelSc"};
    tk::Label Label1{&PanelSc, "Label1"};
    tk::Label LabelSco{&PanelSc, "LabelSco"};
    tk::Panel PanelBest{&Panel1, "PanelBest"};
    tk::Label LabelBT{&PanelBest, "LabelBT"};
    tk::Label LabelBest{&PanelBest, "LabelBest"};
    tk::Panel PanelNext{&Panel1, "PanelNext"};
    tk::Label Label5{&PanelNext, "Label5"};
    tk::DrawGrid DrawGrid2{&PanelNext, "DrawGrid2"};
    tk::Panel PanelUse{&Panel1, "PanelUse"};
    std::array<tk::Label, 8> KeyHelpLines{{{&PanelUse, "LabelUse1"}, {&PanelUse, "LabelUse2"},
                                            {&PanelUse, "LabelUse3"}, {&PanelUse, "LabelUse4"},
                                            {&PanelUse, "LabelUse5"}, {&PanelUse, "LabelUse6"},
                                            {&PanelUse, "LabelUse7"}, {&PanelUse, "LabelUse8"}}};
    tk::Panel PanelInfo{&Panel1, "PanelInfo"};
    tk::Label Label3{&PanelInfo, "Label3"};
    tk::Label LabelScN1{&PanelInfo, "LabelScN1"}, LabelScP1{&PanelInfo, "LabelScP1"},
        LabelSc1{&PanelInfo, "LabelSc1"};
    tk::Label LabelScN2{&PanelInfo, "LabelScN2"}, LabelScP2{&PanelInfo, "LabelScP2"},
        LabelSc2{&PanelInfo, "LabelSc2"};
    tk::Label LabelScN3{&PanelInfo, "LabelScN3"}, LabelScP3{&PanelInfo, "LabelScP3"},
        LabelSc3{&PanelInfo, "LabelSc3"};
    tk::Panel PanelWarn{&Panel1, "PanelWarn"};
    tk::Label Label6{&PanelWarn, "Label6"};
    tk::Label Label7{&PanelWarn, "Label7"};
    tk::Label LabelTime{&PanelWarn, "LabelTime"};
    tk::Label Label9{&PanelWarn, "Label9"};
    tk::Panel Panel3{&Panel1, "Panel3"};
    tk::Image ImageTM{&Panel3, "ImageTM"};

    // --- Menu -----------------------------------------------------------------------------
    tk::MainMenu MainMenu1{*this};
    tk::MenuItem Game1{MainMenu1, "Game1", "&Game"};
    tk::MenuItem Restart1{Game1, "Restart1", "&Restart", {tk::Key::F2}};
    tk::MenuItem Pause1{Game1, "Pause1", "&Pause", {tk::Key::F3}};
    tk::MenuItem GameSeparator1{Game1, "N1", "-"};
    tk::MenuItem Bestresults1{Game1, "Bestresults1", "&Best results...", {tk::Key::F9}};
    tk::MenuItem GameSeparator2{Game1, "N2", "-"};
    tk::MenuItem Preferences1{Game1, "Preferences1", "Pre&ferences..."};
    tk::MenuItem GameSeparator3{Game1, "N3", "-"};
    tk::MenuItem Exit1{Game1, "Exit1", "&Exit", {tk::Key::F4, tk::Alt}};
    tk::MenuItem Options1{MainMenu1, "Options1", "&Options"};
    tk::MenuItem Shownext1{Options1, "Shownext1", "Show &next", {tk::Key::F4}};
    tk::MenuItem Music1{Options1, "Music1", "&Music", {tk::Key::F5}};
    tk::MenuItem Sound1{Options1, "Sound1", "&Sound", {tk::Key::F6}};
    tk::MenuItem OptionsSeparator1{Options1, "N4", "-"};
    tk::MenuItem ShowBrixelControls1{Options1, "ShowBrixelControls1", "Show Brixel Controls"};
    SizeMenu SizeMenu1;
    tk::MenuItem KeepGame1{Options1, "KeepGame1", "Keep game at exit"};
    tk::MenuItem OptionsSeparator2{Options1, "N5", "-"};
    tk::MenuItem Gamesetup1{Options1, "Gamesetup1", "&Game setup...", {tk::Key::F10}};
    tk::MenuItem Help1{MainMenu1, "Help1", "&Help"};
    tk::MenuItem Contents1{Help1, "Contents1", "&Contents", {tk::Key::F1}};
    tk::MenuItem HelpSeparator1{Help1, "N6", "-"};
    tk::MenuItem About1{Help1, "About1", "&About..."};
    // Never shown: its shortcuts are the game's keys.
    tk::MenuItem Figure1{MainMenu1, "Figure1", "Figure"};
    tk::MenuItem MoveLeft1{Figure1, "MoveLeft1", "MoveLeft", {tk::Key::Left}};
    tk::MenuItem MoveRight1{Figure1, "MoveRight1", "MoveRight", {tk::Key::Right}};
    tk::MenuItem Rotate1{Figure1, "Rotate1", "Rotate", {tk::Key::Up}};
    tk::MenuItem MoveDown1{Figure1, "MoveDown1", "Move Down", {tk::Key::Down}};
    tk::MenuItem Drop1{Figure1, "Drop1", "Drop", {tk::Key::Space}};
    tk::MenuItem Nothing1{Figure1, "Nothing1", "Nothing", {tk::Key::Space, tk::Alt}};

    // --- Timers ---------------------------------------------------------------------------
    tk::Timer Timer1;
    tk::Timer TimerB;
    tk::Timer TimerA;
    tk::Timer TimerD;
    tk::Timer TimerI;

    // Pictures of the insect: heading left, heading right, climbing. Drawn when the insect
    // first shows.
    std::array<tk::LazyPicture, 3> ImageList1;

    // --- State ----------------------------------------------------------------------------
    std::optional<SettingsStore> Store;
    std::unique_ptr<sound::MidiPlayer> MediaMIDI;
    std::string MediaMIDIFileName;
    std::string LastPlayerName = "Anonymous";
    bool Resample = true;
    std::int16_t DropDelay = 10;
    int BestResult = 0;
    int CurrentPosition = 11;
    results::HighScoreTable HighScores;

    // True once a fatal error has ended the program.
    bool FatalError = false;

    // The game itself, changed only through the rules; the handlers show what they return.
    engine::GameState& game() { return game_; }
    const engine::GameState& game() const { return game_; }
    // The block sets as the last set-up listed them, with their ticks: the block table and the
    // best results' key were made from these.
    const std::vector<blocksets::BlockSetEntry>& listedBlockSets() const { return blockSets_; }

    tk::Random Random;
    results::TForm4* BestResults = nullptr;
    TToolWindow* ToolWindow = nullptr;

private:
    void FormCreate();
    void TimerBTimer();
    void TimerITimer();
    // The states of a game.
    void StartOrResume();
    void PauseGame();
    void GameOver();
    // Reads the table stored under setupKey into HighScores, telling the player when it failed
    // its check and was erased.
    void ReadHighScores(const std::string& setupKey);
    // Reads the current setup's table as stored now, where another instance of the game may have
    // put results since it was loaded, and places the running score in it.
    void ShowStoredHighScores();
    void UpdatePosition();
    void ShowPositionPanel();
    void PlaySound(sound::SoundKind kind);
    void MediaMIDINotify(sound::MidiNotification what);
    // F1 in a modal window or in an open menu: the topic of that help context.
    void showHelpTopic(int context);
    void Game1Click();
    void GameGridDrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect);
    void DrawGrid2DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect);
    // Repaints the cells that a move of the falling figure by (dx, dy) touched.
    void RepaintFigureMove(int dx, int dy);
    // True when the game noted as gameNumber was set up anew or ended since, or the program is
    // closing.
    bool gameChangedSince(unsigned gameNumber) const;

    std::unique_ptr<sound::WaveMixer> Mixer;
    std::array<sound::WaveMixer::Handle, sound::SoundKindCount> SoundHandles{};
    blocksets::TForm2* GameSetup = nullptr;
    TForm5* PreferencesDialog = nullptr;
    TForm6* AboutBox = nullptr;

    // Shows what a step of play did, in order: repaints, sounds, the score and the air panels,
    // and the game's end, which runs GameOver. False when the game ended.
    bool showOutcome(const engine::PlayEvents& happened);
    // The score, the speed and the position panel as the game's score now stands; a bonus above
    // zero takes the best result's place for a while.
    void showScore(int bonus);
    // Stops gravity, the insect and the magic blocks; the bonus timer runs on.
    void StopGameTimers();
    // At start: a settings file that exists but cannot be read is left alone, and the player is
    // told that nothing will be saved this time.
    void tellUnreadableSettings();
    // Shows a message that ends the program, and ends it.
    void endProgram(const std::string& message);
    // The block sets of the program folder and the player's folder (made when missing), each
    // flagged as the current setup selects it.
    blocksets::BlockSetListing listBlockSets();
    bool buildBlockTable(const std::vector<blocksets::BlockSetEntry>& listed);
    // The set-up itself, asking nothing.
    void startNewGame();
    // The steps of a new game's set-up. The game that ran ends: its timers stop and its board
    // and figures go.
    void endRunningGame();
    // The preferences, the current setup's board size and the board grid laid out for it.
    void readGameSettings();
    // The preferences a game is played with that are not part of it: the drop's speed and the
    // insect's resampling, read afresh for every game, a resumed one too.
    void readPlayPreferences();
    void layOutBoardGrid();
    // Lists the block sets the new game is built from, selecting the default set when none is;
    // false when the program ended for want of a set.
    bool listGameBlockSets();
    // The pre-filled rows, the magic blocks' timers and the insect's start, as the setup says.
    void prepareBoard(const blocksets::SetupScheme& setup);
    // The board, the figures and the panels shown anew, and the game waiting for Space.
    void showGameWaitingForSpace();
    // The game kept at the last exit, shown paused with its board, figures, score and panels;
    // false when there is none to resume.
    bool resumeKeptGame();
    // True when no kept game waits to be taken up, or the player agreed to discard it.
    bool keptGameMayGo();
    // When the window has closed: a game under way is kept for the next start, as the Keep game
    // at exit option asks; otherwise an older kept game goes.
    void keepGameAtExit();
    void createSoundDevices();
    void loadSounds();
    // Opens the music player on MediaMIDIFileName, creating it when there is none; a file that
    // does not open leaves no player, and the Music item unticked and disabled.
    bool openMusic();
    // Closes the music player and opens it again on this file (the Preferences dialog's OK);
    // false when the file does not open. It writes nothing to the store.
    bool reopenMusic(const std::string& file);
    void releaseSoundDevices();
    void layOutControls();
    void setUpMenuAndTimers();
    // Puts the window where the settings say, when that place is on a screen, else centred.
    void placeFromSettings();
    engine::BoardPaintInput boardPaintInput() const;

    const ProgramServices& services_;
    tk::EventLoop& loop_;
    engine::GameState game_;
    std::vector<blocksets::BlockSetEntry> blockSets_;
    bool toldOfSettingsFile_ = false;
};

}  // namespace app
