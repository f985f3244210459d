#pragma once
#include <QImage>
#include <QPixmap>

#include "engine/figure.h"
#include "toolkit/color.h"
#include "toolkit/zoom.h"

class QWidget;

namespace designer {

// Where a figure is shown: on the board (white around its cells) or in the "Next" preview
// (silver around them, the preview's own painter).
enum class CellBackground { Board, Preview };

// A 5 x 5 box of cells of cellSize pixels, one-pixel silver lines between and around them,
// painted by the game's cell painters, at `scale` pixels of the screen to each of its pixels:
// its edges rounded and its bevels as wide as the scale, as the game paints its grids.
QImage cellPicture(const engine::CellMatrix& cells, tk::TColor color, int cellSize,
                   CellBackground background, double scale = 1.0);
// The picture for a widget shown at the zoom, at the pixels it takes on the widget's screen.
QPixmap cellPixmap(const engine::CellMatrix& cells, tk::TColor color, int cellSize,
                   CellBackground background, tk::Zoom zoom, const QWidget* widget);

// The pixel size of such a picture at 100 %.
int cellPictureSize(int cellSize);

QColor qColorOf(tk::TColor color);
tk::TColor colorOf(const QColor& color);

}  // namespace designer
