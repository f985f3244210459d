// The Game Setup dialog's options and schemes: what the controls hold, how the dialog sets them
// itself, and the handlers of the player's changes.
#include <algorithm>
#include <initializer_list>

#include "blocksets/game_setup_dialog.h"
#include "blocksets/save_scheme_dialog.h"

namespace blocksets {

// Carries a game setup between the controls, BlockSetList and the stored schemes: showScheme
// spreads a scheme over the controls, and values gathers them up again. Handlers of option changes
// end in tracked, which drops the chosen scheme only while TrackChanges is set. Code that sets
// controls itself therefore clears the flag first and sets it again as its last step.
void TForm2::tracked() {
    if (TrackChanges) selectScheme(-1);
}

void TForm2::selectScheme(int index) {
    ComboBox1.setItemIndex(index);
    Button2.setEnabled(ComboBox1.itemIndex() >= 0);
}

void TForm2::showBlockSetList() {
    std::vector<tk::CheckListBox::Entry> entries;
    for (const BlockSetEntry& set : BlockSetList) entries.push_back({set.name, set.selected});
    CheckListBox1.setEntries(entries);
    if (!entries.empty()) CheckListBox1Click();
}

void TForm2::tickSets(const std::vector<BlockSetEntry>& sets) {
    for (std::size_t i = 0; i < BlockSetList.size(); ++i) {
        // Matched by name, because a scheme may list other sets, or list them in another order.
        // With sets A, B and C here and a scheme holding C ticked and A unticked, only C ends up
        // ticked; B is not found and is cleared.
        const auto found = std::find_if(sets.begin(), sets.end(),
                                        [&](const BlockSetEntry& s) { return s.name == BlockSetList[i].name; });
        BlockSetList[i].selected = found != sets.end() && found->selected;
        CheckListBox1.setChecked(int(i), BlockSetList[i].selected);
    }
}

void TForm2::updateOkButton() {
    // An empty list counts as nothing ticked, so "OK" is disabled then too.
    Button3.setEnabled(std::any_of(BlockSetList.begin(), BlockSetList.end(),
                                   [](const BlockSetEntry& set) { return set.selected; }));
}

void TForm2::showBoardSize(int width, int height) {
    UpDownW.setPosition(width);
    UpDownH.setPosition(height);
}

void TForm2::showFillRows(int from, int to, int with) {
    // Only the pair 0 and 0 means off: rows 0 to 1 are a valid fill starting at the lowest row
    // number.
    if (from == 0 && to == 0) {
        CheckBox1.setChecked(false);
        return;
    }
    CheckBox1.setChecked(true);
    boundFillNumbers(from, to, with);
}

void TForm2::boundFillNumbers(int from, int to, int with) {
    HoldFillPreview hold(*this);
    const int width = UpDownW.position(), height = UpDownH.position();
    // Each range is set before its position, and the start row before the end row, whose lower
    // limit is the start plus one. On a 10 by 20 board the start may be 0 to 14, the end at most
    // 15 and the blocks 1 to 9. A start of 14 leaves 15 as the one possible end, so the range is
    // not empty.
    UpDown1.setRange(0, height - 6);
    UpDown1.setPosition(from);
    UpDown2.setRange(UpDown1.position() + 1, height - 5);
    UpDown2.setPosition(to);
    UpDown3.setRange(1, width - 1);
    UpDown3.setPosition(with);
}

void TForm2::showMagicBlocks(int disBlock, int appBlock) {
    const auto show = [](tk::CheckBox& enable, tk::ComboBox& frequency, int code) {
        if (code < 0) {
            enable.setChecked(false);
            return;
        }
        enable.setChecked(true);
        // A stored code past the last choice still means "on": it shows as the rarest.
        frequency.setItemIndex(std::min<int>(code, VerySeldom));
    };
    // The numbering runs against the argument order: CheckBox3 and ComboBox3 belong to the
    // disappearing blocks, CheckBox2 and ComboBox2 to the appearing ones.
    show(CheckBox3, ComboBox3, disBlock);
    show(CheckBox2, ComboBox2, appBlock);
}

void TForm2::showScheme(const SetupScheme& v) {
    // The size comes first because boundFillNumbers, reached through showFillRows, reads the board
    // from these arrows. Set later, the fill numbers would be limited by the previous board.
    showBoardSize(v.BWidth, v.BHeight);
    tickSets(v.sets);
    showFillRows(v.FFrom, v.FTo, v.FWith);
    showMagicBlocks(v.DisBlock, v.AppBlock);
    CheckBox4.setChecked(v.Insects);
    // A scheme that ticks a set makes the setup playable again; one that ticks none leaves
    // "OK" as it was (the new game then picks the default set).
    if (std::any_of(v.sets.begin(), v.sets.end(), [](const BlockSetEntry& s) { return s.selected; }))
        Button3.setEnabled(true);
}

SetupScheme TForm2::values() const {
    SetupScheme v;
    v.BWidth = UpDownW.position();
    v.BHeight = UpDownH.position();
    v.sets = BlockSetList;
    // The three fill numbers are read even when filling is off, so the switch has to travel
    // separately in this flag.
    v.fill = CheckBox1.checked();
    v.FFrom = UpDown1.position();
    v.FTo = UpDown2.position();
    v.FWith = UpDown3.position();
    // An unticked box gives Off whatever its frequency list shows; a ticked one gives the position
    // of the choice, so the third entry is 2.
    v.DisBlock = CheckBox3.checked() ? ComboBox3.itemIndex() : Off;
    v.AppBlock = CheckBox2.checked() ? ComboBox2.itemIndex() : Off;
    v.Insects = CheckBox4.checked();
    return v;
}

void TForm2::FormShow() {
    ComboBox1.setItems(LoadSchemeList(services_.store));
    selectScheme(schemeSelection(services_.currentSetup, ComboBox1.items().size()));
    TrackChanges = false;
    PageControl1.setActivePageIndex(GeneralPage);
    setActiveControl(&PageControl1);
    TrackChanges = true;
}

void TForm2::EditWChange() { tracked(); }

void TForm2::UpDownHClick() { tracked(); }

void TForm2::CheckBox2Click() {
    ComboBox2.setEnabled(CheckBox2.checked());
    tracked();
}

void TForm2::CheckBox3Click() {
    ComboBox3.setEnabled(CheckBox3.checked());
    tracked();
}

void TForm2::ComboBox1Change() {
    const int shown = ComboBox1.itemIndex();
    SetupScheme scheme = LoadScheme(services_.store, -1, BlockSetList);
    if (shown >= 0) {
        // The scheme of the name the list shows, wherever it is stored now.
        const std::string name = ComboBox1.text();
        std::vector<std::string> schemes;
        const int found = LoadNamedScheme(services_.store, schemes, name, shown, BlockSetList, scheme);
        ComboBox1.setItems(schemes);
        selectScheme(found);
        if (found < 0) return tellSchemeGone(name);
    }
    TrackChanges = false;
    showScheme(scheme);
    Button2.setEnabled(ComboBox1.itemIndex() >= 0);
    // The fill page in front shows the scheme's numbers within its board, with one new example.
    if (PageControl1.activePageIndex() == FillPage) applyFillBounds();
    TrackChanges = true;
}

void TForm2::tellSchemeGone(const std::string& name) {
    services_.loop.messageBox({"The setup scheme \"" + name +
                                       "\" no longer exists.\rThe list now shows the schemes as they are stored.",
                                   "Brixel", tk::MessageIcon::Warning, tk::MessageButtons::Ok});
}

void TForm2::Button1Click() {
    saveDialog_.ComboBox1.setItems(ComboBox1.items());
    saveDialog_.ComboBox1.setText(ComboBox1.itemIndex() >= 0 ? ComboBox1.text() : "");
    if (services_.loop.showModal(saveDialog_) != tk::ModalResult::Ok) return;
    std::vector<std::string> schemes;
    const int saved = SaveScheme(services_.store, schemes, saveDialog_.ComboBox1.text(), values());
    services_.reportFailedSave("The setup scheme could not be saved in", app::SettingsStore::OnFailure::Drop);
    // A scheme the file could not take is not picked, and the list is as stored: the options
    // keep the values the player set.
    ComboBox1.setItems(schemes);
    selectScheme(saved);
}

void TForm2::Button2Click() {
    const int shown = ComboBox1.itemIndex();
    if (shown < 0) return;
    const std::string name = ComboBox1.text();
    if (services_.loop.messageBox({"Are you sure you want to delete this scheme?", "Confirm",
                                       tk::MessageIcon::Question, tk::MessageButtons::YesNo}) != tk::ModalResult::Yes)
        return;
    std::vector<std::string> schemes;
    const SchemeDeletion deletion = DeleteNamedScheme(services_.store, schemes, name, shown, services_.currentSetup);
    ComboBox1.setItems(schemes);
    // Unless it was deleted, the options shown stay as they are: nothing was loaded or deleted.
    if (deletion == SchemeDeletion::Gone) {
        selectScheme(-1);
        return tellSchemeGone(name);
    }
    if (deletion == SchemeDeletion::NotSaved) {
        // Still stored, and still the one picked.
        selectScheme(findScheme(schemes, name, shown));
        return services_.reportFailedSave("The setup scheme could not be deleted from",
                                            app::SettingsStore::OnFailure::Drop);
    }
    selectScheme(schemeSelection(services_.currentSetup, schemes.size()));
    ComboBox1Change();
}

bool TForm2::PageControl1Changing() {
    // Stays clear until PageControl1Change, because bringing the fill page forward may adjust its
    // numbers, which is not a change by the player.
    TrackChanges = false;
    return true;
}

void TForm2::PageControl1Change() {
    if (PageControl1.activePageIndex() == FillPage) applyFillBounds();
    TrackChanges = true;
}

void TForm2::CheckListBox1ClickCheck() {
    // The list shown is the list the game reads, entry for entry: its ticks go back at once.
    const auto& shown = CheckListBox1.entries();
    for (std::size_t i = 0; i < shown.size() && i < BlockSetList.size(); ++i)
        BlockSetList[i].selected = shown[i].checked;
    // Reads BlockSetList, so it has to follow the copying of the ticks.
    updateOkButton();
    tracked();
}

void TForm2::CheckBox1Click() {
    for (tk::Control* c : std::initializer_list<tk::Control*>{&Edit1, &UpDown1, &Edit2, &UpDown2, &Edit3, &UpDown3})
        c->setEnabled(CheckBox1.checked());
    // Only repaints: the example itself is kept when filling is switched on or off.
    DrawGrid2.repaint();
    tracked();
}

void TForm2::GroupBox4Click() {
    if (!CheckBox1.checked()) CheckBox1.setChecked(true);
}

}  // namespace blocksets
