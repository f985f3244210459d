// The falling figure under the player's keys and gravity, in virtual time.
#include "game_fixture.h"

namespace {

using testing_support::RunningGame;
using tk::Key;

class Moves : public RunningGame {
protected:
    const std::vector<std::string> bar{"..#..", "..#..", "..#..", "..#.."};  // four high
};

TEST_F(Moves, RotationNextToWallsAndLockedCellsLeavesTheFigureAsItWas) {
    // A vertical bar against the right wall: turned it would lie across columns 7..11.
    setFigure(bar, 7, 5);
    const engine::CellMatrix before = w().game().CurrentFigure->Cells;
    key(Key::Up);
    EXPECT_EQ(w().game().CurrentFigure->Cells, before);
    EXPECT_EQ(w().game().FigureX, 7);
    // In the open it turns into a horizontal bar on the top row of its box.
    setFigure(bar, 3, 5);
    key(Key::Up);
    EXPECT_TRUE(w().game().CurrentFigure->Cells[0][0] && w().game().CurrentFigure->Cells[3][0]);
    // A locked cell where the turned bar would go also blocks the turn.
    setFigure(bar, 3, 5);
    w().game().Board[6][5].Fill(tk::clRed);
    key(Key::Up);
    EXPECT_TRUE(w().game().CurrentFigure->Cells[2][3]);
}

TEST_F(Moves, ARestingFigureCanSlideOffALedgeBeforeTheNextTick) {
    setFigure({"#"}, 4, 18);  // a single cell resting on a ledge at (4, 19)
    w().game().Board[4][19].Fill(tk::clRed);
    w().Timer1.restart();
    key(Key::Right);
    EXPECT_EQ(w().game().FigureX, 5);
    loop.advance(700);  // the next tick finds room below and lets it fall instead of locking it
    EXPECT_EQ(w().game().FigureY, 19);
    EXPECT_TRUE(played.empty());
    loop.advance(700);
    EXPECT_EQ(played, std::vector<int>{sound::SoundPut});
    EXPECT_TRUE(w().game().Board[5][19].Occupied);
}

TEST_F(Moves, MovesStopAtTheWallsAndAtLockedCells) {
    setFigure({"#"}, -2, 3);  // the box may stand left of the board while its cells do not
    key(Key::Left);
    key(Key::Left);
    key(Key::Left);
    EXPECT_EQ(w().game().FigureX, -2);
    w().game().Board[0][3].Clear();
    w().game().FigureX = 1;
    w().game().Board[0][3].Fill(tk::clRed);
    key(Key::Left);
    EXPECT_EQ(w().game().FigureX, 1);
    EXPECT_EQ(w().game().DropStartRow, w().game().BoardHeight);
    key(Key::Right);
    EXPECT_EQ(w().game().DropStartRow, w().game().BoardHeight);  // no drop bonus for moving right
}

TEST_F(Moves, ADropFallsRowByRowAndLocksOneFullPeriodLater) {
    setFigure(bar, 3, 0);
    w().Timer1.restart();
    keyLater(100, Key::Space);
    loop.advance(100);
    // The drop has reached the floor; it waited DropDelay after every row, running the loop.
    EXPECT_EQ(w().game().FigureY, 16);
    EXPECT_FALSE(w().game().Dropping);
    EXPECT_EQ(w().game().DropStartRow, 0);
    const std::int64_t dropped = loop.now();
    EXPECT_EQ(dropped, 100 + 16 * 10);
    loop.advance(699);
    EXPECT_TRUE(played.empty());
    loop.advance(1);
    EXPECT_EQ(played, std::vector<int>{sound::SoundPut});
}

TEST_F(Moves, ADropStopsAtOnceForLeftAndForASoftDrop) {
    setFigure(bar, 3, 0);
    keyLater(0, Key::Space);
    keyLater(35, Key::Left);  // inside the drop's fourth wait
    loop.advance(40);
    EXPECT_FALSE(w().game().Dropping);
    EXPECT_EQ(w().game().FigureX, 2);
    const int stoppedAt = w().game().FigureY;
    EXPECT_GT(stoppedAt, 1);
    EXPECT_LT(stoppedAt, 8);
    loop.advance(200);
    EXPECT_EQ(w().game().FigureY, stoppedAt);  // nothing goes on falling once the drop has ended

    setFigure(bar, 3, 0);
    keyLater(0, Key::Space);
    keyLater(25, Key::Down);  // the soft drop takes one gravity step of its own
    loop.advance(30);
    EXPECT_FALSE(w().game().Dropping);
    EXPECT_EQ(w().game().FigureY, 4);
}

TEST_F(Moves, SpaceDuringADropRunsANestedDropThatEndsBoth) {
    setFigure(bar, 3, 0);
    keyLater(0, Key::Space);
    keyLater(15, Key::Space);
    loop.advance(500);
    EXPECT_EQ(w().game().FigureY, 16);
    EXPECT_FALSE(w().game().Dropping);
    EXPECT_EQ(w().game().DropStartRow, 2);  // the inner drop began on the row the outer one had reached
    const std::int64_t ended = 15 + 14 * 10;
    loop.advance(int(ended + 699 - loop.now()));
    EXPECT_TRUE(played.empty());
    loop.advance(1);  // the lock-in comes one full period after the inner drop ended
    EXPECT_EQ(played, std::vector<int>{sound::SoundPut});
}

TEST_F(Moves, APauseDuringADropLetsTheFigureFallButLocksOnlyAfterResuming) {
    setFigure(bar, 3, 0);
    keyLater(0, Key::Space);
    keyLater(25, Key::F3);
    loop.advance(2000);
    EXPECT_TRUE(w().game().Paused);
    EXPECT_EQ(w().game().FigureY, 16);
    EXPECT_FALSE(w().Timer1.enabled());
    EXPECT_TRUE(played.empty());
    key(Key::Space);  // resume
    loop.advance(700);
    EXPECT_EQ(played, std::vector<int>{sound::SoundPut});
}

TEST_F(Moves, ASetUpDuringADropStopsIt) {
    setFigure(bar, 3, 0);
    keyLater(0, Key::Space);
    loop.post(25, [this] { program->ToolWindow.SpeedButton7.click(); });  // Restart, without a pause
    loop.advance(500);
    EXPECT_FALSE(w().game().Dropping);
    EXPECT_FALSE(w().game().Started);
    EXPECT_EQ(w().game().FigureY, 0);
    EXPECT_TRUE(w().Panel2.visible());
}

TEST_F(Moves, NothingMovesWhileTheGameIsPaused) {
    key(Key::F3);
    const int x = w().game().FigureX, y = w().game().FigureY;
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) key(k);
    loop.advance(5000);
    EXPECT_EQ(w().game().FigureX, x);
    EXPECT_EQ(w().game().FigureY, y);
}

}  // namespace
