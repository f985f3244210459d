#include "app/main_window.h"

#include <algorithm>
#include <cstdio>

#include "app/app_settings.h"
#include "app/tool_window.h"
#include "toolkit/window_placement.h"

namespace app {

TForm1::TForm1(const ProgramServices& services)
    : tk::Form("Form1"),
      SizeMenu1(Options1, *this, services),
      Timer1(services.loop, 700),
      TimerB(services.loop, 3000),
      TimerA(services.loop, 1000),
      TimerD(services.loop, 1000),
      TimerI(services.loop, 200),
      Random(services.randomSeed),
      services_(services),
      loop_(services.loop) {
    layOutControls();
    setUpMenuAndTimers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setUpMenuAndTimers() {
    for (tk::MenuItem* menu : {&Game1, &Options1, &Help1}) {
        menu->helpContext = 40;
        menu->onClick = [this] { Game1Click(); };
    }
    Figure1.setVisible(false);
    Pause1.setEnabled(false);
    Shownext1.setChecked(true);
    Music1.setChecked(true);
    Sound1.setChecked(true);
    ShowBrixelControls1.setChecked(true);
    KeepGame1.setChecked(true);
    for (tk::MenuItem* option : {&Shownext1, &Music1, &Sound1, &ShowBrixelControls1, &KeepGame1})
        option->checkable = true;

    Exit1.onClick = [this] { Exit1Click(); };
    Restart1.onClick = [this] { Restart1Click(); };
    Pause1.onClick = [this] { Pause1Click(); };
    Bestresults1.onClick = [this] { Bestresults1Click(); };
    Gamesetup1.onClick = [this] { Gamesetup1Click(); };
    Music1.onClick = [this] { Music1Click(); };
    Sound1.onClick = [this] { Sound1Click(); };
    MoveLeft1.onClick = [this] { MoveLeft1Click(); };
    MoveRight1.onClick = [this] { MoveRight1Click(); };
    Rotate1.onClick = [this] { Rotate1Click(); };
    MoveDown1.onClick = [this] { MoveDown1Click(); };
    Drop1.onClick = [this] { Drop1Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    TimerB.onTimer = [this] { TimerBTimer(); };
    TimerI.onTimer = [this] { TimerITimer(); };
    TimerA.onTimer = [this] { TimerATimer(); };
    TimerD.onTimer = [this] { TimerDTimer(); };
    Shownext1.onClick = [this] { Shownext1Click(); };
    ShowBrixelControls1.onClick = [this] { ShowBrixelControls1Click(); };
    KeepGame1.onClick = [this] { KeepGame1Click(); };
    Preferences1.onClick = [this] { Preferences1Click(); };
    About1.onClick = [this] { About1Click(); };
    Contents1.onClick = [this] { Contents1Click(); };

    GameGrid.onDrawCell = [this](tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
        GameGridDrawCell(canvas, col, row, rect);
    };
    DrawGrid2.onDrawCell = [this](tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
        DrawGrid2DrawCell(canvas, col, row, rect);
    };
}

void TForm1::FormCreate() {
    const AppSettings defaults;
    services_.application.onDeactivate = [this] { Game1Click(); };
    services_.application.helpFile = (services_.programFolder / "Brixel.hlp").string();
    services_.application.onContextHelp = [this](int context) { showHelpTopic(context); };
    // The random generator was seeded from the clock by whoever made the services.
    Store.emplace(services_.settingsFile, services_.settingsFileWrite);

    Sound1.setChecked(Store->ReadBool("", "Sound", defaults.Sound));
    Music1.setChecked(Store->ReadBool("", "Music", defaults.Music));

    Shownext1.setChecked(!Store->ReadBool("", "Next", defaults.Next));
    Shownext1Click();
    KeepGame1.setChecked(Store->ReadBool("", "KeepGame", defaults.KeepGame));

    SizeMenu1.restore(Store->ReadInteger("", "Zoom", defaults.Zoom));
    placeFromSettings();

    MediaMIDIFileName =
        Store->ReadString("", "MIDI", (services_.programFolder / "Music.mid").string());

    LastPlayerName = "Anonymous";
}

void TForm1::placeFromSettings() {
    // Centred by the whole window, frame and menu bar included, on the primary screen's free
    // area. A stored place counts only when the title bar can be reached there; where the window
    // system places windows itself, nothing stored is applied.
    const tk::ScreenInfo& screen = services_.screen;
    const tk::FrameSize frame = tk::frameSizeOf(*this, screen, services_.application.zoom());
    tk::WindowPosition position = tk::centredIn(screen.primaryArea(), frame);
    if (!screen.windowSystemPlacesWindows) {
        const tk::WindowPosition stored{Store->ReadInteger("", "Left", position.left),
                                        Store->ReadInteger("", "Top", position.top)};
        if (tk::titleBarOnOneScreen(screen, stored, frame)) position = stored;
    }
    setBounds(position.left, position.top, width(), height());
}

bool TForm1::FormShow() {
    ShowBrixelControls1.setChecked(Store->ReadBool("", "TWVis", AppSettings{}.TWVis));
    if (ToolWindow) ToolWindow->placeBeside(*this, *Store, services_.screen, services_.application.zoom());

    // The empty board and preview are shown while the player answers the question below.
    GameGrid.repaint();
    DrawGrid2.repaint();
    // The depth comes from the display itself; an unknown depth counts as too low.
    const int depth = services_.screen.depth > 0 ? services_.screen.depth : 8;
    if (depth < 16) {
        const std::string question =
            "Your display preferences are set to less than 16 bit color.\r"
            "Brixel requires at least 16 bit color (64K colors).\r"
            "Do you really want to start Brixel?";
        // Also told on standard error: on a display of so few colours the window system may
        // not be able to show any window of the game, this question's included.
        std::string line = question;
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::fprintf(stderr, "Brixel: %s\n", line.c_str());
        const tk::ModalResult answer = loop_.messageBox(
            {question, "Brixel", tk::MessageIcon::Warning, tk::MessageButtons::YesNo});
        if (answer != tk::ModalResult::Yes) {
            loop_.terminate();
            return false;
        }
    }
    tellUnreadableSettings();
    if (loop_.terminated()) return false;
    if (!resumeKeptGame()) startNewGame();
    return !loop_.terminated();
}

void TForm1::FormClose() {
    if (!ToolWindow) return;
    SettingsStore::Batch batch(*Store);
    Store->WriteBool("", "TWVis", ToolWindow->visible());
    // Visibility is written before this return, so it is remembered even where positions are not.
    if (services_.screen.windowSystemPlacesWindows) return;
    Store->WriteInteger("", "TWLeft", ToolWindow->left());
    Store->WriteInteger("", "TWTop", ToolWindow->top());
}

void TForm1::FormDestroy() {
    if (!Store) return;
    {
        SettingsStore::Batch batch(*Store);
        // Greyed out, sound or music could not play this time (no audio device, a missing or
        // broken file): that says nothing of the next run, so the player's choice stays stored.
        if (Sound1.enabled()) Store->WriteBool("", "Sound", Sound1.checked());
        if (Music1.enabled()) Store->WriteBool("", "Music", Music1.checked());
        Store->WriteBool("", "Next", Shownext1.checked());
        Store->WriteInteger("", "Zoom", SizeMenu1.chosen());
        Store->WriteBool("", "KeepGame", KeepGame1.checked());
        // Where the window system placed the window, its position means nothing to us.
        if (!services_.screen.windowSystemPlacesWindows) {
            Store->WriteInteger("", "Top", top());
            Store->WriteInteger("", "Left", left());
        }
    }
    keepGameAtExit();
    FreeGameObjects();
    releaseSoundDevices();
    Store.reset();
}

void TForm1::Exit1Click() { close(); }

bool TForm1::gameChangedSince(unsigned gameNumber) const {
    return game_.GameNumber != gameNumber || loop_.terminated();
}

void TForm1::Game1Click() {
    if (game_.running()) PauseGame();
}

void TForm1::Shownext1Click() {
    Shownext1.setChecked(!Shownext1.checked());
    PanelNext.setVisible(Shownext1.checked());
    PanelUse.setVisible(!Shownext1.checked());
}

void TForm1::ShowBrixelControls1Click() {
    ShowBrixelControls1.setChecked(!ShowBrixelControls1.checked());
    // Without a tool window only the tick changes.
    if (ToolWindow) ToolWindow->setVisible(ShowBrixelControls1.checked());
}

void TForm1::FreeGameObjects() { game_.FreeGameObjects(); }

engine::BoardPaintInput TForm1::boardPaintInput() const {
    const engine::GameState& g = game_;
    return engine::BoardPaintInput{
        g.Prepared, g.BoardWidth, g.BoardHeight, g.Board, g.CurrentFigure ? &*g.CurrentFigure : nullptr,
        g.FigureX, g.FigureY, engine::InsectView{g.InsectOn, g.InsectX, g.InsectY, g.InsectHeading, g.ClimbCounter},
        Resample, &ImageList1};
}

void TForm1::GameGridDrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
    engine::paintBoardCell(canvas, boardPaintInput(), col, row, rect);
}

void TForm1::DrawGrid2DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
    // The preview shows the next figure centred in its box.
    const std::optional<engine::TFigure>& next = game_.NextFigure;
    engine::paintPreviewCell(canvas, game_.Prepared, next ? next->CenteredCopy() : engine::CellMatrix{},
                             next ? next->Color : tk::clBlack, col, row, rect);
}

void TForm1::RepaintFigureMove(int dx, int dy) {
    if (!game_.CurrentFigure) return;
    for (const auto& [i, j] : engine::cellsToRepaintAfterMove(game_.CurrentFigure->Cells, dx, dy))
        GameGrid.paintCell(game_.FigureX + i, game_.FigureY + j);
}

}  // namespace app
