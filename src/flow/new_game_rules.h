#pragma once
#include <algorithm>

namespace flow {

// Where the board grid goes inside the 199 x 357 board area: the largest cell of at most 20
// pixels for which the columns and rows, each with its one-pixel line, fit with the 3-pixel frame.
struct BoardLayout {
    int cell, width, height, left, top;
};
inline BoardLayout boardLayout(int boardWidth, int boardHeight) {
    const int cell = std::min({(187 - boardWidth) / boardWidth, (347 - boardHeight) / boardHeight, 20});
    const int width = (cell + 1) * boardWidth + 3;
    const int height = (cell + 1) * boardHeight + 3;
    return {cell, width, height, (199 - 4 - width) / 2 + 2, (357 - 4 - height) / 2 + 2};
}

// The pre-filled rows brought within the board: rows FFrom .. FTo - 1 counted from the bottom,
// the top five rows always left free, and at least one gap in every row.
struct FillRows {
    int from, to, with;
};
inline FillRows fillBounds(int from, int to, int with, int boardWidth, int boardHeight) {
    from = std::clamp(from, 0, boardHeight - 6);
    to = std::max(to, from + 1);
    to = std::min(to, boardHeight - 5);
    with = std::min(with, boardWidth - 1);
    return {from, to, with};
}

// The timer interval of a magic-block frequency choice; 0 for a choice that leaves it unchanged.
inline int magicBlockInterval(int frequencyCode) {
    switch (frequencyCode) {
    case 0: return 500;
    case 1: return 2000;
    case 2: return 10000;
    case 3: return 50000;
    case 4: return 200000;
    default: return 0;
    }
}

// Colour of a pre-filled or appearing block: a grey-to-light value drawn over the whole 24 bits,
// so carries pass from one channel into the next.
constexpr int MagicColorBase = 0x606060;
constexpr int MagicColorRange = 0x606060;

}  // namespace flow
