#pragma once
#include <QWidget>

#include "engine/figure.h"
#include "toolkit/color.h"
#include "toolkit/zoom.h"

namespace designer {

// The 5 x 5 box of one block, drawn as the board draws it. A click paints an empty cell or
// erases a filled one, and dragging on paints (or erases) every cell the mouse passes; the
// arrow keys move a cursor and Space toggles the cell under it. Each press or Space starts a
// stroke, which the window keeps as one step to undo.
class CellEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr int CellSize = 44;

    // Shown at the zoom: cells, lines and the cursor as many times larger.
    explicit CellEditor(tk::Zoom zoom = {}, QWidget* parent = nullptr);

    void setBlock(const engine::CellMatrix& cells, tk::TColor color);
    const engine::CellMatrix& cells() const { return cells_; }
    QPoint cursorCell() const { return cursor_; }
    // The rectangle of cell (x, y) in the widget.
    QRect cellRect(int x, int y) const;
    QSize sizeHint() const override;

signals:
    void strokeStarted();
    void cellsPainted(const engine::CellMatrix& cells);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cellAt(const QPoint& position, QPoint& cell) const;
    void setCell(const QPoint& cell, bool filled);

    tk::Zoom zoom_;
    engine::CellMatrix cells_{};
    tk::TColor color_ = tk::clBlack;
    QPoint cursor_{2, 2};
    bool painting_ = false;
    bool paintValue_ = true;
};

}  // namespace designer
