#pragma once
#include "toolkit/form.h"

namespace app {

// Music file, drop speed, insect picture scaling and the oxygen re-check.
class TForm5 : public tk::Form {
public:
    TForm5() : tk::Form("Form5") {
        setCaption("Preferences");
        borderStyle = tk::BorderStyle::Dialog;
        setBounds(200, 107, 355, 205);
        setHelpContext(45);
    }
};

}  // namespace app
