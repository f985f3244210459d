#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <functional>

#include "blocksets/block_set_list.h"
#include "blocksets/setup_scheme.h"
#include "engine/board.h"
#include "engine/figure.h"
#include "store/settings_store.h"
#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/event_loop.h"
#include "toolkit/form.h"
#include "toolkit/random.h"

namespace blocksets {

class TForm3;

// What the Game Setup dialog uses of the program: the store that holds the setup and its
// schemes, the loop for its questions, the random generator of the fill preview, the number of
// the scheme the running game was set up from (a deleted scheme moves the numbers after it), and
// a way to tell the player that the store's last write failed (what failed, up to the file's
// name, and whether the change was kept).
struct GameSetupServices {
    app::SettingsStore& store;
    tk::EventLoop& loop;
    tk::Random& random;
    int& currentSetup;
    std::function<void(const std::string& failure, app::SettingsStore::OnFailure kept)> reportFailedSave;
};

// The Game Setup dialog: board size, magic blocks, insect, block sets and pre-filled rows, with
// previews of one block set and of the filled board, and the named schemes. It lives as long
// as the program.
class TForm2 : public tk::Form {
public:
    // The save dialog asks for a scheme's name. Neither it nor the services are used before the
    // dialog first opens.
    TForm2(GameSetupServices services, TForm3& saveDialog);

    // The block sets with their ticks, sorted by name, as listed when the dialog opened: the
    // check list shows them, and every tick the player sets is written back at once.
    std::vector<BlockSetEntry> BlockSetList;
    // Shows BlockSetList in the check list and previews the highlighted set.
    void showBlockSetList();

    // Setting options as the dialog does itself (opening, loading a scheme). Each runs the
    // events of the controls it sets, which change nothing while TrackChanges is clear.
    void showBoardSize(int width, int height);
    // FFrom and FTo both 0: pre-filling off, the numbers left as they are. Otherwise on, with
    // the three numbers brought within the board the dialog shows.
    void showFillRows(int from, int to, int with);
    // A code below 0 switches that kind off and leaves its frequency as it was.
    void showMagicBlocks(int disBlock, int appBlock);
    void showScheme(const SetupScheme& values);
    // "OK" is enabled exactly while a set is ticked.
    void updateOkButton();

    // The setup the controls show, and the scheme it came from (-1 for none).
    SetupScheme values() const;
    int selectedScheme() const { return ComboBox1.itemIndex(); }

    // Handlers.
    void FormShow();
    void EditWChange();
    void UpDownHClick();
    void CheckBox2Click();
    void CheckBox3Click();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    bool PageControl1Changing();
    void PageControl1Change();
    void CheckListBox1Click();
    void CheckListBox1ClickCheck();
    void CheckBox1Click();
    void GroupBox4Click();
    void UpDown1Click();
    void UpDown3Click();
    void DrawGrid1DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect);
    void DrawGrid2DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect);

    // Set while the player changes options: a change then no longer matches the chosen scheme.
    bool TrackChanges = false;
    // The blocks of the highlighted set, block i + 1 in slot i, each centred in its box.
    std::array<std::optional<engine::TFigure>, MaxBlocksInSet> PreviewBlocks;
    // The example of the pre-filled board, [column][row from the top].
    engine::Board FillPreview{};

    static constexpr int GeneralPage = 0, BlockSetPage = 1, FillPage = 2;

    tk::GroupBox GroupBox8{this, "GroupBox8"};
    tk::ComboBox ComboBox1{&GroupBox8, "ComboBox1"};
    tk::Button Button1{&GroupBox8, "Button1"};
    tk::Button Button2{&GroupBox8, "Button2"};

    tk::PageControl PageControl1{this, "PageControl1"};
    tk::TabSheet TabSheet1{&PageControl1, "TabSheet1"};
    tk::GroupBox GroupBox1{&TabSheet1, "GroupBox1"};
    tk::Label Label1{&GroupBox1, "Label1"};
    tk::Label Label2{&GroupBox1, "Label2"};
    tk::Edit EditW{&GroupBox1, "EditW"};
    tk::UpDown UpDownW{&GroupBox1, "UpDownW", &EditW};
    tk::Label Label3{&GroupBox1, "Label3"};
    tk::Edit EditH{&GroupBox1, "EditH"};
    tk::UpDown UpDownH{&GroupBox1, "UpDownH", &EditH};
    tk::GroupBox GroupBox2{&TabSheet1, "GroupBox2"};
    tk::Label Label11{&GroupBox2, "Label11"};
    tk::CheckBox CheckBox2{&GroupBox2, "CheckBox2"};
    tk::ComboBox ComboBox2{&GroupBox2, "ComboBox2"};
    tk::CheckBox CheckBox3{&GroupBox2, "CheckBox3"};
    tk::ComboBox ComboBox3{&GroupBox2, "ComboBox3"};
    tk::GroupBox GroupBox3{&TabSheet1, "GroupBox3"};
    tk::Label Label12{&GroupBox3, "Label12"};
    tk::CheckBox CheckBox4{&GroupBox3, "CheckBox4"};

    tk::TabSheet TabSheet2{&PageControl1, "TabSheet2"};
    tk::GroupBox GroupBox5{&TabSheet2, "GroupBox5"};
    tk::CheckListBox CheckListBox1{&GroupBox5, "CheckListBox1"};
    tk::GroupBox GroupBox6{&TabSheet2, "GroupBox6"};
    tk::DrawGrid DrawGrid1{&GroupBox6, "DrawGrid1"};

    tk::TabSheet TabSheet3{&PageControl1, "TabSheet3"};
    tk::GroupBox GroupBox4{&TabSheet3, "GroupBox4"};
    tk::CheckBox CheckBox1{&GroupBox4, "CheckBox1"};
    tk::Label Label6{&GroupBox4, "Label6"};
    tk::Label Label7{&GroupBox4, "Label7"};
    tk::Edit Edit1{&GroupBox4, "Edit1"};
    tk::UpDown UpDown1{&GroupBox4, "UpDown1", &Edit1};
    tk::Label Label8{&GroupBox4, "Label8"};
    tk::Edit Edit2{&GroupBox4, "Edit2"};
    tk::UpDown UpDown2{&GroupBox4, "UpDown2", &Edit2};
    tk::Label Label9{&GroupBox4, "Label9"};
    tk::Edit Edit3{&GroupBox4, "Edit3"};
    tk::UpDown UpDown3{&GroupBox4, "UpDown3", &Edit3};
    tk::Label Label10{&GroupBox4, "Label10"};
    tk::GroupBox GroupBox7{&TabSheet3, "GroupBox7"};
    tk::DrawGrid DrawGrid2{&GroupBox7, "DrawGrid2"};

    tk::Button Button3{this, "Button3"};
    tk::Button Button4{this, "Button4"};

private:
    // While one exists, the fill preview is not regenerated: the dialog is setting several
    // numbers one after another, and the example is drawn once, from all of them.
    class HoldFillPreview {
    public:
        explicit HoldFillPreview(TForm2& dialog) : dialog_(dialog) { ++dialog_.fillPreviewHolds_; }
        ~HoldFillPreview() { --dialog_.fillPreviewHolds_; }
        HoldFillPreview(const HoldFillPreview&) = delete;
        HoldFillPreview& operator=(const HoldFillPreview&) = delete;

    private:
        TForm2& dialog_;
    };

    void layOut();
    void connectHandlers();
    // Ends a tracked handler: a changed option no longer matches the chosen scheme.
    void tracked();
    // Selects a scheme of the list (-1 for none); "&Delete" works only on a selected one.
    void selectScheme(int index);
    // Tells the player that the scheme they picked from the list is no longer stored (another
    // instance deleted or renamed it); the list then shows the schemes as stored.
    void tellSchemeGone(const std::string& name);
    // Ticks the listed sets as the given entries select them; a set they lack is not ticked.
    void tickSets(const std::vector<BlockSetEntry>& sets);
    // Sets the fill numbers within the ranges that the board shown allows: the filled rows keep
    // the top five rows free, the end row stays above the start row, every row keeps a gap.
    void boundFillNumbers(int from, int to, int with);
    // Sizes and places the fill preview's grid for a board of the given size.
    void layOutFillPreview(int boardWidth, int boardHeight);
    // The fill page as it comes to the front: the grid for the board shown, the numbers within
    // that board, and a new example.
    void applyFillBounds();
    void regenerateFillPreview();

    GameSetupServices services_;
    TForm3& saveDialog_;
    int fillPreviewHolds_ = 0;
};

}  // namespace blocksets
