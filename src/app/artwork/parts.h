#pragma once
#include <array>

#include "app/artwork/painter.h"

// Pieces shared by the picture routines.
namespace app::artwork {

// The colours of the pictures' blocks: bright, clearly apart, and each with visible bevel edges.
inline constexpr std::array<tk::TColor, 7> kBlockColours = {
    tk::rgb(222, 44, 44),   // red
    tk::rgb(240, 140, 24),  // orange
    tk::rgb(232, 200, 28),  // yellow
    tk::rgb(52, 172, 64),   // green
    tk::rgb(28, 168, 204),  // cyan
    tk::rgb(44, 84, 212),   // blue
    tk::rgb(150, 62, 192),  // purple
};

inline tk::TColor blockColour(int i) {
    const int n = int(kBlockColours.size());
    return kBlockColours[std::size_t(((i % n) + n) % n)];
}

// How the insect is drawn: from the side, walking to the right (mirror the frame for left), or
// from the back, head up, as when it climbs.
enum class InsectView { Side, Back };

// Draws the insect into the 25 x 25 box of the painter's current frame. A dazed insect has
// crossed-out eyes (it is drawn lying on its back by turning the frame upside down).
void drawInsect(Painter& painter, InsectView view, bool dazed = false);

// The frame that puts the 25 x 25 insect box at (x, y) in `size` logical pixels; mirrored
// turns it to face left, upsideDown lays it on its back.
Frame insectFrame(double x, double y, double size, bool mirrored = false, bool upsideDown = false);

}  // namespace app::artwork
