#pragma once
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

namespace tk {

class Form;

// The outer size of a window: its client area, its menu bar and the window manager's frame.
struct FrameSize {
    int width = 0, height = 0;
};

// A window's position: the top-left corner of its frame on the virtual desktop.
struct WindowPosition {
    int left = 0, top = 0;
    bool operator==(const WindowPosition&) const = default;
};

// The client area and the menu bar grow with the zoom; the window manager's frame does not.
FrameSize frameSizeOf(const Form& form, const ScreenInfo& screen, Zoom zoom = {});

// Whether a window placed at this position shows the whole top edge of its frame (its title
// bar, full width) inside the available area of one screen. The arithmetic is wide, so any
// stored position, however absurd, gives an answer.
bool titleBarOnOneScreen(const ScreenInfo& screen, WindowPosition position, FrameSize size);

// Whether two frames overlap.
bool framesOverlap(WindowPosition a, FrameSize aSize, WindowPosition b, FrameSize bSize);

// The available area of the screen that holds most of this frame; the primary screen when it
// is on none.
Rect screenHolding(const ScreenInfo& screen, WindowPosition position, FrameSize size);

// The position that centres a frame of this size in the area (halves truncated).
WindowPosition centredIn(const Rect& area, FrameSize size);

// Where the client area of a window goes when its frame is centred in the area. A window
// manager reports a window's frame only once it has framed it: before the first showing the
// frame of the window's owner, which the same manager drew, stands in for it. The client's place
// is what a window system is given, so a window opens at the same place every time.
WindowPosition clientCentredIn(const Rect& area, int clientWidth, int clientHeight, const FrameMargins& ownFrame,
                               const FrameMargins& ownerFrame);

// The position nearest to the wished one (which may lie anywhere) that keeps the frame inside
// the area; a frame larger than the area keeps its top-left corner in it.
WindowPosition clampedInto(const Rect& area, long long left, long long top, FrameSize size);

// Where a window goes that changes its size at this position: it stays there while its title bar
// stays on one screen, and otherwise moves onto the screen that holds most of it, no further
// than it takes to bring the whole frame there.
WindowPosition keptOnScreen(const ScreenInfo& screen, WindowPosition position, FrameSize size);

// Where a window beside another goes when both change size, so that it stays on its side: left
// of the other (or above it) it keeps its right (bottom) edge, right of it (or below) it keeps its
// distance from the other's right (bottom) edge, and where the two overlap across that direction
// it keeps its left (top) edge. The other keeps its top-left corner.
WindowPosition keptBeside(WindowPosition position, FrameSize before, FrameSize after, WindowPosition other,
                          FrameSize otherBefore, FrameSize otherAfter);

// Whether a frame of this size fits into the available area of a screen.
bool fitsInto(const Rect& area, FrameSize size);

}  // namespace tk
