#pragma once
#include "toolkit/screen.h"

namespace qtfront {

// The height of a window's menu bar in the windows' own font.
int menuBarHeight();
// Under native Wayland the compositor places every window and tells no program where.
bool windowSystemPlacesWindows();
// The program is an X11 client of a Wayland compositor (XWayland).
bool runsOnXWayland();
// The frame the window manager is expected to put around a window before any is shown.
tk::FrameMargins expectedWindowFrame();

}  // namespace qtfront
