#pragma once
#include "toolkit/form.h"

namespace results {

// The table of the ten best results of the current setup.
class TForm4 : public tk::Form {
public:
    TForm4() : tk::Form("Form4") {
        setCaption("Best Results");
        borderStyle = tk::BorderStyle::Dialog;
        position = tk::FormPosition::ScreenCenter;
        setSize(250, 330);
        setHelpContext(30);
    }
};

}  // namespace results
