#pragma once
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/form.h"

namespace blocksets {

// Asks for the name under which the Game Setup dialog saves its values as a scheme.
class TForm3 : public tk::Form {
public:
    // The loop shows the message that refuses a blank name.
    explicit TForm3(tk::EventLoop& loop);

    // "OK": closes the dialog with the name typed, or tells the player that a name that is
    // empty or only blanks is no name and keeps the dialog open.
    void Button1Click();

    tk::Label Label1{this, "Label1"};
    tk::ComboBox ComboBox1{this, "ComboBox1"};
    tk::Button Button1{this, "Button1"};
    tk::Button Button2{this, "Button2"};

private:
    tk::EventLoop& loop_;
};

}  // namespace blocksets
