#include "app/artwork/letters.h"

#include <array>
#include <string>

namespace app::artwork {

namespace {

// One letter: its rows, top to bottom, '#' a square and ' ' empty; all rows of a letter have the
// same length, which is the letter's width.
using Rows = std::array<const char*, 7>;

// The large face, seven squares high. Round letters keep open corners so they read as round.
constexpr std::array<Rows, 26> kLarge = {{
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
    {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"},  // C
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
    {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"},  // G
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
    {"###", " # ", " # ", " # ", " # ", " # ", "###"},                // I
    {"  ###", "    #", "    #", "    #", "#   #", "#   #", " ### "},  // J
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
    {"#   ", "#   ", "#   ", "#   ", "#   ", "#   ", "####"},          // L
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
    {"#   #", "##  #", "##  #", "# # #", "#  ##", "#  ##", "#   #"},  // N
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
    {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
    {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"},  // W
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
}};

// The small face, five squares high, for captions inside the start-panel pictures.
using SmallRows = std::array<const char*, 5>;
constexpr std::array<SmallRows, 26> kSmall = {{
    {"###", "# #", "###", "# #", "# #"},                  // A
    {"## ", "# #", "## ", "# #", "## "},                  // B
    {"###", "#  ", "#  ", "#  ", "###"},                  // C
    {"## ", "# #", "# #", "# #", "## "},                  // D
    {"###", "#  ", "## ", "#  ", "###"},                  // E
    {"###", "#  ", "## ", "#  ", "#  "},                  // F
    {"###", "#  ", "# #", "# #", "###"},                  // G
    {"# #", "# #", "###", "# #", "# #"},                  // H
    {"#", "#", "#", "#", "#"},                            // I
    {"  #", "  #", "  #", "# #", "###"},                  // J
    {"# #", "# #", "## ", "# #", "# #"},                  // K
    {"#  ", "#  ", "#  ", "#  ", "###"},                  // L
    {"#   #", "## ##", "# # #", "#   #", "#   #"},        // M
    {"#  #", "## #", "# ##", "#  #", "#  #"},             // N
    {"###", "# #", "# #", "# #", "###"},                  // O
    {"###", "# #", "###", "#  ", "#  "},                  // P
    {"###", "# #", "# #", "###", "  #"},                  // Q
    {"## ", "# #", "## ", "# #", "# #"},                  // R
    {"###", "#  ", "###", "  #", "###"},                  // S
    {"###", " # ", " # ", " # ", " # "},                  // T
    {"# #", "# #", "# #", "# #", "###"},                  // U
    {"# #", "# #", "# #", "# #", " # "},                  // V
    {"#   #", "#   #", "# # #", "# # #", " # # "},        // W
    {"# #", "# #", " # ", "# #", "# #"},                  // X
    {"# #", "# #", " # ", " # ", " # "},                  // Y
    {"###", "  #", " # ", "#  ", "###"},                  // Z
}};

const char* rowOf(LetterFace face, int letter, int row) {
    return face == LetterFace::Large ? kLarge[std::size_t(letter)][std::size_t(row)]
                                     : kSmall[std::size_t(letter)][std::size_t(row)];
}

int letterIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    return -1;
}

}  // namespace

Lettering spellOut(std::string_view text, LetterFace face, int gap) {
    const int rows = face == LetterFace::Large ? 7 : 5;
    const int spaceWidth = face == LetterFace::Large ? 3 : 2;
    // First pass: the column where each letter starts.
    struct Placed { int letter, glyph, column; };
    std::vector<Placed> placed;
    int column = 0, index = 0;
    for (char c : text) {
        const int glyph = letterIndex(c);
        if (c == ' ') {
            column += spaceWidth;
        } else if (glyph >= 0) {
            placed.push_back({index, glyph, column});
            column += int(std::string(rowOf(face, glyph, 0)).size()) + gap;
        } else {
            continue;
        }
        ++index;
    }
    Lettering word;
    word.width = placed.empty() ? 0 : column - gap;
    word.height = rows;
    word.squares.assign(std::size_t(word.width > 0 ? word.width : 0) * rows, -1);
    for (const Placed& p : placed)
        for (int y = 0; y < rows; ++y) {
            const char* row = rowOf(face, p.glyph, y);
            for (int x = 0; row[x]; ++x)
                if (row[x] == '#') word.squares[std::size_t(y) * word.width + p.column + x] = p.letter;
        }
    return word;
}

void drawBlockLetters(Painter& painter, const Lettering& word, int x, int y, int unit,
                      const std::function<tk::TColor(int letter)>& colourOf) {
    for (int row = 0; row < word.height; ++row)
        for (int col = 0; col < word.width; ++col) {
            const int letter = word.letterAt(col, row);
            if (letter >= 0) painter.block(x + col * unit, y + row * unit, unit, colourOf(letter));
        }
}

void drawSolidLetters(Painter& painter, const Lettering& word, int x, int y, int unitX, int unitY,
                      tk::TColor top, tk::TColor bottom, tk::TColor outline) {
    // Worked out per device pixel: the outline is one logical pixel wide at every density, the
    // rims are one device pixel, so the doubled picture shows more of the letters' body.
    const int s = painter.scale(), spanX = unitX * s, spanY = unitY * s;
    const int w = word.width * spanX, h = word.height * spanY;
    auto inside = [&](int px, int py) {
        return px >= 0 && py >= 0 && word.letterAt(px / spanX, py / spanY) >= 0;
    };
    const int ox = x * s, oy = y * s;
    for (int py = -s; py < h + s; ++py)
        for (int px = -s; px < w + s; ++px) {
            if (inside(px, py)) {
                const tk::TColor body = mix(top, bottom, h > 1 ? double(py) / (h - 1) : 0);
                tk::TColor c = body;
                if (!inside(px, py - 1)) c = mix(body, tk::clWhite, 0.55);
                else if (!inside(px, py + 1)) c = shadowOf(body);
                else if (!inside(px - 1, py)) c = mix(body, tk::clWhite, 0.3);
                else if (!inside(px + 1, py)) c = mix(body, shadowOf(body), 0.5);
                painter.devicePixel(ox + px, oy + py, c);
                continue;
            }
            // Outline: within one logical pixel (square neighbourhood) of the letters.
            bool near = false;
            for (int dy = -s; dy <= s && !near; ++dy)
                for (int dx = -s; dx <= s && !near; ++dx) near = inside(px + dx, py + dy);
            if (near) painter.devicePixel(ox + px, oy + py, outline);
        }
}

}  // namespace app::artwork
