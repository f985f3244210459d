#include "flow/prefilled_rows.h"

namespace flow {

void fillRows(engine::Board& board, int boardWidth, int boardHeight, const FillRows& rows, tk::Random& random) {
    for (int fromBottom = rows.from; fromBottom < rows.to; ++fromBottom) {
        const int y = boardHeight - 1 - fromBottom;
        for (int placed = 0; placed < rows.with; ++placed) {
            int x = random.random(boardWidth);
            while (board[x][y].Occupied) x = random.random(boardWidth);
            board[x][y].Fill(tk::TColor(MagicColorBase + random.random(MagicColorRange)));
        }
    }
}

}  // namespace flow
