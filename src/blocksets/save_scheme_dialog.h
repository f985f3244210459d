#pragma once
#include "toolkit/form.h"

namespace blocksets {

// Asks for the name under which the Game Setup dialog saves its values as a scheme.
class TForm3 : public tk::Form {
public:
    TForm3() : tk::Form("Form3") {
        setCaption("Save setup scheme");
        borderStyle = tk::BorderStyle::Dialog;
        position = tk::FormPosition::ScreenCenter;
        setSize(255, 87);
        setHelpContext(45);
    }
};

}  // namespace blocksets
