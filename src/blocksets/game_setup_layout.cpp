// The Game Setup dialog's controls: where they sit, what they say, and which handler each event runs.
#include <initializer_list>

#include "blocksets/game_setup_dialog.h"

namespace blocksets {

namespace {

// An entry's position is the code that gets stored: values() saves itemIndex() and
// showMagicBlocks() sets it again, so reordering or inserting entries would change what saved
// schemes mean.
const std::vector<std::string> frequencies{"Very often", "Often", "Not often", "Seldom", "Very Seldom"};

void place(tk::Label& label, const char* caption, int left, int top, int width, int height = 15) {
    label.setCaption(caption);
    label.setBounds(left, top, width, height);
}

// An edit box with its arrows beside it, and the range the arrows allow.
void placeNumber(tk::Edit& edit, tk::UpDown& upDown, int left, int top, int min, int max, int position) {
    edit.setBounds(left, top, 34, 22);
    upDown.setBounds(left + 34, top, 17, 22);
    upDown.setRange(min, max);
    upDown.setPosition(position);
}

}  // namespace

TForm2::TForm2(GameSetupServices services, TForm3& saveDialog)
    : tk::Form("Form2"), services_(std::move(services)), saveDialog_(saveDialog) {
    // The controls get their first values while no handler is attached, so setting them neither
    // drops a picked scheme nor draws a fill example. connectHandlers() must therefore come
    // second.
    layOut();
    connectHandlers();
}

void TForm2::layOut() {
    setUpDialog("Game Setup", 283, 335, 45);

    GroupBox8.setCaption("Scheme");
    GroupBox8.setBounds(4, 0, 275, 47);
    ComboBox1.setBounds(8, 20, 131, 23);
    Button1.setCaption("Sa&ve as...");
    Button1.setBounds(143, 19, 64, 25);
    Button2.setCaption("&Delete");
    Button2.setBounds(211, 19, 56, 25);
    Button2.setEnabled(false);

    PageControl1.setBounds(4, 50, 275, 253);
    TabSheet1.setCaption("General options");
    TabSheet2.setCaption("Block set");
    TabSheet3.setCaption("Fill options");

    GroupBox1.setCaption("Board Dimensions");
    GroupBox1.setBounds(4, 1, 264, 66);
    place(Label1, "Sets the dimensions of game board.", 8, 19, 248);
    place(Label2, "&Width", 8, 42, 40);
    Label2.focusControl = &EditW;
    placeNumber(EditW, UpDownW, 50, 38, engine::MinBoardWidth, engine::MaxBoardWidth, 10);
    place(Label3, "&Height", 136, 42, 44);
    Label3.focusControl = &EditH;
    placeNumber(EditH, UpDownH, 182, 38, engine::MinBoardHeight, engine::MaxBoardHeight, 20);

    GroupBox2.setCaption("Magic blocks");
    GroupBox2.setBounds(4, 70, 264, 88);
    place(Label11, "Some blocks can appear or disappear during game.", 8, 19, 248);
    CheckBox2.setCaption("Enable &appearing blocks");
    CheckBox2.setBounds(8, 37, 160, 20);
    CheckBox3.setCaption("Enable &disappearing blocks");
    CheckBox3.setBounds(8, 61, 160, 20);
    for (tk::ComboBox* box : {&ComboBox2, &ComboBox3}) {
        box->setItems(frequencies);
        // The choice is preset although the box is disabled: ticking its check box only enables
        // it, and values() then reads this index.
        box->setItemIndex(NotOften);
        box->setEnabled(false);
    }
    ComboBox2.setBounds(172, 36, 84, 22);
    ComboBox3.setBounds(172, 60, 84, 22);

    GroupBox3.setCaption("Insect");
    GroupBox3.setBounds(4, 161, 264, 60);
    place(Label12, "Insect is moving in board and hinder your game.", 8, 19, 248);
    CheckBox4.setCaption("Enable &insect");
    CheckBox4.setBounds(8, 37, 160, 18);

    GroupBox5.setCaption("Available &block sets (check one or more)");
    GroupBox5.setBounds(4, 1, 264, 118);
    CheckListBox1.setBounds(8, 19, 248, 93);
    GroupBox6.setCaption("Selected block set &preview");
    GroupBox6.setBounds(4, 122, 264, 100);
    DrawGrid1.setCellSize(10, 10);
    DrawGrid1.setGridSize(1, 5);
    DrawGrid1.setColor(tk::clSilver);
    DrawGrid1.horizontalScrollBar = true;
    // Five rows of 10-pixel cells, each with a 1-pixel line, take 55 of these 76 pixels. Crosswise
    // a block takes 6 * 11 = 66, so the 248 pixels show fewer than four blocks and larger sets
    // have to be scrolled.
    DrawGrid1.setBounds(8, 19, 248, 5 * 11 + 4 + 17);

    GroupBox4.setCaption("Options");
    GroupBox4.setBounds(4, 1, 131, 221);
    CheckBox1.setBounds(8, 20, 18, 18);
    Label6.setCaption("&Fill board with blocks before starting game");
    Label6.wordWrap = true;
    Label6.setBounds(28, 21, 97, 44);
    Label6.focusControl = &CheckBox1;
    place(Label7, "&starting from row #", 8, 72, 117);
    Label7.focusControl = &Edit1;
    // The ranges of these three numbers are for the largest board; boundFillNumbers() narrows them
    // to the chosen one. A board of 10 by 20 allows a start of 0 to 14, an end from one above the
    // start to 15, and 1 to 9 blocks, which leaves a gap in each row.
    placeNumber(Edit1, UpDown1, 8, 88, 0, engine::MaxBoardHeight - 6, 0);
    place(Label8, "and &ending at row #", 8, 120, 117);
    Label8.focusControl = &Edit2;
    placeNumber(Edit2, UpDown2, 8, 136, 1, engine::MaxBoardHeight - 5, 1);
    place(Label9, "Fill every row &with", 8, 168, 117);
    Label9.focusControl = &Edit3;
    placeNumber(Edit3, UpDown3, 8, 184, 1, engine::MaxBoardWidth - 1, 1);
    place(Label10, "blocks", 64, 188, 50);
    // The same six controls that CheckBox1Click() switches; a control added to one list belongs in
    // the other too.
    for (tk::Control* c : std::initializer_list<tk::Control*>{&Edit1, &UpDown1, &Edit2, &UpDown2, &Edit3, &UpDown3})
        c->setEnabled(false);
    GroupBox7.setCaption("Preview");
    GroupBox7.setBounds(139, 1, 129, 221);
    DrawGrid2.setColor(tk::clWhite);
    // Has to follow the placing of UpDownW and UpDownH, whose positions it divides by. For 10 by
    // 20 the cell is min(103 / 10, 175 / 20) = 8 pixels, so the grid is 93 by 183.
    layOutFillPreview(UpDownW.position(), UpDownH.position());

    Button3.setCaption("OK");
    Button3.isDefault = true;
    // The modal result alone ends the dialog, since neither this button nor Button4 gets a click
    // handler.
    Button3.modalResult = tk::ModalResult::Ok;
    Button3.setBounds(124, 307, 75, 24);
    Button4.setCaption("Cancel");
    Button4.isCancel = true;
    Button4.modalResult = tk::ModalResult::Cancel;
    Button4.setBounds(204, 307, 75, 24);
}

void TForm2::connectHandlers() {
    onShow = [this] { FormShow(); };
    EditW.onChange = EditH.onChange = [this] { EditWChange(); };
    ComboBox2.onChange = ComboBox3.onChange = [this] { EditWChange(); };
    CheckBox4.onClick = [this] { EditWChange(); };
    UpDownW.onClick = UpDownH.onClick = [this] { UpDownHClick(); };
    CheckBox2.onClick = [this] { CheckBox2Click(); };
    CheckBox3.onClick = [this] { CheckBox3Click(); };
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    // These two work as a pair: Changing turns TrackChanges off and Change turns it on again, so
    // bounding the fill numbers on the way in does not drop the picked scheme.
    PageControl1.onChanging = [this] { return PageControl1Changing(); };
    PageControl1.onChange = [this] { PageControl1Change(); };
    // Highlighting a set only redraws its preview; ticking one writes the ticks back to
    // BlockSetList and updates the OK button.
    CheckListBox1.onClick = [this] { CheckListBox1Click(); };
    CheckListBox1.onClickCheck = [this] { CheckListBox1ClickCheck(); };
    CheckBox1.onClick = [this] { CheckBox1Click(); };
    // The check box's caption is this label, so a click on it ticks or unticks as a caption would.
    Label6.onClick = [this] { CheckBox1.toggle(); };
    // Unlike Label6, these can only tick the box, never untick it.
    for (tk::Label* label : {&Label7, &Label8, &Label9, &Label10}) label->onClick = [this] { GroupBox4Click(); };
    // An arrow click changes its edit's text as well: the click alone draws the new example.
    Edit1.onChange = [this] {
        if (!UpDown1.stepping()) UpDown1Click();
    };
    // The start row needs its own handler because raising it lifts the lowest end row allowed; the
    // end row and the block count limit nothing else and go straight to UpDown3Click().
    UpDown1.onClick = [this] { UpDown1Click(); };
    Edit2.onChange = [this] {
        if (!UpDown2.stepping()) UpDown3Click();
    };
    Edit3.onChange = [this] {
        if (!UpDown3.stepping()) UpDown3Click();
    };
    UpDown2.onClick = UpDown3.onClick = [this] { UpDown3Click(); };
    DrawGrid1.onDrawCell = [this](tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
        DrawGrid1DrawCell(canvas, col, row, rect);
    };
    DrawGrid2.onDrawCell = [this](tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
        DrawGrid2DrawCell(canvas, col, row, rect);
    };
}

}  // namespace blocksets
