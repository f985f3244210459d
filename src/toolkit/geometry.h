/*
 * Provides rectangle arithmetic in which an empty rectangle covers nothing, wherever its edges
 * lie.
 */
#pragma once

namespace tk {

// A rectangle with exclusive right and bottom edges: it covers columns left..right-1.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect united(const Rect& o) const {
        // Without the empty checks, joining {} with {50, 0, 74, 24} would stretch the result back
        // to x = 0.
        if (empty()) return o;
        if (o.empty()) return *this;
        return {left < o.left ? left : o.left, top < o.top ? top : o.top,
                right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom};
    }
    Rect intersected(const Rect& o) const {
        Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
               right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        // Rectangles that do not meet give crossed edges, such as left 20 and right 10; returning
        // {} makes all such results compare equal.
        return r.empty() ? Rect{} : r;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace tk
