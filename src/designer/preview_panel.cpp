#include "designer/preview_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "designer/cell_pictures.h"
#include "designer/figure_shapes.h"

namespace designer {

namespace {

QLabel* pictureLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

PreviewPanel::PreviewPanel(tk::Zoom zoom, QWidget* parent) : QWidget(parent), zoom_(zoom) {
    setObjectName("preview");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* turnsGrid = new QGridLayout;
    const char* captions[4] = {"As it enters", "Turned once", "Turned twice", "Three turns"};
    for (int i = 0; i < 4; ++i) {
        turns_[i] = pictureLabel(this, QString("turn%1").arg(i));
        turnsGrid->addWidget(turns_[i], (i / 2) * 2, i % 2);
        auto* caption = new QLabel(captions[i], this);
        caption->setAlignment(Qt::AlignCenter);
        turnsGrid->addWidget(caption, (i / 2) * 2 + 1, i % 2);
    }
    layout->addLayout(turnsGrid);
    layout->addSpacing(zoom_.scaled(12));
    auto* nextCaption = new QLabel("Next:", this);
    layout->addWidget(nextCaption);
    next_ = pictureLabel(this, "nextPreview");
    next_->setAlignment(Qt::AlignLeft);
    layout->addWidget(next_);
    layout->addStretch();
}

void PreviewPanel::showBlock(const engine::BlockShape& block) {
    const auto turns = gameTurns(block.Cells);
    for (int i = 0; i < 4; ++i)
        turns_[i]->setPixmap(cellPixmap(turns[i], block.Color, BoardCellSize, CellBackground::Board, zoom_, this));
    // The game's preview shows the table's (normalised) figure centred in its box.
    next_->setPixmap(cellPixmap(engine::centered(turns[0]), block.Color, PreviewCellSize, CellBackground::Preview,
                                zoom_, this));
}

QImage PreviewPanel::turnPicture(int turn) const { return turns_[turn]->pixmap().toImage(); }

QImage PreviewPanel::nextPicture() const { return next_->pixmap().toImage(); }

}  // namespace designer
