#pragma once
#include <QIcon>
#include <QImage>

namespace designer {

// The designer's icon at size x size pixels: a box of cells holding a figure drawn by the
// game's cell painter, and a pencil over it.
QImage designerIconImage(int size);

// The icon at the sizes a desktop asks for.
QIcon designerIcon();

}  // namespace designer
