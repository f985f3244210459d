#pragma once
#include <functional>

#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/control.h"

namespace tk {

// An owner-drawn grid. Cells are painted at once into the grid's backing bitmap, which covers
// all cells; the front end only shows the parts that changed. Cell (c, r) starts at
// c * (colWidth + lineWidth), r * (rowHeight + lineWidth), with the grid lines after each cell.
class DrawGrid : public Control {
public:
    DrawGrid(Control* parent, std::string name);

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    int colWidth() const { return colWidth_; }
    int rowHeight() const { return rowHeight_; }
    int lineWidth() const { return lineWidth_; }
    void setGridSize(int colCount, int rowCount);
    void setCellSize(int colWidth, int rowHeight);

    TColor lineColor = clSilver;
    bool horizontalScrollBar = false;
    // The frame around the cells: a sunken 3D edge (cells start 2 pixels in), a flat single line
    // (1 pixel in) or none.
    enum class Frame { Sunken, Flat, None };
    Frame frame = Frame::Sunken;
    int frameOffset() const { return frame == Frame::Sunken ? 2 : frame == Frame::Flat ? 1 : 0; }

    Rect cellRect(int col, int row) const;
    // Size of the area that holds all cells and lines.
    int contentWidth() const { return colCount_ * (colWidth_ + lineWidth_); }
    int contentHeight() const { return rowCount_ * (rowHeight_ + lineWidth_); }

    // Paints one cell now through onDrawCell.
    void paintCell(int col, int row);
    // Clears the whole grid to its colour, draws the lines and paints every cell.
    void repaint();

    std::function<void(Canvas& canvas, int col, int row, const Rect& rect)> onDrawCell;

    const Bitmap& bitmap() const { return bitmap_; }
    // The area painted since the front end last took it.
    Rect takeDirty();

private:
    void resizeBitmap();
    void markDirty(const Rect& rect);

    int colCount_ = 5, rowCount_ = 5, colWidth_ = 24, rowHeight_ = 24, lineWidth_ = 1;
    Bitmap bitmap_;
    Rect dirty_;
};

}  // namespace tk
