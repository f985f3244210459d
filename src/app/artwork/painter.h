#pragma once
#include "engine/cell_painters.h"
#include <functional>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/picture.h"

namespace app::artwork {

// A point in a picture's logical coordinates (the units of the picture's normal size).
struct Point {
    double x = 0, y = 0;
};

// Maps logical points of a drawing onto the picture: p' = (a*x + b*y + dx, c*x + d*y + dy).
// It lets one drawing routine place, size, mirror or turn its subject (an insect that faces
// the other way or lies on its back is the same drawing under another frame).
struct Frame {
    double a = 1, b = 0, c = 0, d = 1, dx = 0, dy = 0;

    Point map(Point p) const { return {a * p.x + b * p.y + dx, c * p.x + d * p.y + dy}; }
    // The frame that first applies `inner` and then this one.
    Frame then(const Frame& inner) const;
    Frame inverse() const;

    static Frame translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Frame scaled(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Frame rotated(double degrees);
};

// Whether the point lies inside the polygon (even-odd rule).
bool insidePolygon(const std::vector<Point>& polygon, Point p);
// The polygon moved inwards by `distance` along every edge (a simple polygon, either winding);
// used to draw a filled shape inside its own outline.
std::vector<Point> inset(const std::vector<Point>& polygon, double distance);

// Mixes two colours: t = 0 gives `from`, t = 1 gives `to`.
tk::TColor mix(tk::TColor from, tk::TColor to, double t);
// The edge colours of a raised block cell, as the game's cells have them.
using engine::highlightOf;
using engine::shadowOf;

// Draws one picture at a given density. Logical coordinates are those of the picture's normal
// size; every primitive is rasterised at scale() device pixels per logical unit, so the doubled
// picture gets its own finer detail instead of a stretched copy of the normal one.
//
// Two families of primitives:
//   - grid primitives (fill, block) take whole logical pixels and stay sharp-edged;
//   - shapes (ellipse, polygon, stroke, arc) take real coordinates through the current frame
//     and are anti-aliased by supersampling.
class Painter {
public:
    Painter(tk::Bitmap& target, int scale);

    int scale() const { return scale_; }
    int width() const { return target_.width() / scale_; }
    int height() const { return target_.height() / scale_; }

    void setFrame(const Frame& frame);
    const Frame& frame() const { return frame_; }

    // Grid primitives, in whole logical pixels.
    void fill(int x, int y, int w, int h, tk::TColor color);
    // A raised block like the game's cells: plain colour inside, a highlight edge on the left and
    // top and a shadow edge on the bottom and right, each one logical pixel wide (softened towards the inside on denser pictures).
    void block(int x, int y, int w, int h, tk::TColor color);
    void block(int x, int y, int size, tk::TColor color) { block(x, y, size, size, color); }
    // Sets one device pixel, for drawings that work out their own detail per device pixel.
    void devicePixel(int px, int py, tk::TColor color) { canvas_.setPixel(px, py, color); }
    // A vertical colour ramp over the rectangle.
    void gradient(int x, int y, int w, int h, tk::TColor top, tk::TColor bottom);

    // Anti-aliased shapes in the current frame; alpha below 1 lets the background show through.
    void ellipse(Point centre, double rx, double ry, tk::TColor color, double alpha = 1);
    void circle(Point centre, double r, tk::TColor color, double alpha = 1) {
        ellipse(centre, r, r, color, alpha);
    }
    void polygon(const std::vector<Point>& points, tk::TColor color, double alpha = 1);
    // A straight stroke with round ends.
    void stroke(Point from, Point to, double width, tk::TColor color, double alpha = 1);
    // A ring piece between two angles (degrees, counter-clockwise from +x as on paper, y up).
    void arc(Point centre, double radius, double width, double fromDeg, double toDeg,
             tk::TColor color, double alpha = 1);
    // Any shape given by an inside test in frame coordinates and a bounding box there.
    void shape(const std::function<bool(Point)>& inside, Point boxMin, Point boxMax,
               tk::TColor color, double alpha = 1);

private:
    void blend(int px, int py, tk::TColor color, double alpha);

    tk::Bitmap& target_;
    tk::Canvas canvas_;
    int scale_;
    Frame frame_, inverse_;
};

// A picture of w x h logical pixels that one drawing routine draws at each density, when that
// density is first looked at.
tk::LazyPicture paintPicture(int w, int h, tk::TColor background, std::function<void(Painter&)> draw);

}  // namespace app::artwork
