/*
 * Paints the 5 x 5 cell box off screen through the game's own painters, and converts colours
 * between the toolkit and Qt. cellPixmap multiplies the zoom by the screen's pixel ratio and hands
 * that single scale to cellPicture.
 */
#include "designer/cell_pictures.h"

#include <QWidget>
#include <cmath>

#include "engine/cell_painters.h"
#include "qt/control_widgets.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"

namespace designer {

int cellPictureSize(int cellSize) { return 5 * (cellSize + 1) + 1; }

QImage cellPicture(const engine::CellMatrix& cells, tk::TColor color, int cellSize,
                   CellBackground background, double scale) {
    // Edges are rounded, not widths, so errors do not add up: at 1.25, cells of 5 span 1 to 8 and
    // 9 to 15, with one pixel of line between.
    const auto device = [scale](int pixels) { return int(std::lround(pixels * scale)); };
    const int side = device(cellPictureSize(cellSize));
    tk::Bitmap bitmap(side, side, tk::clSilver);
    tk::Canvas canvas(bitmap);
    canvas.setScale(scale);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const int left = 1 + x * (cellSize + 1), top = 1 + y * (cellSize + 1);
            const tk::Rect rect{device(left), device(top), device(left + cellSize), device(top + cellSize)};
            if (background == CellBackground::Preview)
                engine::paintPreviewCell(canvas, true, cells, color, x, y, rect);
            else if (cells[x][y])
                engine::DrawBevelCell(canvas, rect, color);
            else
                canvas.fillRect(rect, tk::clWhite);
        }
    // The copy owns its pixels, since bitmap is destroyed on return.
    return qtfront::imageOf(bitmap).copy();
}

QPixmap cellPixmap(const engine::CellMatrix& cells, tk::TColor color, int cellSize,
                   CellBackground background, tk::Zoom zoom, const QWidget* widget) {
    const double ratio = widget->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(cellPicture(cells, color, cellSize, background, zoom.factor() * ratio));
    // Makes Qt draw the pixmap at its zoomed size: at ratio 2, 452 pixels cover 226 units.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QColor qColorOf(tk::TColor color) {
    return QColor(tk::redOf(color), tk::greenOf(color), tk::blueOf(color));
}

tk::TColor colorOf(const QColor& color) { return tk::rgb(color.red(), color.green(), color.blue()); }

}  // namespace designer
