/*
 * Rasterises drawings given in logical units into a bitmap, at a whole number of device pixels per
 * unit. Grid drawing multiplies its whole coordinates by the scale and fills canvas rectangles,
 * unaffected by the frame. Ellipses, polygons, strokes and arcs each reduce to an inside test and
 * a bounding box; shape() samples that test for the device pixels in the box and passes the
 * coverage to blend(), which writes the bitmap. A frame set with setFrame() holds for the shapes
 * drawn after it until the next call. paintPicture() ties this together by running a drawing
 * routine on a fresh bitmap.
 */
#include "app/artwork/painter.h"

#include <algorithm>
#include <cmath>

namespace app::artwork {

namespace {

constexpr int kSamples = 4;  // supersampling grid per device pixel and axis
constexpr double kPi = 3.14159265358979323846;

int channelMix(int from, int to, double t) { return int(std::lround(from + (to - from) * t)); }

}  // namespace

// This is the matrix product this * inner, so order matters: translate(10, 0).then(scaled(2, 2))
// takes (1, 1) to (12, 2), while the reverse order takes it to (22, 2).
Frame Frame::then(const Frame& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,
            c * inner.a + d * inner.c, c * inner.b + d * inner.d,
            a * inner.dx + b * inner.dy + dx, c * inner.dx + d * inner.dy + dy};
}

Frame Frame::inverse() const {
    const double det = a * d - b * c;
    // A frame that flattens the plane has no inverse; the identity is returned instead of dividing
    // by zero.
    if (det == 0) return {};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * dx + ib * dy), -(ic * dx + id * dy)};
}

// Since y grows downwards in a picture, positive degrees turn clockwise on screen: 90 takes (1, 0)
// to (0, 1). The angles of arc() run the other way.
Frame Frame::rotated(double degrees) {
    const double r = degrees * kPi / 180, cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

bool insidePolygon(const std::vector<Point>& pts, Point p) {
    bool in = false;
    // With no points j wraps round, but the loop body never runs and the result is false.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point& u = pts[i];
        const Point& v = pts[j];
        // Counts the edges crossed by a ray going right from p. Using > on both ends counts a
        // vertex shared by a rising pair of edges once, and rules out u.y == v.y before the
        // division.
        if ((u.y > p.y) != (v.y > p.y) && p.x < (v.x - u.x) * (p.y - u.y) / (v.y - u.y) + u.x)
            in = !in;
    }
    return in;
}

// Shifts each edge along its inward normal and intersects neighbouring lines, so out[i] belongs to
// pts[i]. For the square (0,0), (10,0), (10,10), (0,10) and distance 1, the last edge moves to x =
// 1 and the first to y = 1, which meet at (1, 1). Consecutive points must differ, because the
// normal is divided by the edge length.
std::vector<Point> inset(const std::vector<Point>& pts, double distance) {
    const std::size_t n = pts.size();
    if (n < 3) return pts;
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& u = pts[i];
        const Point& v = pts[(i + 1) % n];
        area += u.x * v.y - v.x * u.y;
    }
    // Inward normal of an edge: to the left of the walking direction for one winding, to the
    // right for the other.
    const double side = area > 0 ? 1 : -1;
    struct Line { Point p, dir; };
    std::vector<Line> lines;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& u = pts[i];
        const Point& v = pts[(i + 1) % n];
        const double dx = v.x - u.x, dy = v.y - u.y, len = std::hypot(dx, dy);
        const double nx = -dy / len * side, ny = dx / len * side;
        lines.push_back({{u.x + nx * distance, u.y + ny * distance}, {dx, dy}});
    }
    std::vector<Point> out;
    for (std::size_t i = 0; i < n; ++i) {
        const Line& a = lines[(i + n - 1) % n];
        const Line& b = lines[i];
        const double det = a.dir.x * b.dir.y - a.dir.y * b.dir.x;
        // Neighbouring edges in one straight line have no single intersection; b.p is already
        // their shared corner moved inwards.
        if (std::abs(det) < 1e-12) { out.push_back(b.p); continue; }
        const double t = ((b.p.x - a.p.x) * b.dir.y - (b.p.y - a.p.y) * b.dir.x) / det;
        out.push_back({a.p.x + t * a.dir.x, a.p.y + t * a.dir.y});
    }
    return out;
}

tk::TColor mix(tk::TColor from, tk::TColor to, double t) {
    // Clamping keeps every channel between its two end values.
    t = std::clamp(t, 0.0, 1.0);
    return tk::rgb(channelMix(tk::redOf(from), tk::redOf(to), t),
                   channelMix(tk::greenOf(from), tk::greenOf(to), t),
                   channelMix(tk::blueOf(from), tk::blueOf(to), t));
}

// The bitmap is held by reference and must outlive the painter. A scale below 1 becomes 1, as
// later code divides by it.
Painter::Painter(tk::Bitmap& target, int scale)
    : target_(target), canvas_(target), scale_(scale > 0 ? scale : 1) {}

// Both directions are stored together because shape() maps the box with frame_ and the samples
// with inverse_; changing only one would make them disagree.
void Painter::setFrame(const Frame& frame) {
    frame_ = frame;
    inverse_ = frame.inverse();
}

void Painter::fill(int x, int y, int w, int h, tk::TColor color) {
    const int s = scale_;
    canvas_.fillRect({x * s, y * s, (x + w) * s, (y + h) * s}, color);
}

void Painter::block(int x, int y, int w, int h, tk::TColor color) {
    if (w <= 0 || h <= 0) return;
    const int s = scale_;
    const int l = x * s, t = y * s, r = (x + w) * s, b = (y + h) * s;
    canvas_.fillRect({l, t, r, b}, color);
    const tk::TColor light = highlightOf(color), dark = shadowOf(color);
    // One ring per device pixel of edge width. At scale 1 this is exactly the game's cell
    // painter (top-left, top-right and bottom-left corners light, bottom-right corner dark); at
    // higher densities the inner rings step towards the plain colour, a softer bevel.
    for (int k = 0; k < s && l + 2 * k < r && t + 2 * k < b; ++k) {
        // At scale 2 the outer ring has weight 1 and the inner one 0.5. The loop also stops once a
        // ring would have no width: a block 4 device pixels wide at scale 4 gets two rings, not
        // four.
        const double weight = 1.0 - double(k) / s;
        const tk::TColor lightK = mix(color, light, weight), darkK = mix(color, dark, weight);
        canvas_.fillRect({l + k, t + k, l + k + 1, b - k}, lightK);
        canvas_.fillRect({l + k, t + k, r - k, t + k + 1}, lightK);
        canvas_.fillRect({l + k + 1, b - k - 1, r - k, b - k}, darkK);
        canvas_.fillRect({r - k - 1, t + k + 1, r - k, b - k}, darkK);
    }
}

void Painter::gradient(int x, int y, int w, int h, tk::TColor top, tk::TColor bottom) {
    const int s = scale_, rows = h * s;
    for (int i = 0; i < rows; ++i) {
        // Dividing by rows - 1 makes the last device row exactly `bottom`: four rows get 0, 1/3,
        // 2/3 and 1. A single row gets `top`.
        const double t = rows > 1 ? double(i) / (rows - 1) : 0;
        canvas_.fillRect({x * s, y * s + i, (x + w) * s, y * s + i + 1}, mix(top, bottom, t));
    }
}

void Painter::blend(int px, int py, tk::TColor color, double alpha) {
    if (px < 0 || py < 0 || px >= target_.width() || py >= target_.height() || alpha <= 0) return;
    target_.setPixel(px, py, alpha >= 1 ? color : mix(target_.pixel(px, py), color, alpha));
}

void Painter::shape(const std::function<bool(Point)>& inside, Point boxMin, Point boxMax,
                    tk::TColor color, double alpha) {
    // Device-pixel bounds of the box's image under the frame.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    // All four corners are mapped, since under a turned or mirrored frame any of them can be the
    // outermost.
    for (Point corner : {boxMin, Point{boxMax.x, boxMin.y}, Point{boxMin.x, boxMax.y}, boxMax}) {
        const Point p = frame_.map(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Clamping to the bitmap keeps a shape that is partly or wholly outside from costing loops
    // over absent pixels.
    const int x0 = std::max(0, int(std::floor(minX * scale_)));
    const int y0 = std::max(0, int(std::floor(minY * scale_)));
    const int x1 = std::min(target_.width(), int(std::ceil(maxX * scale_)) + 1);
    const int y1 = std::min(target_.height(), int(std::ceil(maxY * scale_)) + 1);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            int hits = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625
                    // and 0.875 of the pixel. They are divided by the scale first, as the inverse
                    // frame works in logical units.
                    const Point device{(px + (i + 0.5) / kSamples) / scale_,
                                       (py + (j + 0.5) / kSamples) / scale_};
                    if (inside(inverse_.map(device))) ++hits;
                }
            // Coverage scales the opacity: 8 hits of 16 with alpha 1 blend the colour in at 0.5.
            if (hits) blend(px, py, color, alpha * hits / (kSamples * kSamples));
        }
}

void Painter::ellipse(Point c, double rx, double ry, tk::TColor color, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    shape([=](Point p) {
        const double u = (p.x - c.x) / rx, v = (p.y - c.y) / ry;
        return u * u + v * v <= 1;
    }, {c.x - rx, c.y - ry}, {c.x + rx, c.y + ry}, color, alpha);
}

void Painter::polygon(const std::vector<Point>& pts, tk::TColor color, double alpha) {
    if (pts.size() < 3) return;
    Point lo = pts[0], hi = pts[0];
    for (const Point& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Capturing by reference is enough here because shape() finishes with the test before it
    // returns.
    shape([&pts](Point p) { return insidePolygon(pts, p); }, lo, hi, color, alpha);
}

void Painter::stroke(Point a, Point b, double width, tk::TColor color, double alpha) {
    const double r = width / 2, dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    shape([=](Point p) {
        // Finds the nearest point of the segment; clamping t to its ends is what makes them round.
        // When both ends coincide t is 0 and the stroke becomes a disc.
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
        return ex * ex + ey * ey <= r * r;
    }, {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r},
       {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}, color, alpha);
}

void Painter::arc(Point c, double radius, double width, double fromDeg, double toDeg,
                  tk::TColor color, double alpha) {
    const double inner = radius - width / 2, outer = radius + width / 2;
    // The double fmod brings negative differences into [0, 360), so an arc may pass through 0:
    // from 300 to 60 the span is 120, and a point at 30 degrees lies 90 past the start, hence
    // inside.
    const double span = std::fmod(std::fmod(toDeg - fromDeg, 360) + 360, 360);
    shape([=](Point p) {
        const double dx = p.x - c.x, dy = c.y - p.y, d2 = dx * dx + dy * dy;
        if (d2 < inner * inner || d2 > outer * outer) return false;
        double angle = std::atan2(dy, dx) * 180 / kPi - fromDeg;
        angle = std::fmod(std::fmod(angle, 360) + 360, 360);
        return angle <= span;
    }, {c.x - outer, c.y - outer}, {c.x + outer, c.y + outer}, color, alpha);
}

tk::LazyPicture paintPicture(int w, int h, tk::TColor background, std::function<void(Painter&)> draw) {
    // The routine is moved into the closure and may run later and more than once, so it must not
    // refer to locals of the caller that are gone by then.
    return tk::LazyPicture(w, h, [w, h, background, draw = std::move(draw)](int scale) {
        tk::Bitmap bitmap(scale * w, scale * h, background);
        Painter painter(bitmap, scale);
        draw(painter);
        return bitmap;
    });
}

}  // namespace app::artwork
