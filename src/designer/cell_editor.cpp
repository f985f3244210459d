/*
 * Turns clicks, drags and keys into changes of a 5 x 5 matrix held as a working copy, and draws
 * that copy. A press or Space first emits strokeStarted, then setCell alters the copy and emits
 * cellsPainted; setBlock comes the other way and emits nothing, so a listener may answer a painted
 * cell by setting the block again without a loop.
 */
#include "designer/cell_editor.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "designer/cell_pictures.h"

namespace designer {

CellEditor::CellEditor(tk::Zoom zoom, QWidget* parent) : QWidget(parent), zoom_(zoom) {
    setObjectName("cellEditor");
    setAccessibleName("Cells of the block");
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize CellEditor::sizeHint() const {
    const int side = zoom_.scaled(cellPictureSize(CellSize));
    return QSize(side, side);
}

void CellEditor::setBlock(const engine::CellMatrix& cells, tk::TColor color) {
    if (cells == cells_ && color == color_) return;
    cells_ = cells;
    color_ = color;
    update();
}

// Each cell is preceded by a one-pixel line: at 100 % column 2 starts at 1 + 2 * 45 = 91 and ends
// at 135. This must match the geometry in cellPicture, or clicks and picture drift apart.
QRect CellEditor::cellRect(int x, int y) const {
    const int left = 1 + x * (CellSize + 1), top = 1 + y * (CellSize + 1);
    const tk::Rect r = zoom_.scaled(tk::Rect{left, top, left + CellSize, top + CellSize});
    return QRect(r.left, r.top, r.width(), r.height());
}

// The rectangle grows by one line to the right and below, so a drag over a grid line still hits
// the cell before it. On a miss, cell is left alone.
bool CellEditor::cellAt(const QPoint& position, QPoint& cell) const {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (cellRect(x, y).adjusted(0, 0, zoom_.scaled(1), zoom_.scaled(1)).contains(position)) {
                cell = QPoint(x, y);
                return true;
            }
    return false;
}

void CellEditor::setCell(const QPoint& cell, bool filled) {
    bool& target = cells_[cell.x()][cell.y()];
    if (target == filled) return;
    target = filled;
    update();
    emit cellsPainted(cells_);
}

void CellEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, cellPixmap(cells_, color_, CellSize, CellBackground::Board, zoom_, this));
    if (hasFocus()) {
        // The keyboard cursor: a dashed frame inside the cell, dark on any colour.
        const int in = zoom_.scaled(3), pen = zoom_.scaled(2);
        const QRect rect = cellRect(cursor_.x(), cursor_.y()).adjusted(in, in, -in - 1, -in - 1);
        painter.setPen(QPen(Qt::white, pen));
        painter.drawRect(rect);
        painter.setPen(QPen(Qt::black, pen, Qt::DashLine));
        painter.drawRect(rect);
    }
}

void CellEditor::mousePressEvent(QMouseEvent* event) {
    QPoint cell;
    if (event->button() != Qt::LeftButton || !cellAt(event->position().toPoint(), cell)) return;
    painting_ = true;
    // Fixed for the whole drag, so that crossing filled and empty cells paints or erases them
    // alike instead of toggling each.
    paintValue_ = !cells_[cell.x()][cell.y()];
    cursor_ = cell;
    emit strokeStarted();
    setCell(cell, paintValue_);
}

void CellEditor::mouseMoveEvent(QMouseEvent* event) {
    QPoint cell;
    if (painting_ && cellAt(event->position().toPoint(), cell)) {
        cursor_ = cell;
        setCell(cell, paintValue_);
    }
}

void CellEditor::mouseReleaseEvent(QMouseEvent*) { painting_ = false; }

void CellEditor::keyPressEvent(QKeyEvent* event) {
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_Space:
        emit strokeStarted();
        setCell(cursor_, !cells_[cursor_.x()][cursor_.y()]);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    cursor_ = QPoint(std::clamp(cursor_.x() + step.x(), 0, 4), std::clamp(cursor_.y() + step.y(), 0, 4));
    update();
}

}  // namespace designer
