// The new-game set-up: everything a game is built from is read afresh, the board is laid out and
// filled, the first two figures are drawn and the game waits for Space.
#include "app/app_settings.h"
#include "app/main_window.h"
#include "app/tool_window.h"
#include "blocksets/block_set_folders.h"
#include "blocksets/ini_lines.h"
#include "blocksets/setup_scheme.h"
#include "flow/game_states.h"
#include "flow/new_game_rules.h"
#include "results/high_score_table.h"

namespace app {

void TForm1::endProgram(const std::string& message) {
    loop_.messageBox({message, "Error", tk::MessageIcon::Error, tk::MessageButtons::Ok});
    FatalError = true;
    loop_.terminate();
}

blocksets::BlockSetListing TForm1::listBlockSets() {
    std::error_code ignored;  // a folder that cannot be made simply lists nothing
    if (!services_.playerBlockSetFolder.empty())
        std::filesystem::create_directories(services_.playerBlockSetFolder, ignored);
    return blocksets::FillBlockSetList(
        blocksets::blockSetFolders(services_.programFolder, services_.sharedBlockSetFolders,
                                   services_.playerBlockSetFolder),
        [this](const std::string& name) { return blocksets::readSetFlag(*Store, "", name); });
}

bool TForm1::buildBlockTable(const std::vector<blocksets::BlockSetEntry>& listed) {
    game_.Blocks.clear();
    for (const blocksets::BlockSetEntry& entry : listed) {
        if (!entry.selected) continue;
        for (const engine::BlockShape& shape : blocksets::ReadBlockSet(entry.folder, entry.name)) {
            // A block without cells could never land; the table is full at its capacity.
            if (engine::isEmpty(shape.Cells)) continue;
            if (game_.BlockCount() == engine::GameState::BlockTableSize) return true;
            game_.Blocks.emplace_back(shape);
            game_.Blocks.back().NormalizeShape();
        }
    }
    return !game_.Blocks.empty();
}

void TForm1::Restart1Click() {
    if (loop_.terminated() || !keptGameMayGo()) return;
    startNewGame();
}

void TForm1::startNewGame() {
    if (loop_.terminated()) return;
    endRunningGame();
    readGameSettings();
    if (!listGameBlockSets()) return;
    if (!buildBlockTable(blockSets_)) {
        loop_.messageBox({"No blocks in selected sets!\rTry to check with game setup...", "Error",
                          tk::MessageIcon::Error, tk::MessageButtons::Ok});
        Gamesetup1.click();
        return;
    }
    prepareBoard(blocksets::readCurrentSetup(*Store, blockSets_).values);
    ReadHighScores(results::GetSetupStr(*Store, blockSets_));
    CurrentPosition = 11;
    BestResult = HighScores.entries[0].score;
    LabelBest.setCaption(std::to_string(BestResult));
    SpawnFigure(engine::CrushTest::Skip);
    SpawnFigure(engine::CrushTest::Skip);
    showGameWaitingForSpace();
}

void TForm1::endRunningGame() {
    flow::beginSetUp(game_);
    Pause1.setEnabled(false);
    StopGameTimers();
    if (TimerB.enabled()) TimerBTimer();
    PanelInfo.setVisible(true);
    PanelWarn.setVisible(false);
}

void TForm1::readPlayPreferences() {
    const AppSettings defaults;
    DropDelay = std::int16_t(clampDropSpeed(Store->ReadInteger("", "DropSpeed", defaults.DropSpeed)));
    Resample = Store->ReadBool("", "Resample", defaults.Resample);
}

void TForm1::readGameSettings() {
    readPlayPreferences();
    game_.DAOxyg = Store->ReadBool("", "DAOxyg", AppSettings{}.DAOxyg);
    // The current setup is read once the block sets are listed: their flags belong to it.
    const blocksets::CurrentSetup setup = blocksets::readCurrentSetup(*Store, {});
    game_.CurrSetup = setup.CurrSetup;
    game_.BoardWidth = setup.values.BWidth;
    game_.BoardHeight = setup.values.BHeight;
    layOutBoardGrid();
}

void TForm1::layOutBoardGrid() {
    const flow::BoardLayout layout = flow::boardLayout(game_.BoardWidth, game_.BoardHeight);
    GameGrid.setCellSize(layout.cell, layout.cell);
    GameGrid.setGridSize(game_.BoardWidth, game_.BoardHeight);
    GameGrid.setBounds(layout.left, layout.top, layout.width, layout.height);
}

bool TForm1::listGameBlockSets() {
    const blocksets::BlockSetListing listing = listBlockSets();
    std::vector<blocksets::BlockSetEntry>& listed = blockSets_ = listing.entries;
    if (listing.damagedFile) {
        endProgram(blocksets::blockSetErrorMessage(*listing.damagedFile));
        return false;
    }
    if (listed.empty()) {
        endProgram("No block sets available!\rAt least one block set (.BXS file) have to be in program "
                   "folder.\rTry to reinstall program...");
        return false;
    }
    if (std::none_of(listed.begin(), listed.end(), [](const auto& e) { return e.selected; })) {
        auto fallback = std::find_if(listed.begin(), listed.end(),
                                     [](const auto& e) { return blocksets::equalsIgnoringCase(e.name, "4-block"); });
        if (fallback == listed.end()) {
            endProgram("Default block set (file 4-block.bxs) is not available!\rTry to reinstall program...");
            return false;
        }
        fallback->selected = true;
        Store->WriteBool("", "4-block", true);
    }
    return true;
}

void TForm1::prepareBoard(const blocksets::SetupScheme& setup) {
    flow::prepareBoard(game_, {setup.FFrom, setup.FTo, setup.FWith, setup.Insects}, Random);
    game_.DisBlockOn = setup.DisBlock >= 0;
    if (const int interval = flow::magicBlockInterval(setup.DisBlock)) TimerD.setInterval(interval);
    game_.AppBlockOn = setup.AppBlock >= 0;
    if (const int interval = flow::magicBlockInterval(setup.AppBlock)) TimerA.setInterval(interval);
}

void TForm1::showGameWaitingForSpace() {
    flow::waitForSpace(game_);
    DrawGrid2.repaint();
    GameGrid.repaint();
    showScore(0);
    ShowPositionPanel();
    if (ToolWindow) ToolWindow->setVisible(ShowBrixelControls1.checked());
    Panel2.setVisible(true);
    if (ToolWindow) ToolWindow->showGameRunning(false);
    ImageFull.setVisible(false);
    ImageDie.setVisible(false);
    ImageAir.setVisible(false);
    ImageSpace.setVisible(true);
    LabelPress.setCaption("Press");
    LabelTo.setCaption("to start game");
}

}  // namespace app
