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

    void FormCreate();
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
    // Makes the next figure current and places it at the top; it may end the game. The set-up
    // places its first two figures without the crush test: a game cannot end before it began.
    enum class CrushTest { Run, Skip };
    void SpawnFigure(CrushTest crushTest = CrushTest::Run);
    bool FigureCollides(int x, int y) const;
    bool FigureCovers(int col, int row) const;
    // Ends the game when the falling figure covers the insect; reports whether it did.
    bool CheckInsectCrushed();

    // Rows and score.
    void RemoveFullRows();
    void AddScore(int rows, int bonus);
    void TimerBTimer();

    // The new-game set-up.
    void Restart1Click();
    // The Game Setup dialog: filled from the running game, its OK writes the current setup and
    // starts a new game.
    void Gamesetup1Click();
    // The states of a game.
    void StartOrResume();
    void PauseGame();
    void Pause1Click();
    void GameOver();

    // The best results of the current setup.
    // Reads the table stored under setupKey into HighScores, telling the player when it failed
    // its check and was erased.
    void ReadHighScores(const std::string& setupKey);
    // Reads the current setup's table as stored now, where another instance of the game may have
    // put results since it was loaded, and places the running score in it.
    void ShowStoredHighScores();
    void UpdatePosition();
    void ShowPositionPanel();
    void Bestresults1Click();

    // The insect and its air.
    void TimerITimer();
    void CheckOxygen();
    int FloodAir(int x, int y);

    // Magic blocks.
    void TimerATimer();
    void TimerDTimer();

    // Sound and music.
    // Opens the mixer with its waves and the music player, as the settings read at creation
    // ask; once, after the window has shown.
    void openSoundDevices();
    void PlaySound(sound::SoundKind kind);
    void Sound1Click();
    void Music1Click();
    void MediaMIDINotify(sound::MidiNotification what);

    // Preferences, About box and help.
    void Preferences1Click();
    void About1Click();
    void Contents1Click();
    // F1 in a modal window or in an open menu: the topic of that help context.
    void showHelpTopic(int context);

    void Exit1Click();
    void Game1Click();
    void Shownext1Click();
    void ShowBrixelControls1Click();

    void GameGridDrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect);
    void DrawGrid2DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect);
    // Repaints the cells that a move of the falling figure by (dx, dy) touched.
    void RepaintFigureMove(int dx, int dy);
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
    std::unique_ptr<sound::WaveMixer> Mixer;
    std::array<sound::WaveMixer::Handle, sound::SoundKindCount> SoundHandles{};
    std::unique_ptr<sound::MidiPlayer> MediaMIDI;
    std::string MediaMIDIFileName;
    std::string LastPlayerName = "Anonymous";
    bool Prepared = false;
    bool Started = false;
    bool Paused = false;
    bool Dropping = false;
    bool Locking = false;
    bool Resample = true;
    bool DAOxyg = true;
    // Counts every set-up and every game over. A handler that runs the message loop, or calls
    // something that may end the game, notes it first and returns at once when it has changed.
    unsigned GameNumber = 0;
    bool gameChangedSince(unsigned gameNumber) const;

    int Score = 0;
    int LocksSinceClear = 0;
    int DropStartRow = 0;
    std::int16_t DropDelay = 10;
    int BestResult = 0;
    int CurrentPosition = 11;
    results::HighScoreTable HighScores;

    // The current setup as the last set-up read it.
    int CurrSetup = -1;
    int FFrom = 0, FTo = 0, FWith = 1;
    bool AppBlockOn = false;
    bool DisBlockOn = false;

    // True once a fatal error has ended the program.
    bool FatalError = false;

    engine::Board Board{};
    engine::AirMarks AirMarks{};
    int BoardWidth = 10;
    int BoardHeight = 20;
    static constexpr int BlockTableSize = 501;
    std::vector<engine::TFigure> Blocks;  // the block table, at most BlockTableSize entries
    int BlockCount() const { return int(Blocks.size()); }
    std::optional<engine::TFigure> CurrentFigure;
    std::optional<engine::TFigure> NextFigure;
    engine::CellMatrix PreviewCells{};
    int FigureX = 0;
    int FigureY = 0;
    // The insect, as the painters see it.
    bool InsectOn = false;
    int InsectX = 0;
    int InsectY = 0;
    int InsectHeading = 1;  // +1 right, -1 left
    int ClimbCounter = 0;
    int AirCountdown = -1;
    int AirSize = 0;
    int LastAir = 0;
    int AirVisits = 0;  // the running count of FloodAir

    tk::Random Random;
    blocksets::TForm2* GameSetup = nullptr;
    results::TForm4* BestResults = nullptr;
    TToolWindow* ToolWindow = nullptr;
    TForm5* PreferencesDialog = nullptr;
    TForm6* AboutBox = nullptr;

private:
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
    // The steps of a new game's set-up. The game that ran ends: its timers stop and its board
    // and figures go.
    void endRunningGame();
    // The preferences, the current setup's board size and the board grid laid out for it.
    void readGameSettings();
    // Lists the block sets into the Game Setup dialog's list, selecting the default set when
    // none is; false when the program ended for want of a set.
    bool listGameBlockSets();
    // The pre-filled rows, the magic blocks' timers and the insect's start, as the setup says.
    void prepareBoard(const blocksets::SetupScheme& setup);
    // The board, the figures and the panels shown anew, and the game waiting for Space.
    void showGameWaitingForSpace();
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
    bool toldOfSettingsFile_ = false;
};

}  // namespace app
