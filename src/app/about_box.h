#pragma once
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace app {

// The About box: the game's logo and version, the maker's pictures and its contact lines.
class TForm6 : public tk::Form {
public:
    // Creating the box runs FormCreate, which takes the main window's logo.
    explicit TForm6(const tk::LazyPicture& logo);

    void FormCreate(const tk::LazyPicture& logo);
    void FormShow();

    tk::Panel Panel3{this, "Panel3"};
    tk::Image Image1{&Panel3, "Image1"};
    tk::Label Label3{this, "Label3"};
    tk::Label Label6{this, "Label6"};
    tk::Panel Panel1{this, "Panel1"};
    tk::Image Image2{&Panel1, "Image2"};
    tk::Label Label4{this, "Label4"};
    tk::Image Image3{this, "Image3"};
    tk::Label Label5{this, "Label5"};
    tk::Label Label7{this, "Label7"};
    tk::Bevel Bevel1{this, "Bevel1"};
    tk::Label Label1{this, "Label1"};
    tk::Label Label2{this, "Label2"};
    tk::Memo Memo1{this, "Memo1"};
    tk::Button Button1{this, "Button1"};
};

}  // namespace app
