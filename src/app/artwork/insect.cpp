#include <array>

#include "app/artwork/artwork.h"
#include "app/artwork/parts.h"

namespace app::artwork {

namespace {

constexpr tk::TColor kShell = tk::rgb(220, 34, 30);
constexpr tk::TColor kShellDark = tk::rgb(150, 16, 14);
constexpr tk::TColor kInk = tk::rgb(24, 20, 22);
constexpr tk::TColor kLeg = tk::rgb(40, 34, 36);
constexpr tk::TColor kEyeWhite = tk::rgb(255, 255, 255);
constexpr int kBox = 25;

void drawEye(Painter& p, Point at, double r, bool dazed) {
    if (dazed) {
        const double d = r * 0.8;
        p.circle(at, r, kEyeWhite);
        p.stroke({at.x - d, at.y - d}, {at.x + d, at.y + d}, 0.7, kInk);
        p.stroke({at.x - d, at.y + d}, {at.x + d, at.y - d}, 0.7, kInk);
        return;
    }
    p.circle(at, r, kEyeWhite);
    p.circle({at.x + r * 0.4, at.y + r * 0.05}, r * 0.5, kInk);
}

// A leg of two segments, thinner below the knee.
void drawLeg(Painter& p, Point hip, Point knee, Point foot, double width) {
    p.stroke(hip, knee, width, kLeg);
    p.stroke(knee, foot, width * 0.9, kLeg);
}

// Walking to the right, seen from the side: a round red shell with black spots, a black head
// with a big white eye, antennae and three legs standing on the bottom of the box.
void drawSide(Painter& p, bool dazed) {
    // Legs first, so that the body covers their roots.
    drawLeg(p, {5.0, 17.5}, {3.0, 19.8}, {2.4, 22.8}, 1.7);
    drawLeg(p, {9.8, 18.0}, {9.0, 20.4}, {8.6, 23.0}, 1.7);
    drawLeg(p, {14.2, 17.5}, {16.0, 19.8}, {16.6, 22.8}, 1.7);
    // Underside, then the shell: a dome with a dark rim, spots and a shine.
    p.ellipse({10.0, 17.2}, 8.2, 2.8, kInk);
    auto dome = [](double cx, double cy, double rx, double ry) {
        return [=](Point q) {
            const double u = (q.x - cx) / rx, v = (q.y - cy) / ry;
            return q.y <= cy + 0.6 && u * u + v * v <= 1;
        };
    };
    p.shape(dome(9.8, 16.6, 9.2, 10.2), {0, 5}, {20, 18}, kInk);
    p.shape(dome(9.8, 16.6, 8.1, 9.1), {1, 6}, {19, 18}, kShell);
    p.shape(dome(9.8, 16.6, 8.1, 1.9), {1, 14}, {19, 18}, kShellDark);
    p.circle({6.4, 11.0}, 1.7, kInk);
    p.circle({11.8, 9.4}, 1.7, kInk);
    p.circle({14.6, 13.4}, 1.5, kInk);
    p.circle({4.0, 14.8}, 1.2, kInk);
    p.circle({9.6, 14.0}, 1.4, kInk);
    p.ellipse({7.0, 8.9}, 2.3, 1.1, kEyeWhite, 0.75);
    // Antennae with round tips, then the head in front of the shell's edge.
    p.stroke({18.0, 12.0}, {19.0, 6.8}, 1.2, kInk);
    p.circle({19.0, 6.6}, 1.2, kInk);
    p.stroke({20.2, 12.4}, {23.2, 8.6}, 1.1, kInk);
    p.circle({23.2, 8.4}, 1.1, kInk);
    p.circle({19.2, 15.8}, 4.3, kInk);
    drawEye(p, {20.0, 14.6}, 1.9, dazed);
}

// Climbing, seen from the back with the head up: an oval shell split down the middle and six
// legs spread out to grip.
void drawBack(Painter& p, bool dazed) {
    const double cx = 12.5;
    for (double side : {-1.0, 1.0}) {
        auto at = [&](double x, double y) { return Point{cx + side * x, y}; };
        drawLeg(p, at(5.0, 10.5), at(9.0, 8.0), at(10.4, 4.4), 1.7);
        drawLeg(p, at(6.0, 14.5), at(10.2, 14.2), at(11.4, 11.6), 1.7);
        drawLeg(p, at(5.0, 18.5), at(9.0, 20.6), at(10.2, 23.8), 1.7);
        p.stroke(at(1.4, 3.0), at(4.2, 0.9), 0.9, kInk);
        p.circle(at(4.4, 0.8), 0.9, kInk);
    }
    p.circle({cx, 5.4}, 3.6, kInk);
    drawEye(p, {cx - 1.7, 4.7}, 1.2, dazed);
    drawEye(p, {cx + 1.7, 4.7}, 1.2, dazed);
    p.ellipse({cx, 14.6}, 8.2, 9.4, kInk);
    p.ellipse({cx, 14.6}, 7.1, 8.3, kShell);
    p.ellipse({cx, 8.2}, 5.4, 2.4, kInk);
    p.stroke({cx, 9.0}, {cx, 22.6}, 1.0, kInk);
    for (double side : {-1.0, 1.0}) {
        p.circle({cx + side * 3.6, 12.4}, 1.6, kInk);
        p.circle({cx + side * 3.8, 17.8}, 1.7, kInk);
        p.circle({cx + side * 1.6, 21.2}, 0.9, kInk);
    }
    p.ellipse({cx - 3.8, 10.2}, 1.2, 2.2, kEyeWhite, 0.7);
}

}  // namespace

Frame insectFrame(double x, double y, double size, bool mirrored, bool upsideDown) {
    const double k = size / kBox;
    return {mirrored ? -k : k, 0, 0, upsideDown ? -k : k, mirrored ? x + size : x,
            upsideDown ? y + size : y};
}

void drawInsect(Painter& painter, InsectView view, bool dazed) {
    if (view == InsectView::Side) drawSide(painter, dazed);
    else drawBack(painter, dazed);
}

std::array<tk::LazyPicture, 3> insectPictures() {
    const auto pose = [](InsectView view, bool mirrored) {
        return paintPicture(kBox, kBox, tk::clWhite, [view, mirrored](Painter& painter) {
            painter.setFrame(insectFrame(0, 0, kBox, mirrored));
            drawInsect(painter, view);
        });
    };
    return {pose(InsectView::Side, true), pose(InsectView::Side, false), pose(InsectView::Back, false)};
}

}  // namespace app::artwork
