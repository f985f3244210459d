#include <vector>

#include "app/artwork/artwork.h"
#include "app/artwork/parts.h"

// The faces of the tool window's four picture buttons: blue arrows with a dark outline on the
// button-face colour.
namespace app::artwork {

namespace {

constexpr int kGlyph = 16;
constexpr tk::TColor kFace = tk::rgb(0xD4, 0xD0, 0xC8);
constexpr tk::TColor kOutline = tk::rgb(16, 28, 84);
constexpr tk::TColor kFill = tk::rgb(40, 92, 210);
constexpr tk::TColor kShine = tk::rgb(120, 170, 250);
constexpr double kOutlineWidth = 1.0;

// A filled shape inside a dark outline, lighter on its upper half.
void outlinedPolygon(Painter& p, const std::vector<Point>& shape, double shineBelow) {
    p.polygon(shape, kOutline);
    const std::vector<Point> inner = inset(shape, kOutlineWidth);
    p.polygon(inner, kFill);
    Point lo = inner[0], hi = inner[0];
    for (const Point& q : inner) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    p.shape([&](Point q) { return q.y < shineBelow && insidePolygon(inner, q); }, lo, hi, kShine);
}

// An arrow pointing right in the glyph's box; the frame turns it to the other directions.
tk::LazyPicture arrow(double degrees) {
    return paintPicture(kGlyph, kGlyph, kFace, [degrees](Painter& p) {
        // Turn around the box centre; the shine stays on the upper side after the turn, so it is
        // drawn in the turned frame only for the shape and tested in picture coordinates.
        const Frame turn = Frame::translate(8, 8).then(Frame::rotated(degrees)).then(Frame::translate(-8, -8));
        std::vector<Point> shape = {{1.5, 5.5}, {8, 5.5}, {8, 1.5}, {14.8, 8},
                                    {8, 14.5}, {8, 10.5}, {1.5, 10.5}};
        for (Point& q : shape) q = turn.map(q);
        outlinedPolygon(p, shape, 8);
    });
}

}  // namespace

tk::LazyPicture leftGlyph() { return arrow(180); }
tk::LazyPicture rightGlyph() { return arrow(0); }
tk::LazyPicture downGlyph() { return arrow(90); }

tk::LazyPicture rotateGlyph() {
    return paintPicture(kGlyph, kGlyph, kFace, [](Painter& p) {
        // Most of a ring, turning clockwise, with the arrowhead at its top end pointing right.
        const Point centre{7.5, 9.2};
        const double radius = 4.6, width = 2.3, from = 90, to = 0;
        const std::vector<Point> head = {{7.0, 0.3}, {14.6, 4.6}, {7.0, 8.9}};
        p.arc(centre, radius, width + 2 * kOutlineWidth, from, to, kOutline);
        p.polygon(head, kOutline);
        // The fill runs on into the head so that no outline shows where the two meet.
        p.arc(centre, radius, width, from - 12, to, kFill);
        const std::vector<Point> inner = inset(head, kOutlineWidth);
        p.polygon(inner, kFill);
        // The upper side catches the light.
        p.arc(centre, radius + width / 4, width / 2, 100, 200, kShine);
        p.shape([&](Point q) { return q.y < 4.6 && insidePolygon(inner, q); }, {6, 0}, {15, 5}, kShine);
    });
}

}  // namespace app::artwork
