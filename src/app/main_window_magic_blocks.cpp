// Magic blocks: single blocks that appear in empty cells and vanish from locked ones while a
// game runs, each kind at its own frequency.
#include "app/main_window.h"
#include "flow/new_game_rules.h"

namespace app {

void TForm1::TimerATimer() {
    const int y = 5 + Random.random(BoardHeight - 5);
    const int x = Random.random(BoardWidth);
    int free = 0;
    for (int c = 0; c < BoardWidth; ++c) free += !Board[c][y].Occupied;
    if (InsectOn && x == InsectX && y == InsectY) return;
    // The last empty cell of a row never fills: a magic block completes no row.
    if (free < 2) return;
    if (Board[x][y].Occupied || FigureCovers(x, y)) return;
    Board[x][y].Fill(tk::TColor(flow::MagicColorBase + Random.random(flow::MagicColorRange)));
    GameGrid.paintCell(x, y);
    if (InsectOn && DAOxyg) CheckOxygen();
}

void TForm1::TimerDTimer() {
    const int x = Random.random(BoardWidth);
    const int y = Random.random(BoardHeight);
    if (!Board[x][y].Occupied) return;
    Board[x][y].Clear();
    GameGrid.paintCell(x, y);
    if (InsectOn && DAOxyg) CheckOxygen();
}

}  // namespace app
