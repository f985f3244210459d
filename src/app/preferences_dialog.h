#pragma once
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/form.h"

namespace app {

// Music file, drop speed, insect picture scaling and the oxygen re-check. The main window fills
// the controls, runs the dialog and applies what it holds on OK (TForm1::Preferences1Click);
// the dialog itself only lets the player browse for another music file.
class TForm5 : public tk::Form {
public:
    explicit TForm5(tk::EventLoop& loop);

    // Asks for another MIDI file; a chosen file only changes the text of EditMIDI.
    void BrowseMIDIClick();

    tk::GroupBox GroupBox1{this, "GroupBox1"};
    tk::Label Label3{&GroupBox1, "Label3"};
    tk::Label Label1{&GroupBox1, "Label1"};
    tk::Edit EditMIDI{&GroupBox1, "EditMIDI"};
    tk::Button BrowseMIDI{&GroupBox1, "BrowseMIDI"};
    tk::GroupBox GroupBox2{this, "GroupBox2"};
    tk::Label Label5{&GroupBox2, "Label5"};
    tk::TrackBar TrackBar1{&GroupBox2, "TrackBar1"};
    tk::Label Label7{&GroupBox2, "Label7"};
    tk::Label Label8{&GroupBox2, "Label8"};
    // Both boxes are worded as negations: a ticked box turns its feature off.
    tk::CheckBox CheckBox1{&GroupBox2, "CheckBox1"};
    tk::CheckBox CheckBox2{&GroupBox2, "CheckBox2"};
    tk::Button Button9{this, "Button9"};
    tk::Button Button10{this, "Button10"};

private:
    tk::EventLoop& loop_;
};

}  // namespace app
