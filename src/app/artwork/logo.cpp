#include "app/artwork/artwork.h"
#include "app/artwork/letters.h"
#include "app/artwork/parts.h"

namespace app::artwork {

namespace {

constexpr int kLogoW = 82, kLogoH = 89;
constexpr int kCell = 8;                  // the logo's block size
constexpr int kGridX = 1, kGridY = 1;     // where its grid of 10 x 11 cells starts

// Thin lines of a board behind everything, one device pixel wide at every density.
void boardLines(Painter& p, tk::TColor line) {
    const int s = p.scale();
    for (int py = 0; py < kLogoH * s; ++py)
        for (int px = 0; px < kLogoW * s; ++px)
            if ((px - kGridX * s) % (kCell * s) == 0 || (py - kGridY * s) % (kCell * s) == 0)
                p.devicePixel(px, py, line);
}

void cell(Painter& p, int col, int row, tk::TColor colour) {
    p.block(kGridX + col * kCell, kGridY + row * kCell, kCell, colour);
}

// A figure given as rows of '#' cells, its top-left cell at (col, row); with `trail`, speed
// lines above it show it falling.
void fallingFigure(Painter& p, std::initializer_list<const char*> rows, int col, int row,
                   int yOffset, tk::TColor colour, tk::TColor sky, bool trail) {
    int r = 0;
    for (const char* line : rows) {
        for (int c = 0; line[c]; ++c) {
            if (line[c] != '#') continue;
            const bool topOfColumn = r == 0 || rows.begin()[r - 1][c] != '#';
            const int x = kGridX + (col + c) * kCell;
            const int y = kGridY + (row + r) * kCell + yOffset;
            if (trail && topOfColumn) {
                // Two speed lines that fade out upwards.
                const tk::TColor streak = mix(colour, tk::clWhite, 0.4);
                for (int k = 1; k <= 9; ++k) {
                    const tk::TColor c = mix(sky, streak, 0.75 - 0.08 * k);
                    p.fill(x + 2, y - k, 1, 1, c);
                    if (k <= 6) p.fill(x + 5, y - k, 1, 1, c);
                }
            }
            p.block(x, y, kCell, colour);
        }
        ++r;
    }
}

}  // namespace

tk::LazyPicture logo() {
    return paintPicture(kLogoW, kLogoH, tk::clBlack, [](Painter& p) {
        const tk::TColor skyTop = tk::rgb(14, 20, 62), skyBottom = tk::rgb(44, 74, 160);
        p.gradient(0, 0, kLogoW, kLogoH, skyTop, skyBottom);
        boardLines(p, tk::rgb(56, 76, 140));

        const tk::TColor sky = mix(skyTop, skyBottom, 0.2);
        fallingFigure(p, {"###", " # "}, 0, 0, 2, blockColour(6), sky, false);
        fallingFigure(p, {"#", "#", "##"}, 4, 0, -3, blockColour(1), sky, true);
        fallingFigure(p, {" ##", "## "}, 7, 1, -1, blockColour(3), sky, true);

        // The pile of locked blocks at the bottom, four rows with a ragged top.
        static constexpr const char* kPile[] = {
            "5..4....22",
            "55044.3322",
            "5004113366",
            "0111.13666",
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 10; ++c)
                if (kPile[r][c] != '.') cell(p, c, 7 + r, blockColour(kPile[r][c] - '0'));

        // The name, in gold with a dark drop shadow, across the middle.
        const Lettering name = spellOut("BRIXEL", LetterFace::Large, 2);
        const int ux = 2, uy = 3, x = (kLogoW - name.width * ux) / 2, y = 33;
        const tk::TColor shade = tk::rgb(8, 10, 30);
        drawSolidLetters(p, name, x + 1, y + 1, ux, uy, shade, shade, shade);
        drawSolidLetters(p, name, x, y, ux, uy, tk::rgb(255, 244, 150), tk::rgb(238, 120, 12),
                         tk::rgb(70, 24, 0));

        // A frame round the whole picture.
        const tk::TColor rim = tk::rgb(8, 10, 30);
        p.fill(0, 0, kLogoW, 1, rim);
        p.fill(0, kLogoH - 1, kLogoW, 1, rim);
        p.fill(0, 0, 1, kLogoH, rim);
        p.fill(kLogoW - 1, 0, 1, kLogoH, rim);
    });
}

}  // namespace app::artwork
