#include "toolkit/draw_grid.h"

#include <cmath>

namespace tk {

DrawGrid::DrawGrid(Control* parent, std::string name)
    : Control(ControlKind::DrawGrid, parent, std::move(name)) {
    setColor(clWindow);
    resizeBitmap();
}

void DrawGrid::setGridSize(int colCount, int rowCount) {
    if (colCount == colCount_ && rowCount == rowCount_) return;
    colCount_ = colCount > 0 ? colCount : 0;
    rowCount_ = rowCount > 0 ? rowCount : 0;
    resizeBitmap();
}

void DrawGrid::setCellSize(int colWidth, int rowHeight) {
    if (colWidth == colWidth_ && rowHeight == rowHeight_) return;
    colWidth_ = colWidth > 0 ? colWidth : 1;
    rowHeight_ = rowHeight > 0 ? rowHeight : 1;
    resizeBitmap();
}

void DrawGrid::setDeviceScale(double scale) {
    if (scale <= 0 || scale == deviceScale_) return;
    deviceScale_ = scale;
    resizeBitmap();
    repaint();
}

void DrawGrid::resizeBitmap() {
    bitmap_ = Bitmap(device(contentWidth()), device(contentHeight()), color());
    markDirty({0, 0, bitmap_.width(), bitmap_.height()});
    changed(Change::Geometry);
}

int DrawGrid::device(int designPixels) const {
    return deviceScale_ == 1.0 ? designPixels : int(std::lround(designPixels * deviceScale_));
}

Rect DrawGrid::cellRect(int col, int row) const {
    const int x = col * (colWidth_ + lineWidth_), y = row * (rowHeight_ + lineWidth_);
    return {device(x), device(y), device(x + colWidth_), device(y + rowHeight_)};
}

void DrawGrid::paintCell(int col, int row) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_ || !onDrawCell) return;
    const Rect rect = cellRect(col, row);
    Canvas canvas(bitmap_);
    canvas.setClip(rect);
    canvas.setScale(deviceScale_);
    onDrawCell(canvas, col, row, rect);
    markDirty(rect);
}

void DrawGrid::repaint() {
    Canvas canvas(bitmap_);
    canvas.fillRect({0, 0, bitmap_.width(), bitmap_.height()}, lineColor);
    for (int c = 0; c < colCount_; ++c)
        for (int r = 0; r < rowCount_; ++r) canvas.fillRect(cellRect(c, r), color());
    markDirty({0, 0, bitmap_.width(), bitmap_.height()});
    for (int c = 0; c < colCount_; ++c)
        for (int r = 0; r < rowCount_; ++r) paintCell(c, r);
}

void DrawGrid::markDirty(const Rect& rect) {
    dirty_ = dirty_.united(rect);
    changed(Change::Content);
}

Rect DrawGrid::takeDirty() {
    const Rect d = dirty_;
    dirty_ = {};
    return d;
}

}  // namespace tk
