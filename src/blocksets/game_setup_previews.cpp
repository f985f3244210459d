// The Game Setup dialog's two previews: the blocks of the highlighted set, and an example of the
// board with its pre-filled rows.
#include <algorithm>

#include "blocksets/game_setup_dialog.h"
#include "engine/cell_painters.h"
#include "flow/new_game_rules.h"
#include "flow/prefilled_rows.h"

namespace blocksets {

namespace {

// Each block takes five columns of the set preview and an empty one after it.
constexpr int ColumnsPerBlock = 6;

// The fill preview's grid fits the board into 113 x 195 pixels of the group "Preview".
constexpr int PreviewRoomWidth = 113, PreviewRoomHeight = 195;
constexpr int PreviewLeftMargin = 8, PreviewTop = 20;

}  // namespace

void TForm2::CheckListBox1Click() {
    if (CheckListBox1.itemIndex() < 0 && !CheckListBox1.entries().empty()) CheckListBox1.setItemIndex(0);
    for (auto& slot : PreviewBlocks) slot.reset();
    int count = 0;
    // The check list shows BlockSetList entry for entry.
    const int index = CheckListBox1.itemIndex();
    if (index >= 0 && std::size_t(index) < BlockSetList.size()) {
        const BlockSetEntry& set = BlockSetList[std::size_t(index)];
        for (const engine::BlockShape& shape : ReadBlockSet(set.folder, set.name)) {
            if (count == MaxBlocksInSet) break;
            PreviewBlocks[count].emplace(shape);
            PreviewBlocks[count]->CenterInBox();
            ++count;
        }
    }
    DrawGrid1.setGridSize(std::max(1, ColumnsPerBlock * count), 5);
    DrawGrid1.repaint();
}

void TForm2::DrawGrid1DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
    const int block = col / ColumnsPerBlock, column = col % ColumnsPerBlock;
    const bool filled = block < MaxBlocksInSet && column < 5 && row < 5 && PreviewBlocks[block] &&
                        PreviewBlocks[block]->Cells[column][row];
    if (filled) engine::DrawBevelCell(canvas, rect, PreviewBlocks[block]->Color);
    else canvas.fillRect(rect, tk::clSilver);
}

void TForm2::layOutFillPreview(int boardWidth, int boardHeight) {
    const int cell = std::min((PreviewRoomWidth - boardWidth) / boardWidth,
                              (PreviewRoomHeight - boardHeight) / boardHeight);
    DrawGrid2.setCellSize(cell, cell);
    DrawGrid2.setGridSize(boardWidth, boardHeight);
    const int width = boardWidth * (cell + 1) + 3, height = boardHeight * (cell + 1) + 3;
    DrawGrid2.setBounds((PreviewRoomWidth - width) / 2 + PreviewLeftMargin, PreviewTop, width, height);
}

void TForm2::applyFillBounds() {
    layOutFillPreview(UpDownW.position(), UpDownH.position());
    boundFillNumbers(UpDown1.position(), UpDown2.position(), UpDown3.position());
    UpDown3Click();
}

void TForm2::UpDown1Click() {
    {
        // The end row stays above the start row: raising the start pushes the end up with it.
        HoldFillPreview hold(*this);
        UpDown2.setRange(UpDown1.position() + 1, UpDown2.max());
        UpDown2.setPosition(UpDown2.position());
    }
    UpDown3Click();
}

void TForm2::UpDown3Click() {
    regenerateFillPreview();
    tracked();
}

void TForm2::regenerateFillPreview() {
    if (fillPreviewHolds_ > 0) return;
    engine::clearBoard(FillPreview);
    const int width = UpDownW.position(), height = UpDownH.position();
    // The numbers are within the board's bounds already, but the example must never depend on
    // that: a row without a gap would make the search for a free column endless.
    const flow::FillRows rows =
        flow::fillBounds(UpDown1.position(), UpDown2.position(), UpDown3.position(), width, height);
    flow::fillRows(FillPreview, width, height, rows, services_.random);
    DrawGrid2.repaint();
}

void TForm2::DrawGrid2DrawCell(tk::Canvas& canvas, int col, int row, const tk::Rect& rect) {
    const engine::TBoardItem& cell = FillPreview[col][row];
    if (CheckBox1.checked() && cell.Occupied) engine::DrawBevelCell(canvas, rect, cell.Color);
    else canvas.fillRect(rect, tk::clWhite);
}

}  // namespace blocksets
