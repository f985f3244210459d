#include "toolkit/window_placement.h"

#include <algorithm>
#include <climits>

#include "toolkit/form.h"

namespace tk {

namespace {

// A rectangle in wide integers: a stored position plus a window's size never overflows here.
struct WideRect {
    long long left, top, right, bottom;

    WideRect(WindowPosition p, FrameSize s)
        : left(p.left), top(p.top), right((long long)p.left + s.width), bottom((long long)p.top + s.height) {}
    explicit WideRect(const Rect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}

    bool inside(const WideRect& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
    long long overlapArea(const WideRect& o) const {
        const long long w = std::min(right, o.right) - std::max(left, o.left);
        const long long h = std::min(bottom, o.bottom) - std::max(top, o.top);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

std::vector<Rect> screenAreas(const ScreenInfo& screen) {
    if (screen.monitors.empty()) return {screen.primaryArea()};
    return screen.monitors;
}

}  // namespace

FrameSize frameSizeOf(const Form& form, const ScreenInfo& screen, Zoom zoom) {
    const FrameMargins& d = screen.decoration;
    const int menu = form.menu() ? zoom.scaled(screen.menuBarHeight) : 0;
    return {zoom.scaled(form.clientWidth()) + d.left + d.right,
            zoom.scaled(form.clientHeight()) + menu + d.top + d.bottom};
}

bool titleBarOnOneScreen(const ScreenInfo& screen, WindowPosition position, FrameSize size) {
    // Without a window manager's title bar the window's own top row is what the player grabs.
    const FrameSize titleBar{size.width, std::max(screen.decoration.top, 1)};
    const WideRect bar(position, titleBar);
    for (const Rect& area : screenAreas(screen))
        if (bar.inside(WideRect(area))) return true;
    return false;
}

bool framesOverlap(WindowPosition a, FrameSize aSize, WindowPosition b, FrameSize bSize) {
    return WideRect(a, aSize).overlapArea(WideRect(b, bSize)) > 0;
}

Rect screenHolding(const ScreenInfo& screen, WindowPosition position, FrameSize size) {
    const WideRect frame(position, size);
    Rect best = screen.primaryArea();
    long long bestArea = 0;
    for (const Rect& area : screenAreas(screen)) {
        const long long overlap = frame.overlapArea(WideRect(area));
        if (overlap > bestArea) {
            best = area;
            bestArea = overlap;
        }
    }
    return best;
}

WindowPosition centredIn(const Rect& area, FrameSize size) {
    return {int(area.left + ((long long)area.width() - size.width) / 2),
            int(area.top + ((long long)area.height() - size.height) / 2)};
}

WindowPosition clientCentredIn(const Rect& area, int clientWidth, int clientHeight, const FrameMargins& ownFrame,
                               const FrameMargins& ownerFrame) {
    const bool framed = ownFrame.left || ownFrame.top || ownFrame.right || ownFrame.bottom;
    const FrameMargins& f = framed ? ownFrame : ownerFrame;
    const WindowPosition corner =
        centredIn(area, {clientWidth + f.left + f.right, clientHeight + f.top + f.bottom});
    return {corner.left + f.left, corner.top + f.top};
}

WindowPosition clampedInto(const Rect& area, long long left, long long top, FrameSize size) {
    left = std::max<long long>(std::min<long long>(left, (long long)area.right - size.width), area.left);
    top = std::max<long long>(std::min<long long>(top, (long long)area.bottom - size.height), area.top);
    return {int(left), int(top)};
}

WindowPosition keptOnScreen(const ScreenInfo& screen, WindowPosition position, FrameSize size) {
    if (titleBarOnOneScreen(screen, position, size)) return position;
    return clampedInto(screenHolding(screen, position, size), position.left, position.top, size);
}

namespace {

// One direction of keptBeside: the window's start and lengths, the other's start and lengths.
long long keptAlong(long long start, int before, int after, long long other, int otherBefore, int otherAfter) {
    if (start + before <= other) return start + before - after;
    if (start >= other + otherBefore) return start + otherAfter - otherBefore;
    return start;
}

}  // namespace

WindowPosition keptBeside(WindowPosition position, FrameSize before, FrameSize after, WindowPosition other,
                          FrameSize otherBefore, FrameSize otherAfter) {
    // Clamped to the screens' coordinates later by whoever keeps the window on a screen.
    const auto narrow = [](long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); };
    return {narrow(keptAlong(position.left, before.width, after.width, other.left, otherBefore.width, otherAfter.width)),
            narrow(keptAlong(position.top, before.height, after.height, other.top, otherBefore.height, otherAfter.height))};
}

bool fitsInto(const Rect& area, FrameSize size) {
    return size.width <= area.width() && size.height <= area.height();
}

}  // namespace tk
