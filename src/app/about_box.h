#pragma once
#include "toolkit/form.h"

namespace app {

class TForm6 : public tk::Form {
public:
    TForm6() : tk::Form("Form6") {
        setCaption("About Brixel");
        borderStyle = tk::BorderStyle::Dialog;
        position = tk::FormPosition::ScreenCenter;
        setSize(242, 338);
        setHelpContext(70);
    }
};

}  // namespace app
