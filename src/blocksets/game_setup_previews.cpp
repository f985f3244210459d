// The Game Setup dialog's two previews: the blocks of the highlighted set, and an example of the
// board with its pre-filled rows.
#include <algorithm>

#include "app/main_window.h"
#include "blocksets/game_setup_dialog.h"
#include "engine/cell_painters.h"
#include "flow/new_game_rules.h"

namespace blocksets {

void TForm2::CheckListBox1Click() {
    if (CheckListBox1.itemIndex() < 0 && !CheckListBox1.entries().empty()) CheckListBox1.setItemIndex(0);
    for (auto& slot : PreviewBlocks) slot.reset();
    int count = 0;
    if (CheckListBox1.itemIndex() >= 0) {
        const std::string& name = CheckListBox1.entries()[CheckListBox1.itemIndex()].text;
        for (const engine::BlockShape& shape : ReadBlockSet(mainWindow_.programFolder(), name)) {
            if (count == MaxBlocksInSet) break;
            PreviewBlocks[count].emplace(shape);
            PreviewBlocks[count]->CenterInBox();
            ++count;
        }
    }
    // Six columns per block: five for its box and an empty one between blocks.
    DrawGrid1.setGridSize(std::max(1, 6 * count), 5);
    DrawGrid1.repaint();
}

void TForm2::DrawGrid1DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
    const int block = col / 6, column = col % 6;
    const std::optional<engine::TFigure>& slot = PreviewBlocks[std::min(block, MaxBlocksInSet - 1)];
    if (block < MaxBlocksInSet && slot && column != 5 && row < 5 && slot->Cells[column][row])
        engine::DrawBevelCell(canvas, rect, slot->Color);
    else
        canvas.fillRect(rect, tk::clSilver);
}

void TForm2::applyFillBounds() {
    const int w = UpDownW.position(), h = UpDownH.position();
    const int cell = std::min((113 - w) / w, (195 - h) / h);
    DrawGrid2.setCellSize(cell, cell);
    DrawGrid2.setGridSize(w, h);
    const int width = w * (cell + 1) + 3, height = h * (cell + 1) + 3;
    DrawGrid2.setBounds((113 - width) / 2 + 8, 18, width, height);

    UpDown1.setRange(0, h - 6);
    UpDown1.setPosition(UpDown1.position());
    UpDown2.setRange(UpDown1.position() + 1, h - 5);
    UpDown2.setPosition(UpDown2.position());
    UpDown3.setRange(1, w - 1);
    UpDown3.setPosition(UpDown3.position());
    UpDown3Click();
}

void TForm2::UpDown1Click() {
    // The end row stays above the start row: raising the start pushes the end up with it.
    UpDown2.setRange(UpDown1.position() + 1, UpDown2.max());
    UpDown2.setPosition(UpDown2.position());
    UpDown3Click();
}

void TForm2::UpDown3Click() {
    const int w = UpDownW.position(), h = UpDownH.position();
    engine::clearBoard(FillPreview);
    // The example is drawn only from values the board can take, whatever the edits hold now.
    const flow::FillRows rows = flow::fillBounds(UpDown1.position(), UpDown2.position(), UpDown3.position(), w, h);
    for (int fromBottom = rows.from; fromBottom < rows.to; ++fromBottom) {
        const int y = h - 1 - fromBottom;
        for (int placed = 0; placed < rows.with; ++placed) {
            int x;
            do x = mainWindow_.Random.random(w);
            while (FillPreview[x][y].Occupied);
            FillPreview[x][y].Fill(tk::TColor(flow::MagicColorBase + mainWindow_.Random.random(flow::MagicColorRange)));
        }
    }
    DrawGrid2.repaint();
    tracked();
}

void TForm2::DrawGrid2DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
    const engine::TBoardItem& cell = FillPreview[col][row];
    if (CheckBox1.checked() && cell.Occupied) engine::DrawBevelCell(canvas, rect, cell.Color);
    else canvas.fillRect(rect, tk::clWhite);
}

}  // namespace blocksets
