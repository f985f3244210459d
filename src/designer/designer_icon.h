#pragma once
#include <QIcon>
#include <QImage>
#include <string>

namespace designer {

// The designer's icon: a box of 5 x 5 cells holding a bevelled L, and a pencil drawing it. One
// description of its shapes serves the pixel pictures and the scalable one.
QImage designerIconImage(int size);
std::string designerIconSvg();

// The icon at the sizes a desktop asks for.
QIcon designerIcon();

}  // namespace designer
