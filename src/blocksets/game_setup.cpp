// Options > Game setup...: the dialog filled from the running game and the current setup; its
// OK writes the current setup and starts a new game with it.
#include "app/main_window.h"
#include "blocksets/game_setup_dialog.h"

namespace app {

void TForm1::Gamesetup1Click() {
    blocksets::TForm2& dialog = *GameSetup;
    dialog.TrackChanges = false;
    const blocksets::BlockSetListing listing = blocksets::FillBlockSetList(
        services_.programFolder,
        [this](const std::string& name) { return blocksets::readSetFlag(*Store, "", name); });
    if (listing.damagedFile) return endProgram(blocksets::blockSetErrorMessage(*listing.damagedFile));
    dialog.setBlockSetList(listing.entries);
    dialog.prepare(BoardWidth, BoardHeight, FFrom, FTo, FWith, InsectOn, Store->ReadInteger("", "DisBlock", -1),
                   Store->ReadInteger("", "AppBlock", -1));
    if (loop_.showModal(dialog) != tk::ModalResult::Ok) return;
    blocksets::WriteCurrentSetup(*Store, dialog.values(), dialog.selectedScheme());
    Restart1Click();
}

}  // namespace app
