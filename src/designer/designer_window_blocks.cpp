// The designer's edits of the blocks: adding, duplicating, deleting, moving, colouring and
// generating them, each one step to undo.
#include <QColorDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QStatusBar>

#include "blocksets/block_set_list.h"
#include "designer/cell_pictures.h"
#include "designer/designer_window.h"
#include "designer/figure_shapes.h"

namespace designer {

void DesignerWindow::addBlock() {
    change("Add Block", [this](DesignerState& s) {
        if (int(s.design.blocks.size()) >= blocksets::MaxBlocksInSet) return;
        engine::BlockShape block;
        const std::size_t count = s.design.blocks.size();
        block.Color = palette_.empty() ? tk::clGray : palette_[count % palette_.size()];
        s.current = s.current < 0 ? int(count) : s.current + 1;
        s.design.blocks.insert(s.design.blocks.begin() + s.current, block);
    });
}

void DesignerWindow::duplicateBlock() {
    change("Duplicate Block", [this](DesignerState& s) {
        const engine::BlockShape* block = currentBlock(s);
        if (!block || int(s.design.blocks.size()) >= blocksets::MaxBlocksInSet) return;
        const engine::BlockShape copy = *block;
        s.design.blocks.insert(s.design.blocks.begin() + ++s.current, copy);
    });
}

void DesignerWindow::deleteBlock() {
    change("Delete Block", [this](DesignerState& s) {
        if (!currentBlock(s)) return;
        s.design.blocks.erase(s.design.blocks.begin() + s.current);
        s.current = std::min(s.current, int(s.design.blocks.size()) - 1);
    });
}

void DesignerWindow::moveBlock(int step) {
    change("Move Block", [step](DesignerState& s) {
        const int target = s.current + step;
        if (s.current < 0 || target < 0 || target >= int(s.design.blocks.size())) return;
        std::swap(s.design.blocks[s.current], s.design.blocks[target]);
        s.current = target;
    });
}

void DesignerWindow::reorderFromList() {
    std::vector<int> order;
    for (int row = 0; row < blockList_->count(); ++row)
        order.push_back(blockList_->item(row)->data(Qt::UserRole).toInt());
    if (order.size() != state_.design.blocks.size()) return;
    const int currentRow = blockList_->currentRow();
    change("Move Block", [&](DesignerState& s) {
        std::vector<engine::BlockShape> blocks;
        for (int index : order) blocks.push_back(s.design.blocks[index]);
        s.design.blocks = std::move(blocks);
        if (currentRow >= 0) s.current = currentRow;
    });
    // A drop that ends where it began changes nothing; the list still shows its numbers anew.
    refreshList();
    refreshing_ = true;
    blockList_->setCurrentRow(state_.current);
    refreshing_ = false;
}

void DesignerWindow::setBlockColor(tk::TColor color) {
    change("Set Colour", [&](DesignerState& s) {
        if (engine::BlockShape* block = currentBlock(s)) block->Color = color;
    });
}

void DesignerWindow::chooseColor() {
    DesignerState& s = state_;
    const engine::BlockShape* block = currentBlock(s);
    if (!block) return;
    const QColor chosen = QColorDialog::getColor(qColorOf(block->Color), this, "Block Colour");
    if (chosen.isValid()) setBlockColor(colorOf(chosen));
}

void DesignerWindow::askAndGenerate() {
    bool ok = false;
    const int n = QInputDialog::getInt(this, "Generate Figures",
                                       "Every figure of this many cells (1 to 6), one of each "
                                       "shape up to turning,\nreplaces the blocks of the set:",
                                       4, 1, 6, 1, &ok);
    if (ok) generateFigures(n);
}

void DesignerWindow::generateFigures(int n) {
    const std::vector<engine::CellMatrix> figures = oneSidedFigures(n);
    if (figures.empty()) return;
    const std::vector<tk::TColor> colors = distinctColors(int(figures.size()));
    change("Generate Figures", [&](DesignerState& s) {
        s.design.blocks.clear();
        for (std::size_t i = 0; i < figures.size(); ++i)
            s.design.blocks.push_back(engine::BlockShape{figures[i], colors[i]});
        if (s.design.name.empty())
            s.design.name = n == 1 ? "One cell" : "Figures of " + std::to_string(n) + " cells";
        s.current = 0;
    });
    // In place of what was told of the set before, "Saved ..." above all.
    const auto counted = [](std::size_t count, const char* thing) {
        return QString("%1 %2%3").arg(count).arg(thing).arg(count == 1 ? "" : "s");
    };
    statusBar()->showMessage("Generated " + counted(figures.size(), "figure") + " of " + counted(n, "cell"));
}

}  // namespace designer
