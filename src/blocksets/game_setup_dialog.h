#pragma once
#include <vector>

#include "blocksets/block_set_list.h"
#include "toolkit/form.h"

namespace blocksets {

// The Game Setup dialog: board size, magic blocks, insect, block sets, pre-filled rows, schemes.
class TForm2 : public tk::Form {
public:
    TForm2() : tk::Form("Form2") {
        setCaption("Game Setup");
        borderStyle = tk::BorderStyle::Dialog;
        position = tk::FormPosition::ScreenCenter;
        setSize(283, 335);
        setHelpContext(45);
    }

    // The block sets of the program folder, kept while the dialog is hidden: the new-game set-up
    // builds its block table and the best-results key from the selected ones.
    std::vector<BlockSetEntry> BlockSetList;
};

}  // namespace blocksets
