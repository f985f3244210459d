#pragma once
#include <QMargins>
#include <QRect>

#include "toolkit/screen.h"

namespace qtfront {

// The height of a window's menu bar in the windows' own font.
int menuBarHeight();
// Under native Wayland the compositor places every window and tells no program where.
bool windowSystemPlacesWindows();
// The program is an X11 client of a Wayland compositor (XWayland).
bool runsOnXWayland();
// A Wayland compositor shows the windows, natively or through XWayland: it activates every
// window it maps and ignores a program's own requests for activation, so the order in which
// windows first map decides which one is active.
bool compositorActivatesEveryNewWindow();
// The frame the window manager is expected to put around a window before any is shown.
tk::FrameMargins expectedWindowFrame();
// A window of at most the wanted size, centred by its whole frame in the area and no larger than
// leaves the frame inside it: its size, and its position as QWidget::move takes it (the frame's
// top left corner).
QRect fittedInArea(QSize wanted, const QRect& area, const QMargins& frame);

}  // namespace qtfront
