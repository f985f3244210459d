#pragma once
#include "toolkit/zoom.h"

namespace qtfront {

// Shows what Qt draws for the program at the zoom: the measures of its style (check boxes, scroll
// bars, arrows, menus, the icons of message boxes) and the program's default font, which the
// message boxes, the file dialog and the help window take. At 100 % Qt's own style and font stay
// exactly as they are. The program's windows themselves follow the zoom in FormWindow.
void showApplicationAt(tk::Zoom zoom);

}  // namespace qtfront
