#pragma once
#include <optional>
#include <vector>

#include "engine/board.h"
#include "engine/figure.h"
#include "engine/fit.h"

namespace engine {

// Why a game ended.
enum class GameEnd {
    None,
    BoardFull,      // the next figure had no room at the top
    InsectCrushed,  // the falling figure covered the insect
    OutOfAir,       // the insect's air ran out
};

// Everything a game is: the board and what falls into it, the score and the drop, the insect and
// its air, the setup the game was started with, and where the game stands. A plain value: the
// rules change it, the main window shows it, and nothing in it refers to a window or a timer.
// The random generator is not part of it: the rules that draw take it as an argument.
struct GameState {
    static constexpr int BlockTableSize = 501;

    engine::Board Board{};
    engine::AirMarks AirMarks{};
    int BoardWidth = 10;
    int BoardHeight = 20;
    std::vector<TFigure> Blocks;  // the block table, at most BlockTableSize entries
    std::optional<TFigure> CurrentFigure;
    std::optional<TFigure> NextFigure;
    int FigureX = 0;
    int FigureY = 0;

    int Score = 0;
    int LocksSinceClear = 0;
    int DropStartRow = 0;

    // The insect, as the painters see it, and its air.
    bool InsectOn = false;
    int InsectX = 0;
    int InsectY = 0;
    int InsectHeading = 1;  // +1 right, -1 left
    int ClimbCounter = 0;
    int AirCountdown = -1;
    int AirSize = 0;
    int LastAir = 0;
    int AirVisits = 0;  // the running count of the air's flood fill

    // The setup as the last set-up read it.
    int CurrSetup = -1;
    int FFrom = 0, FTo = 0, FWith = 1;
    bool AppBlockOn = false;
    bool DisBlockOn = false;
    // Whether a magic block that appears or vanishes checks the insect's air again.
    bool DAOxyg = true;

    // Counts every set-up and every game over. A handler that runs the message loop, or calls
    // something that may end the game, notes it first and returns at once when it has changed.
    unsigned GameNumber = 0;
    bool Prepared = false;  // a game is set up
    bool Started = false;   // its first Space was pressed
    bool Paused = false;
    bool Dropping = false;  // the drop animation runs
    bool Locking = false;   // a figure is being locked in
    // A game kept at the last exit and shown paused at this start, which Space has not taken up
    // yet: a new game asks before it replaces it.
    bool Restored = false;
    GameEnd Ended = GameEnd::None;

    int BlockCount() const { return int(Blocks.size()); }
    // The board empties and the block table and the figures go.
    void FreeGameObjects() {
        clearBoard(Board);
        Blocks.clear();
        NextFigure.reset();
        CurrentFigure.reset();
    }
    // Gravity, the keys and the magic blocks act only while this holds.
    bool running() const { return Prepared && Started && !Paused && Ended == GameEnd::None; }
    // A game set up and waiting for Space: its first, or to resume after a pause.
    bool waitingForSpace() const { return Prepared && Ended == GameEnd::None && (!Started || Paused); }

    bool FigureCollides(int x, int y) const {
        return !CurrentFigure || figureCollides(Board, BoardWidth, BoardHeight, CurrentFigure->Cells, x, y);
    }
    bool FigureCovers(int col, int row) const {
        return CurrentFigure && figureCovers(CurrentFigure->Cells, FigureX, FigureY, col, row);
    }
};

}  // namespace engine
