#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "app/artwork/painter.h"

namespace app::artwork {

// Block letters: each letter is a small grid of squares (7 rows for the large face, 5 for the
// small one), so that a word can be built from the same raised blocks as the game's figures.
enum class LetterFace { Large, Small };

// A word laid out on the letter grid: every square holds the index of the letter it belongs to
// (counting the letters of the text, spaces included) or -1 where it is empty.
struct Lettering {
    int width = 0, height = 0;
    std::vector<int> squares;

    int letterAt(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? -1 : squares[std::size_t(y) * width + x];
    }
};

// Lays out the text (letters A-Z and spaces; anything else is left out) with `gap` empty
// columns between letters.
Lettering spellOut(std::string_view text, LetterFace face, int gap = 1);

// Draws every square as a raised block of unit x unit logical pixels, top-left corner at (x, y);
// colourOf gives the colour of a letter from its index.
void drawBlockLetters(Painter& painter, const Lettering& word, int x, int y, int unit,
                      const std::function<tk::TColor(int letter)>& colourOf);

// Draws the word as solid letters: a vertical colour ramp from `top` to `bottom`, a lighter rim
// on the upper edges and a one-pixel `outline` all round.
// Squares are unitX wide and unitY high.
void drawSolidLetters(Painter& painter, const Lettering& word, int x, int y, int unitX, int unitY,
                      tk::TColor top, tk::TColor bottom, tk::TColor outline);
inline void drawSolidLetters(Painter& painter, const Lettering& word, int x, int y, int unit,
                             tk::TColor top, tk::TColor bottom, tk::TColor outline) {
    drawSolidLetters(painter, word, x, y, unit, unit, top, bottom, outline);
}

}  // namespace app::artwork
