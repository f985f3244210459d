// The Game Setup dialog's controls and the handlers of its options and schemes.
#include "blocksets/game_setup_dialog.h"

#include <algorithm>

#include "app/main_window.h"
#include "blocksets/save_scheme_dialog.h"

namespace blocksets {

namespace {

// The position in this list is the code that values() puts into DisBlock and AppBlock, from 0 for
// "Very often" to 4 for "Very Seldom". Reordering the list would change what already saved schemes
// mean.
const std::vector<std::string> frequencies{"Very often", "Often", "Not often", "Seldom", "Very Seldom"};

void label(tk::Label& l, const char* caption, int left, int top, int width, int height = 14) {
    l.setCaption(caption);
    l.setBounds(left, top, width, height);
}

// Places an edit field with its arrows directly to the right: left 50 puts the arrows at 84 and
// ends the pair at 100. The range is set before the position, so the position is judged against
// the new limits and not the old ones.
void number(tk::Edit& edit, tk::UpDown& upDown, int left, int top, int min, int max, int position) {
    edit.setBounds(left, top, 34, 21);
    upDown.setBounds(left + 34, top, 16, 21);
    upDown.setRange(min, max);
    upDown.setPosition(position);
}

}  // namespace

// The controls get their initial values before any handler is attached, so building the dialog
// runs none of the handlers below. The main window and the save dialog are used long after
// construction and must outlive this form.
TForm2::TForm2(app::TForm1& mainWindow, TForm3& saveDialog)
    : tk::Form("Form2"), mainWindow_(mainWindow), saveDialog_(saveDialog) {
    layOut();
    connectHandlers();
}

void TForm2::layOut() {
    setCaption("Game Setup");
    borderStyle = tk::BorderStyle::Dialog;
    position = tk::FormPosition::ScreenCenter;
    setSize(283, 335);
    setHelpContext(45);

    GroupBoxScheme.setCaption("Scheme");
    GroupBoxScheme.setBounds(4, 2, 275, 48);
    ComboBox1.setBounds(8, 18, 134, 22);
    Button1.setCaption("Sa&ve as...");
    Button1.setBounds(146, 17, 62, 24);
    Button2.setCaption("&Delete");
    Button2.setBounds(212, 17, 56, 24);

    PageControl1.setBounds(4, 54, 275, 244);
    TabSheet1.setCaption("General options");
    TabSheet2.setCaption("Block set");
    TabSheet3.setCaption("Fill options");

    GroupBox1.setCaption("Board Dimensions");
    GroupBox1.setBounds(4, 4, 261, 66);
    label(Label1, "Sets the dimensions of game board.", 8, 18, 245);
    label(Label2, "&Width", 8, 42, 40);
    number(EditW, UpDownW, 50, 38, engine::MinBoardWidth, engine::MaxBoardWidth, 10);
    label(Label3, "&Height", 130, 42, 40);
    number(EditH, UpDownH, 174, 38, engine::MinBoardHeight, engine::MaxBoardHeight, 20);

    GroupBox2.setCaption("Magic blocks");
    GroupBox2.setBounds(4, 74, 261, 88);
    label(Label11, "Some blocks can appear or disappear during game.", 8, 18, 245);
    CheckBox2.setCaption("Enable &appearing blocks");
    CheckBox2.setBounds(8, 38, 158, 18);
    CheckBox3.setCaption("Enable &disappearing blocks");
    CheckBox3.setBounds(8, 62, 158, 18);
    // Both start disabled to match their unticked check boxes; CheckBox2Click and CheckBox3Click
    // keep each pair in step from then on.
    for (tk::ComboBox* box : {&ComboBox2, &ComboBox3}) {
        box->setItems(frequencies);
        box->setItemIndex(2);  // "Not often"
        box->setEnabled(false);
    }
    ComboBox2.setBounds(168, 36, 85, 22);
    ComboBox3.setBounds(168, 60, 85, 22);

    GroupBox3.setCaption("Insect");
    GroupBox3.setBounds(4, 166, 261, 46);
    label(Label12, "Insect is moving in board and hinder your game.", 8, 16, 245);
    CheckBox4.setCaption("Enable &insect");
    CheckBox4.setBounds(8, 30, 150, 14);

    GroupBox5.setCaption("Available &block sets (check one or more)");
    GroupBox5.setBounds(4, 4, 261, 106);
    CheckListBox1.setBounds(8, 18, 245, 80);
    GroupBox6.setCaption("Selected block set &preview");
    GroupBox6.setBounds(4, 114, 261, 98);
    DrawGrid1.setBounds(8, 18, 245, 74);
    DrawGrid1.setCellSize(10, 10);
    DrawGrid1.setGridSize(1, 5);
    DrawGrid1.setColor(tk::clSilver);
    DrawGrid1.horizontalScrollBar = true;
    DrawGrid1.setEnabled(true);

    GroupBox4.setCaption("Options");
    GroupBox4.setBounds(4, 4, 124, 208);
    CheckBox1.setBounds(8, 20, 16, 16);
    Label6.setCaption("&Fill board with blocks before starting game");
    Label6.wordWrap = true;
    Label6.setBounds(26, 20, 94, 44);
    label(Label7, "&starting from row #", 8, 70, 110);
    // The limits here suit the tallest board; showValues narrows them to the board of a scheme.
    // The starting row stops one short of the ending row's limit, so there is room for an ending
    // row above every starting row.
    number(Edit1, UpDown1, 8, 86, 0, engine::MaxBoardHeight - 6, 0);
    label(Label8, "and &ending at row #", 8, 114, 110);
    number(Edit2, UpDown2, 8, 130, 1, engine::MaxBoardHeight - 5, 1);
    label(Label9, "Fill every row &with", 8, 158, 110);
    // At most one block fewer than the board is wide, so that a filled row is never complete from
    // the start.
    number(Edit3, UpDown3, 8, 174, 1, engine::MaxBoardWidth - 1, 1);
    label(Label10, "blocks", 64, 178, 50);
    GroupBox7.setCaption("Preview");
    GroupBox7.setBounds(132, 4, 133, 208);
    DrawGrid2.setColor(tk::clWhite);
    for (tk::Control* c : std::initializer_list<tk::Control*>{&Edit1, &UpDown1, &Edit2, &UpDown2, &Edit3, &UpDown3})
        c->setEnabled(false);

    Button3.setCaption("OK");
    Button3.isDefault = true;
    // OK and Cancel have no click handler in connectHandlers; their modal results end the dialog,
    // and the caller of showModal stores values() only after Ok.
    Button3.modalResult = tk::ModalResult::Ok;
    Button3.setBounds(120, 304, 75, 25);
    Button4.setCaption("Cancel");
    Button4.isCancel = true;
    Button4.modalResult = tk::ModalResult::Cancel;
    Button4.setBounds(200, 304, 75, 25);
}

// Attaches the handlers once layOut has set the starting values. The width, height, frequency and
// insect controls need nothing but tracked(), so they share EditWChange. Number fields react both
// to typing and to their arrows.
void TForm2::connectHandlers() {
    onShow = [this] { FormShow(); };
    for (tk::Edit* e : {&EditW, &EditH}) e->onChange = [this] { EditWChange(); };
    ComboBox2.onChange = ComboBox3.onChange = [this] { EditWChange(); };
    CheckBox4.onClick = [this] { EditWChange(); };
    UpDownW.onClick = UpDownH.onClick = [this] { EditWChange(); };
    CheckBox2.onClick = [this] { CheckBox2Click(); };
    CheckBox3.onClick = [this] { CheckBox3Click(); };
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    PageControl1.onChanging = [this] { return PageControl1Changing(); };
    PageControl1.onChange = [this] { PageControl1Change(); };
    CheckListBox1.onClick = [this] { CheckListBox1Click(); };
    CheckListBox1.onClickCheck = [this] { CheckListBox1ClickCheck(); };
    CheckBox1.onClick = [this] { CheckBox1Click(); };
    // The check box has no caption of its own: its label ticks it, as a caption would.
    Label6.onClick = [this] { CheckBox1.toggle(); };
    for (tk::Label* l : {&Label7, &Label8, &Label9, &Label10}) l->onClick = [this] { GroupBox4Click(); };
    Edit1.onChange = UpDown1.onClick = [this] { UpDown1Click(); };
    Edit2.onChange = Edit3.onChange = [this] { UpDown3Click(); };
    UpDown2.onClick = UpDown3.onClick = [this] { UpDown3Click(); };
    DrawGrid1.onDrawCell = [this](tk::Canvas& c, int col, int row, const tk::Rect& r) { DrawGrid1DrawCell(c, col, row, r); };
    DrawGrid2.onDrawCell = [this](tk::Canvas& c, int col, int row, const tk::Rect& r) { DrawGrid2DrawCell(c, col, row, r); };
}

// A change by the user means the options no longer match the chosen scheme, so its selection is
// cleared. Code that sets controls itself must hold TrackChanges false meanwhile, or it would
// clear the selection too.
void TForm2::tracked() {
    if (TrackChanges) ComboBox1.setItemIndex(-1);
}

// Reads names and ticks back from the list box, in its order. The box keeps no folder, so the
// folder of each returned entry is empty; whoever needs it must take it from the listing.
std::vector<BlockSetEntry> TForm2::BlockSetList() const {
    std::vector<BlockSetEntry> sets;
    for (const tk::CheckListBox::Entry& e : CheckListBox1.entries()) sets.push_back({e.text, e.checked});
    return sets;
}

void TForm2::setBlockSetList(const std::vector<BlockSetEntry>& sets) {
    std::vector<tk::CheckListBox::Entry> entries;
    for (const BlockSetEntry& s : sets) entries.push_back({s.name, s.selected});
    CheckListBox1.setEntries(entries);
    // Filling the list is not a click, so the click handler is run by hand to bring the dialog in
    // line with the new list. An empty list has nothing to show and skips it.
    if (!entries.empty()) CheckListBox1Click();
}

// Collects what the controls show into a scheme, for Save as and for the caller after OK. Numbers
// come from the arrows' positions, not from the text in the edit fields.
SetupScheme TForm2::values() const {
    SetupScheme v;
    v.BWidth = UpDownW.position();
    v.BHeight = UpDownH.position();
    v.sets = BlockSetList();
    // The three fill numbers below are copied even when the box is unticked, so this flag must be
    // consulted before they are used.
    v.fill = CheckBox1.checked();
    v.FFrom = UpDown1.position();
    v.FTo = UpDown2.position();
    v.FWith = UpDown3.position();
    // A ticked box with "Seldom" gives 3, an unticked one gives Off whatever the disabled list
    // still shows.
    v.DisBlock = CheckBox3.checked() ? ComboBox3.itemIndex() : Off;
    v.AppBlock = CheckBox2.checked() ? ComboBox2.itemIndex() : Off;
    v.Insects = CheckBox4.checked();
    return v;
}

// Shows one frequency code in a check box and its list. A negative code unticks the box and leaves
// the list's choice alone, ready for the next tick. A code beyond the list is held to its last
// entry: 9 shows as index 4, "Very Seldom".
void TForm2::showMagicBlocks(tk::CheckBox& enable, tk::ComboBox& frequency, int code) {
    if (code < 0) {
        enable.setChecked(false);
        return;
    }
    enable.setChecked(true);
    frequency.setItemIndex(std::min(code, int(frequencies.size()) - 1));
}

// Shows a scheme in the controls. It does not touch TrackChanges itself, so the caller must switch
// tracking off first, as ComboBox1Change does.
void TForm2::showValues(const SetupScheme& v) {
    UpDownW.setPosition(v.BWidth);
    UpDownH.setPosition(v.BHeight);
    const std::vector<BlockSetEntry> listed = BlockSetList();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Every listed set is set explicitly: one the scheme does not mention gets unticked, and a
        // name in the scheme that is not listed is passed over.
        bool selected = false;
        for (const BlockSetEntry& s : v.sets)
            if (s.name == listed[i].name) selected = s.selected;
        CheckListBox1.setChecked(int(i), selected);
    }
    // Both rows being 0 stands for no fill. It cannot be mistaken for a real one, because the
    // ending row is always at least one above the starting row and so never below 1.
    if (v.FFrom == 0 && v.FTo == 0) {
        CheckBox1.setChecked(false);
    } else {
        CheckBox1.setChecked(true);
        // The arrows first allow what this board allows, so the values are kept as far as they fit.
        UpDown1.setRange(0, v.BHeight - 6);
        UpDown1.setPosition(v.FFrom);
        // Depends on the position just given to UpDown1, so the starting row must be set first.
        // For a board of 10 by 20 and FFrom 3, the starting row may be 0 to 14, the ending row 4
        // to 15 and the blocks per row 1 to 9.
        UpDown2.setRange(UpDown1.position() + 1, v.BHeight - 5);
        UpDown2.setPosition(v.FTo);
        UpDown3.setRange(1, v.BWidth - 1);
        UpDown3.setPosition(v.FWith);
    }
    showMagicBlocks(CheckBox3, ComboBox3, v.DisBlock);
    showMagicBlocks(CheckBox2, ComboBox2, v.AppBlock);
    CheckBox4.setChecked(v.Insects);
}

// Presets the controls before the dialog is shown. Tracking stays off on return; FormShow turns it
// on, so these presets do not count as changes by the user. As in showValues, two zero rows mean
// no fill.
void TForm2::prepare(int boardWidth, int boardHeight, int fillFrom, int fillTo, int fillWith, bool insect,
                     int disappearing, int appearing) {
    TrackChanges = false;
    UpDownW.setPosition(boardWidth);
    UpDownH.setPosition(boardHeight);
    if (fillFrom != 0 || fillTo != 0) {
        CheckBox1.setChecked(true);
        UpDown1.setPosition(fillFrom);
        UpDown2.setPosition(fillTo);
        UpDown3.setPosition(fillWith);
    } else {
        CheckBox1.setChecked(false);
    }
    showMagicBlocks(CheckBox3, ComboBox3, disappearing);
    showMagicBlocks(CheckBox2, ComboBox2, appearing);
    CheckBox4.setChecked(insect);
}

// Reads the schemes afresh from the store at each showing and selects the current one. The page is
// reset with tracking off, and tracking is on at the end, when the user takes over.
void TForm2::FormShow() {
    const std::vector<std::string> schemes = LoadSchemeList(*mainWindow_.Store);
    ComboBox1.setItems(schemes);
    ComboBox1.setItemIndex(schemeSelection(mainWindow_.CurrSetup, schemes.size()));
    TrackChanges = false;
    PageControl1.setActivePageIndex(0);
    setActiveControl(&PageControl1);
    TrackChanges = true;
}

void TForm2::EditWChange() { tracked(); }

void TForm2::CheckBox2Click() {
    ComboBox2.setEnabled(CheckBox2.checked());
    tracked();
}

void TForm2::CheckBox3Click() {
    ComboBox3.setEnabled(CheckBox3.checked());
    tracked();
}

// Tracking is off while the scheme's values go in; otherwise the controls' change handlers would
// deselect the very scheme just chosen.
void TForm2::ComboBox1Change() {
    TrackChanges = false;
    showValues(LoadScheme(*mainWindow_.Store, ComboBox1.itemIndex(), BlockSetList()));
    // Page 2 is "Fill options". PageControl1Change applies the bounds on entering that page, so
    // with the page already open they have to be applied here.
    if (PageControl1.activePageIndex() == 2) applyFillBounds();
    TrackChanges = true;
}

void TForm2::Button1Click() {
    saveDialog_.ComboBox1.setItems(ComboBox1.items());
    // After tracked() has cleared the selection no scheme name applies, so the save dialog opens
    // with an empty name instead of an outdated one.
    saveDialog_.ComboBox1.setText(ComboBox1.itemIndex() >= 0 ? ComboBox1.text() : "");
    if (mainWindow_.loop().showModal(saveDialog_) != tk::ModalResult::Ok) return;
    std::vector<std::string> schemes = ComboBox1.items();
    const int saved = SaveScheme(*mainWindow_.Store, schemes, saveDialog_.ComboBox1.text(), values());
    ComboBox1.setItems(schemes);
    // Selecting the saved scheme is right without reloading it, since it was written from the
    // values the controls show now.
    ComboBox1.setItemIndex(saved);
}

void TForm2::Button2Click() {
    const int selected = ComboBox1.itemIndex();
    if (selected < 0) return;
    if (mainWindow_.loop().messageBox({"Are you sure you want to delete this scheme?", "Confirm",
                                       tk::MessageIcon::Question, tk::MessageButtons::YesNo}) != tk::ModalResult::Yes)
        return;
    DeleteScheme(*mainWindow_.Store, selected, mainWindow_.CurrSetup);
    // Deleting can shift the positions of the schemes, so the list is read again and the selection
    // taken from CurrSetup after the call. ComboBox1Change is then called directly to show the
    // newly selected scheme's values.
    const std::vector<std::string> schemes = LoadSchemeList(*mainWindow_.Store);
    ComboBox1.setItems(schemes);
    ComboBox1.setItemIndex(schemeSelection(mainWindow_.CurrSetup, schemes.size()));
    ComboBox1Change();
}

// Tracking is suspended from here until PageControl1Change, so adjustments made to the fill
// numbers while switching pages do not deselect the scheme. The two handlers work as a pair;
// returning true always lets the switch go ahead.
bool TForm2::PageControl1Changing() {
    TrackChanges = false;
    return true;
}

void TForm2::PageControl1Change() {
    if (PageControl1.activePageIndex() == 2) applyFillBounds();
    TrackChanges = true;
}

void TForm2::CheckListBox1ClickCheck() {
    const std::vector<BlockSetEntry> sets = BlockSetList();
    // A game needs blocks, so OK is available only while at least one set is ticked.
    Button3.setEnabled(std::any_of(sets.begin(), sets.end(), [](const BlockSetEntry& s) { return s.selected; }));
    tracked();
}

void TForm2::CheckBox1Click() {
    for (tk::Control* c : std::initializer_list<tk::Control*>{&Edit1, &UpDown1, &Edit2, &UpDown2, &Edit3, &UpDown3})
        c->setEnabled(CheckBox1.checked());
    DrawGrid2.repaint();
    tracked();
}

// Clicking a label beside the fill numbers turns the fill on but never off, unlike Label6, which
// toggles it.
void TForm2::GroupBox4Click() {
    if (!CheckBox1.checked()) CheckBox1.setChecked(true);
}

}  // namespace blocksets
