#include <cmath>
#include <string>
#include <vector>

#include "app/artwork/artwork.h"
#include "app/artwork/letters.h"
#include "app/artwork/parts.h"

// The About box's pictures: the maker's promotional picture and the product-family strip.
namespace app::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A star with `points` tips round the centre, the first tip straight up.
std::vector<Point> star(Point centre, double outer, double inner, int points) {
    std::vector<Point> pts;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer, a = -kPi / 2 + i * kPi / points;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

// A small four-pointed glint.
void sparkle(Painter& p, Point at, double size, tk::TColor colour) {
    p.polygon(star(at, size, size * 0.28, 4), colour);
}

// A plain light plate on which the About box writes a caption, with a soft shade on its
// upper and left edges.
void captionPlate(Painter& p, int x, int y, int w, int h) {
    const tk::TColor plate = tk::rgb(242, 246, 254), shade = tk::rgb(196, 208, 236);
    p.fill(x, y, w, h, plate);
    p.fill(x, y, w, 1, shade);
    p.fill(x, y, 1, h, shade);
}

}  // namespace

tk::LazyPicture promoPicture() {
    constexpr int w = 82, h = 89;
    return paintPicture(w, h, tk::clWhite, [](Painter& p) {
        p.gradient(0, 0, w, h, tk::rgb(255, 246, 214), tk::rgb(196, 222, 255));
        // A glow behind the star.
        const Point centre{41, 21};
        for (int i = 5; i >= 1; --i) p.circle(centre, 4.0 + 4.0 * i, tk::rgb(255, 252, 210), 0.3);

        // A stepped tower of blocks on the ground, reaching up to the star.
        constexpr int cell = 10, ground = 86;
        p.block(0, ground, w, h - ground, tk::rgb(110, 150, 90));
        static constexpr const char* kRows[] = {"0123456", "35602", "614", "0"};
        for (int r = 0; r < 4; ++r) {
            const int n = int(std::char_traits<char>::length(kRows[r])), left = (w - n * cell) / 2;
            for (int c = 0; c < n; ++c)
                p.block(left + c * cell, ground - (r + 1) * cell, cell, blockColour(kRows[r][c] - '0'));
        }

        // The star, gold inside a darker rim, with a lighter upper-left half.
        const std::vector<Point> outline = star(centre, 17, 7.2, 5);
        p.polygon(outline, tk::rgb(176, 96, 0));
        const std::vector<Point> body = inset(outline, 1.2);
        p.polygon(body, tk::rgb(255, 196, 24));
        p.shape([&](Point q) { return q.x + q.y < centre.x + centre.y - 1 && insidePolygon(body, q); },
                {centre.x - 17, centre.y - 17}, {centre.x + 17, centre.y + 17}, tk::rgb(255, 232, 110));
        sparkle(p, {14, 12}, 4.5, tk::clWhite);
        sparkle(p, {68, 9}, 3.5, tk::clWhite);
        sparkle(p, {70, 36}, 3.0, tk::rgb(255, 236, 150));
        sparkle(p, {12, 38}, 2.6, tk::rgb(255, 236, 150));
    });
}

tk::LazyPicture familyStrip() {
    constexpr int w = 241, h = 42;
    return paintPicture(w, h, tk::clWhite, [](Painter& p) {
        p.gradient(0, 0, w, h, tk::rgb(226, 236, 252), tk::rgb(178, 198, 236));
        const tk::TColor edge = tk::rgb(60, 80, 140);
        p.fill(0, 0, w, 1, edge);
        p.fill(0, h - 1, w, 1, edge);
        p.fill(0, 0, 1, h, edge);
        p.fill(w - 1, 0, 1, h, edge);
        // Room for the two captions the box writes over the strip.
        captionPlate(p, 3, 6, 67, 31);
        captionPlate(p, 179, 6, 55, 31);

        // The family name over a row of blocks in the family's colours.
        const Lettering name = spellOut("MENTAVIO", LetterFace::Large, 2);
        const int unit = 2, middle = (70 + 179) / 2, x = middle - name.width * unit / 2;
        drawSolidLetters(p, name, x, 6, unit, tk::rgb(96, 140, 236), tk::rgb(24, 44, 150),
                         tk::rgb(10, 18, 70));
        constexpr int block = 8, count = 7, gap = 2;
        const int left = middle - (count * block + (count - 1) * gap) / 2;
        for (int i = 0; i < count; ++i) p.block(left + i * (block + gap), 27, block, blockColour(i));
    });
}

}  // namespace app::artwork
