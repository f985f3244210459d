#pragma once
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace blocksets {

// Asks for the name under which the Game Setup dialog saves its values as a scheme.
class TForm3 : public tk::Form {
public:
    TForm3();

    tk::Label Label1{this, "Label1"};
    tk::ComboBox ComboBox1{this, "ComboBox1"};
    tk::Button Button1{this, "Button1"};
    tk::Button Button2{this, "Button2"};
};

}  // namespace blocksets
