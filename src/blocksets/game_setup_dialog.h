#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "blocksets/block_set_list.h"
#include "blocksets/setup_scheme.h"
#include "engine/board.h"
#include "engine/figure.h"
#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/form.h"

namespace app {
class TForm1;
}

namespace blocksets {

class TForm3;

// The Game Setup dialog: board size, magic blocks, insect, block sets and pre-filled rows, with
// previews of a block set and of the filled board, and the named schemes. While hidden it still
// holds the list of block sets that the new-game set-up and the best-results key read.
class TForm2 : public tk::Form {
public:
    TForm2(app::TForm1& mainWindow, TForm3& saveDialog);

    // The block sets of the program folder with their ticks, in list order.
    std::vector<BlockSetEntry> BlockSetList() const;
    // Lists the sets (ticks included) and previews the highlighted one.
    void setBlockSetList(const std::vector<BlockSetEntry>& sets);

    // The setup the controls show, and showing one.
    SetupScheme values() const;
    void showValues(const SetupScheme& values);
    int selectedScheme() const { return ComboBox1.itemIndex(); }

    // Filling the dialog when it opens: the running game's values and the stored magic blocks.
    void prepare(int boardWidth, int boardHeight, int fillFrom, int fillTo, int fillWith, bool insect,
                 int disappearing, int appearing);

    // Handlers.
    void FormShow();
    void EditWChange();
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

    // Set while the user changes options: any change then no longer matches the chosen scheme.
    bool TrackChanges = false;
    std::array<std::optional<engine::TFigure>, MaxBlocksInSet> PreviewBlocks;
    engine::Board FillPreview{};

    tk::GroupBox GroupBoxScheme{this, "GroupBoxScheme"};
    tk::ComboBox ComboBox1{&GroupBoxScheme, "ComboBox1"};
    tk::Button Button1{&GroupBoxScheme, "Button1"};
    tk::Button Button2{&GroupBoxScheme, "Button2"};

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
    void layOut();
    void connectHandlers();
    // Ends a tracked handler: a changed option no longer matches the chosen scheme.
    void tracked();
    void showMagicBlocks(tk::CheckBox& enable, tk::ComboBox& frequency, int code);
    void applyFillBounds();

    app::TForm1& mainWindow_;
    TForm3& saveDialog_;
};

}  // namespace blocksets
