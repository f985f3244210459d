#pragma once
#include <QImage>

#include "engine/figure.h"
#include "toolkit/color.h"

namespace designer {

// Where a figure is shown: on the board (white around its cells) or in the "Next" preview
// (silver around them, the preview's own painter).
enum class CellBackground { Board, Preview };

// A 5 x 5 box of cells of cellSize pixels, one-pixel silver lines between and around them,
// painted by the game's cell painters.
QImage cellPicture(const engine::CellMatrix& cells, tk::TColor color, int cellSize,
                   CellBackground background);

// The pixel size of such a picture.
int cellPictureSize(int cellSize);

QColor qColorOf(tk::TColor color);
tk::TColor colorOf(const QColor& color);

}  // namespace designer
