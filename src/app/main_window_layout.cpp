// The main window's controls: positions, sizes, fonts and captions, as the window is designed.
#include "app/artwork/artwork.h"
#include "app/main_window.h"

namespace app {

namespace {

tk::Font arial(int height, bool bold = false, bool italic = false) {
    return tk::Font{"Arial", height, bold, italic, tk::clWindowText};
}

void place(tk::Control& c, int left, int top, int width, int height) {
    c.setBounds(left, top, width, height);
}

void label(tk::Label& l, const char* caption, int left, int top, int width, int height,
           tk::Alignment alignment = tk::Alignment::Left) {
    l.setCaption(caption);
    l.setAlignment(alignment);
    place(l, left, top, width, height);
}

void sidePanel(tk::Panel& p, int left, int top, int height) {
    p.bevelOuter = tk::BevelStyle::Lowered;
    place(p, left, top, 86, height);
}

}  // namespace

void TForm1::layOutControls() {
    setCaption("Brixel");
    setSize(292, 357);
    borderStyle = tk::BorderStyle::Single;
    minimizeButton = true;
    setHelpContext(45);

    GamePanel.bevelOuter = tk::BevelStyle::None;
    place(GamePanel, 0, 0, 199, 357);
    place(GameGrid, 4, 3, 190, 350);
    GameGrid.setCellSize(16, 16);
    GameGrid.setGridSize(10, 20);
    GameGrid.setTabStop(true);

    Panel2.bevelOuter = tk::BevelStyle::Lowered;
    place(Panel2, 21, 92, 157, 117);
    Panel2.setVisible(false);
    Panel4.bevelOuter = tk::BevelStyle::None;
    Panel4.setColor(tk::clWhite);
    place(Panel4, 12, 16, 133, 85);
    LabelPress.setFont(arial(16, true, true));
    label(LabelPress, "Press", 0, 0, 133, 19, tk::Alignment::Center);
    // The four pictures overlap, centred in the 131 x 46 area between the two captions.
    tk::LazyPicture (*const drawings[])() = {artwork::spacePicture, artwork::fullPicture,
                                             artwork::airPicture, artwork::diePicture};
    tk::Image* images[] = {&ImageSpace, &ImageFull, &ImageAir, &ImageDie};
    for (int i = 0; i < 4; ++i) {
        const tk::LazyPicture picture = drawings[i]();
        images[i]->setPicture(picture);
        place(*images[i], 1 + (131 - picture.width()) / 2, 19 + (46 - picture.height()) / 2,
              picture.width(), picture.height());
        images[i]->setVisible(i == 0);
    }
    LabelTo.setFont(arial(15, true, true));
    label(LabelTo, "to start game", 0, 65, 133, 20, tk::Alignment::Center);

    Panel1.bevelOuter = tk::BevelStyle::None;
    place(Panel1, 199, 0, 93, 357);

    sidePanel(PanelSc, 3, 3, 38);
    Label1.setFont(arial(11, true));
    label(Label1, "Score:", 2, 3, 82, 14, tk::Alignment::Center);
    LabelSco.setFont(arial(16, true));
    label(LabelSco, "0", 2, 17, 82, 19, tk::Alignment::Center);

    sidePanel(PanelBest, 3, 43, 38);
    LabelBT.setFont(arial(11));
    label(LabelBT, "Best result:", 2, 3, 82, 14, tk::Alignment::Center);
    LabelBest.setFont(arial(13));
    label(LabelBest, "0", 2, 18, 82, 17, tk::Alignment::Center);

    sidePanel(PanelNext, 3, 83, 103);
    label(Label5, "Next:", 4, 3, 60, 14);
    place(DrawGrid2, 2, 19, 82, 82);
    DrawGrid2.frame = tk::DrawGrid::Frame::Flat;
    DrawGrid2.setCellSize(15, 15);
    DrawGrid2.setGridSize(5, 5);
    DrawGrid2.setColor(tk::clSilver);
    DrawGrid2.lineColor = tk::clSilver;
    DrawGrid2.setEnabled(false);

    sidePanel(PanelUse, 3, 83, 103);
    PanelUse.setVisible(false);
    const char* keyHelp[] = {"USE:", "Arrows to move", "Spacebar to drop", "F2 to restart game",
                             "F3 to pause game", "F4 to show next", "F9 for top scores",
                             "F10 for game setup"};
    for (int i = 0; i < 8; ++i) {
        KeyHelpLines[i].setFont(arial(9));
        label(KeyHelpLines[i], keyHelp[i], 5, 4 + 12 * i, 78, 12);
    }

    sidePanel(PanelInfo, 3, 189, 68);
    Label3.setFontStyle(true);
    label(Label3, "Current position:", 2, 3, 82, 14);
    tk::Label* ranks[] = {&LabelScN1, &LabelScN2, &LabelScN3};
    tk::Label* names[] = {&LabelScP1, &LabelScP2, &LabelScP3};
    tk::Label* scores[] = {&LabelSc1, &LabelSc2, &LabelSc3};
    const char* rankCaptions[] = {"9.", "10.", "11."};
    for (int i = 0; i < 3; ++i) {
        const int top = 20 + 15 * i;
        // The ranks are right-aligned: the room on their left is what keeps "10." and "11." off
        // the panel's border.
        label(*ranks[i], rankCaptions[i], 4, top, 16, 14, tk::Alignment::Right);
        label(*names[i], "", 22, top, 41, 14);
        label(*scores[i], "0", 63, top, 21, 14, tk::Alignment::Right);
    }

    sidePanel(PanelWarn, 3, 189, 68);
    PanelWarn.setVisible(false);
    Label6.setFont(tk::Font{"MS Sans Serif", 12, true, false, tk::clMaroon});
    label(Label6, "WARNING!", 2, 2, 82, 15, tk::Alignment::Center);
    label(Label7, "Low oxygene!", 2, 16, 82, 13, tk::Alignment::Center);
    LabelTime.setFont(tk::Font{"MS Sans Serif", 12, true, false, tk::clWindowText});
    label(LabelTime, "0", 2, 29, 82, 15, tk::Alignment::Center);
    Label9.setFont(tk::Font{"MS Sans Serif", 9, false, false, tk::clWindowText});
    Label9.wordWrap = true;
    label(Label9, "seconds left to free up insect", 4, 43, 78, 23, tk::Alignment::Center);

    sidePanel(Panel3, 4, 260, 93);
    ImageTM.setPicture(artwork::logo());
    place(ImageTM, 2, 2, artwork::LogoWidth, artwork::LogoHeight);

    ImageList1 = artwork::insectPictures();
}

}  // namespace app
