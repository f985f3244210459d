#include "app/artwork/artwork.h"
#include "app/artwork/letters.h"
#include "app/artwork/parts.h"

// The four pictures of the start panel, 120 x 40 on white.
namespace app::artwork {

namespace {

constexpr int kPanelW = 120, kPanelH = 40;

// The left edge of a word of squares `unit` pixels wide, centred across the picture.
int centredX(const Lettering& word, int unit) { return (kPanelW - word.width * unit) / 2; }

}  // namespace

tk::LazyPicture spacePicture() {
    return paintPicture(kPanelW, kPanelH, tk::clWhite, [](Painter& p) {
        const Lettering word = spellOut("SPACE", LetterFace::Large);
        const int unit = 4, x = centredX(word, unit), y = (kPanelH - word.height * unit) / 2;
        static constexpr int kLetterColours[] = {0, 1, 3, 4, 6};
        drawBlockLetters(p, word, x, y, unit, [](int letter) {
            return blockColour(kLetterColours[letter % 5]);
        });
    });
}

tk::LazyPicture fullPicture() {
    return paintPicture(kPanelW, kPanelH, tk::clWhite, [](Painter& p) {
        // A small board, walled on three sides and filled to the brim; the last figure sticks
        // out over the top.
        constexpr int cell = 4, cols = 7, rows = 8, left = 4, top = 6;
        constexpr tk::TColor wall = tk::rgb(120, 124, 136);
        p.block(left - 2, top, 2, rows * cell + 2, wall);
        p.block(left + cols * cell, top, 2, rows * cell + 2, wall);
        p.block(left - 2, top + rows * cell, cols * cell + 4, 2, wall);
        // Colours laid out as interlocking figures.
        static constexpr const char* kFill[rows] = {
            "0011233", "0412233", "4445566", "1115066", "2215003", "2645533", "6644513", "6224111",
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                p.block(left + c * cell, top + r * cell, cell, blockColour(kFill[r][c] - '0'));
        for (int c = 2; c < 5; ++c) p.block(left + c * cell, top - cell, cell, blockColour(5));
        p.block(left + 3 * cell, top - 2 * cell + 2, cell, blockColour(5));

        const Lettering first = spellOut("FULL OF", LetterFace::Large);
        const Lettering second = spellOut("BLOCKS", LetterFace::Large);
        const int unit = 2, textLeft = 40, textWidth = kPanelW - textLeft - 2;
        const tk::TColor upper = tk::rgb(250, 96, 80), lower = tk::rgb(178, 20, 20);
        const tk::TColor outline = tk::rgb(90, 10, 10);
        drawSolidLetters(p, first, textLeft + (textWidth - first.width * unit) / 2, 4, unit, upper,
                         lower, outline);
        drawSolidLetters(p, second, textLeft + (textWidth - second.width * unit) / 2, 22, unit, upper,
                         lower, outline);
    });
}

tk::LazyPicture airPicture() {
    return paintPicture(kPanelW, kPanelH, tk::clWhite, [](Painter& p) {
        const Lettering word = spellOut("OUT OF AIR", LetterFace::Large);
        const int unit = 2;
        drawSolidLetters(p, word, centredX(word, unit), 2, unit, tk::rgb(80, 140, 240),
                         tk::rgb(24, 60, 170), tk::rgb(16, 30, 90));
        // Locked blocks with a closed pocket in the middle, and the insect on its back inside.
        constexpr int cell = 4, top = 20, cols = kPanelW / cell, rows = 5;
        constexpr int pocketFrom = 12, pocketTo = 17;  // columns of the pocket, rows 1 to 3
        // The uneven surface: how many cells of the top row are missing, by column.
        static constexpr const char* kSurface = "110001100000111111111000011001";
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const bool pocket = r >= 1 && r <= 3 && c >= pocketFrom && c < pocketTo;
                const bool open = r == 0 && kSurface[c] == '1' && (c < pocketFrom - 1 || c > pocketTo);
                if (!pocket && !open)
                    p.block(c * cell, top + r * cell, cell, blockColour((c + 2 * r) / 3 + r));
            }
        p.setFrame(insectFrame(pocketFrom * cell + 2, top + 4 * cell - 13.4, 17, false, true));
        drawInsect(p, InsectView::Side, true);
        p.setFrame({});
    });
}

tk::LazyPicture diePicture() {
    return paintPicture(kPanelW, kPanelH, tk::clWhite, [](Painter& p) {
        constexpr int cell = 8, floorY = 34;
        constexpr tk::TColor ground = tk::rgb(128, 132, 144);
        p.block(0, floorY, kPanelW, kPanelH - floorY, ground);
        // The block, a square figure of four cells, just hitting the floor between the insects.
        constexpr int bx = 52, by = floorY - 2 * cell;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) p.block(bx + i * cell, by + j * cell, cell, blockColour(0));
        // Speed lines above it and a burst of dust where it lands.
        constexpr tk::TColor streak = tk::rgb(150, 160, 190);
        for (int i = 0; i < 4; ++i) {
            const double x = bx + 2 + i * 4;
            p.stroke({x, 1.5 + (i % 2) * 3}, {x, by - 3.0}, 1.2, streak);
        }
        constexpr tk::TColor dust = tk::rgb(236, 180, 40);
        for (int side : {-1, 1}) {
            const double cx = bx + 8 + side * 12.0;
            p.stroke({cx, floorY - 2.0}, {cx + side * 5.0, floorY - 6.0}, 1.4, dust);
            p.stroke({cx - side * 1.0, floorY - 5.0}, {cx + side * 2.0, floorY - 11.0}, 1.4, dust);
            p.stroke({cx + side * 1.0, floorY - 1.0}, {cx + side * 7.0, floorY - 1.5}, 1.4, dust);
        }
        // Two insects, one on each side, facing the crash.
        constexpr double size = 22;
        const double feet = floorY - size * 23.2 / 25;
        p.setFrame(insectFrame(12, feet, size, false));
        drawInsect(p, InsectView::Side);
        p.setFrame(insectFrame(kPanelW - 12 - size, feet, size, true));
        drawInsect(p, InsectView::Side);
        p.setFrame({});
        // Both are startled.
        constexpr tk::TColor alarm = tk::rgb(220, 30, 30);
        for (double x : {30.0, kPanelW - 30.0}) {
            p.stroke({x, 3.0}, {x, 8.5}, 2.0, alarm);
            p.circle({x, 11.6}, 1.1, alarm);
        }
    });
}

}  // namespace app::artwork
