#pragma once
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
};

}  // namespace blocksets
