// Options > Game setup...: the dialog filled from the running game and the current setup; its
// OK writes the current setup and starts a new game with it, once a kept game waiting may go.
#include "app/main_window.h"
#include "blocksets/game_setup_dialog.h"

namespace app {

void TForm1::Gamesetup1Click() {
    blocksets::TForm2& dialog = *GameSetup;
    // Only one Game Setup at a time: a set-up run while it is open may ask for it again.
    if (dialog.modal() || loop_.terminated()) return;
    dialog.TrackChanges = false;
    dialog.showBoardSize(game_.BoardWidth, game_.BoardHeight);
    const blocksets::BlockSetListing listing = listBlockSets();
    dialog.BlockSetList = listing.entries;
    if (listing.damagedFile) return endProgram(blocksets::blockSetErrorMessage(*listing.damagedFile));
    dialog.showBlockSetList();
    // The running game's fill, as its set-up brought it within the board.
    dialog.showFillRows(game_.FFrom, game_.FTo, game_.FWith);
    dialog.showMagicBlocks(Store->ReadInteger("", "DisBlock", -1), Store->ReadInteger("", "AppBlock", -1));
    dialog.CheckBox4.setChecked(game_.InsectOn);
    // "OK" follows the ticks shown now, whatever the last closing left.
    dialog.updateOkButton();

    if (loop_.showModal(dialog) != tk::ModalResult::Ok) return;
    // A kept game the player chooses to keep leaves the setup as it was, too.
    if (!keptGameMayGo()) return;
    blocksets::WriteCurrentSetup(*Store, dialog.values(), dialog.selectedScheme());
    startNewGame();
}

}  // namespace app
