// The About box and the main window's handler that shows it.
#include "app/about_box.h"

#include "app/artwork/artwork.h"
#include "app/build_config.h"
#include "app/main_window.h"

namespace app {

namespace {

tk::Font arial9() { return tk::Font{"Arial", 9, false, false, tk::clWindowText}; }

void text(tk::Label& l, const char* caption, int left, int top, int width, int height,
          tk::Alignment alignment = tk::Alignment::Left, bool wordWrap = false) {
    l.setCaption(caption);
    l.setAlignment(alignment);
    l.wordWrap = wordWrap;
    l.setBounds(left, top, width, height);
}

// A picture of 82 x 89 in a frame with a lowered inner edge.
void framedPicture(tk::Panel& panel, tk::Image& image, int left) {
    panel.bevelOuter = tk::BevelStyle::None;
    panel.bevelInner = tk::BevelStyle::Lowered;
    panel.setBounds(left, 1, 86, 93);
    image.setBounds(2, 2, 82, 89);
}

}  // namespace

TForm6::TForm6(const tk::LazyPicture& logo) : tk::Form("Form6") {
    setUpDialog("About Brixel", 242, 338, 70);

    framedPicture(Panel3, Image1, 0);
    Label3.setFont(arial9());
    text(Label3, ("Ver." + std::string(Version) + " 7.07.98").c_str(), 7, 94, 78, 12);
    Label6.setFont(arial9());
    text(Label6, "Press F1 for details", 156, 94, 84, 12);

    framedPicture(Panel1, Image2, 155);
    Image2.setPicture(artwork::promoPicture());
    text(Label4, "Puzzles to build, games to share: try the whole Mentavio range.", 88, 4, 65, 85,
         tk::Alignment::Center, true);

    Image3.setPicture(artwork::familyStrip());
    Image3.setBounds(0, 107, 241, 42);
    Label5.setFont(arial9());
    text(Label5, "Brixel is a game of the", 4, 114, 65, 29, tk::Alignment::Center, true);
    Label7.setFont(arial9());
    text(Label7, "family of puzzles", 180, 114, 53, 29, tk::Alignment::Center, true);

    Bevel1.shape = tk::BevelShape::BottomLine;
    Bevel1.setBounds(10, 144, 221, 9);
    Label1.setFont(arial9());
    text(Label1, "Korvane Software makes small, friendly games for the home desktop.", 18, 160, 197, 26,
         tk::Alignment::Center, true);
    Label2.setFont(arial9());
    text(Label2, "We also write puzzles and learning programs to order. Tell us what you would like to play.",
         10, 188, 221, 35, tk::Alignment::Center, true);

    // The contact lines are placeholders of a maker that exists only in this game.
    Memo1.lines = {"Korvane Software",     "12 Example Lane, Exampleton", "Phone: 555-0100",
                   "Fax: 555-0101",        "brixel@example.com",          "www.example.com"};
    Memo1.readOnly = true;
    Memo1.wantReturns = false;
    Memo1.setAlignment(tk::Alignment::Center);
    Memo1.setColor(tk::clBtnFace);
    Memo1.setFont(tk::Font{"Arial", 10, false, false, tk::clWindowText});
    Memo1.setHelpContext(60);
    Memo1.setBounds(10, 228, 221, 78);

    Button1.setCaption("OK");
    Button1.setBounds(156, 310, 75, 25);
    Button1.isDefault = true;
    // Esc closes the box too: it holds nothing to cancel.
    Button1.isCancel = true;
    Button1.modalResult = tk::ModalResult::Ok;

    onShow = [this] { FormShow(); };
    FormCreate(logo);
}

void TForm6::FormCreate(const tk::LazyPicture& logo) { Image1.setPicture(logo); }

// Every showing starts on the OK button, so F1 tells about the box, not about the contact lines.
void TForm6::FormShow() { setActiveControl(&Button1); }

void TForm1::About1Click() {
    if (AboutBox) loop_.showModal(*AboutBox);
}

}  // namespace app
