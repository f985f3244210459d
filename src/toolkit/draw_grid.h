#pragma once
#include <functional>

#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/control.h"

namespace tk {

// An owner-drawn grid. Cells are painted at once into the grid's backing bitmap, which covers
// all cells; the front end only shows the parts that changed. Cell (c, r) starts at
// c * (colWidth + lineWidth), r * (rowHeight + lineWidth), with the grid lines after each cell.
// Those are pixels of the design; the bitmap has the pixels of the screen, deviceScale() of
// them to a pixel of the design, so that a grid shown larger or on a dense screen is painted
// at the pixels it takes rather than stretched.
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

    // Pixels of the screen to a pixel of the design; setting another one paints the grid anew.
    double deviceScale() const { return deviceScale_; }
    void setDeviceScale(double scale);

    // The cell's rectangle in the bitmap. At a scale that is no whole number, its edges are the
    // design's rounded, so that cells and lines stay in step across the grid.
    Rect cellRect(int col, int row) const;
    // Size of the area that holds all cells and lines, in pixels of the design.
    int contentWidth() const { return colCount_ * (colWidth_ + lineWidth_); }
    int contentHeight() const { return rowCount_ * (rowHeight_ + lineWidth_); }

    // Paints one cell now through onDrawCell.
    void paintCell(int col, int row);
    // Clears the whole grid to its colour, draws the lines and paints every cell.
    void repaint();

    std::function<void(Canvas& canvas, int col, int row, const Rect& rect)> onDrawCell;

    const Bitmap& bitmap() const { return bitmap_; }
    // The area of the bitmap painted since the front end last took it.
    Rect takeDirty();

private:
    void resizeBitmap();
    void markDirty(const Rect& rect);

    int device(int designPixels) const;

    int colCount_ = 5, rowCount_ = 5, colWidth_ = 24, rowHeight_ = 24, lineWidth_ = 1;
    double deviceScale_ = 1.0;
    Bitmap bitmap_;
    Rect dirty_;
};

}  // namespace tk
