// Row removal near a locked figure, the bonuses and the speed rule.
#include <gtest/gtest.h>

#include "engine/rows.h"

namespace {

void fillRow(engine::Board& board, int width, int row, int gapAt = -1) {
    for (int c = 0; c < width; ++c)
        if (c != gapAt) board[c][row].Fill(tk::rgb(10, 20, 30 + row));
}

TEST(Rows, OnlyTheFigureRowsAndTheRowBelowAreRemovedAndTheRestMovesDown) {
    engine::Board board{};
    const int w = 10, h = 20;
    fillRow(board, w, 10);  // inside the box of a figure at row 8 (rows 8..12)
    fillRow(board, w, 13);  // the row below the box: removed too
    fillRow(board, w, 14);  // two rows below: stays
    board[3][9].Fill(tk::clRed);
    board[4][0].Fill(tk::clBlack);
    EXPECT_EQ(engine::removeFullRows(board, w, h, 8), 2);
    EXPECT_TRUE(board[0][14].Occupied);  // untouched
    EXPECT_TRUE(board[3][11].Occupied);  // moved down by the two removals above it
    EXPECT_EQ(board[3][11].Color, tk::clRed);
    EXPECT_FALSE(board[3][9].Occupied);
    EXPECT_EQ(board[3][9].Color, tk::clWhite);
    EXPECT_TRUE(board[4][2].Occupied);  // the top row moved down twice and row 0 is empty
    EXPECT_FALSE(board[4][0].Occupied);
    for (int c = 0; c < w; ++c) EXPECT_FALSE(board[c][13].Occupied);
}

TEST(Rows, RemovalStopsAtTheBoardsLastRowAndSkipsRowsWithAGap) {
    engine::Board board{};
    fillRow(board, 6, 5);
    fillRow(board, 6, 4, 2);
    EXPECT_EQ(engine::removeFullRows(board, 6, 6, 3), 1);  // rows 3..8, cut at 5
    EXPECT_TRUE(board[0][5].Occupied);  // the row with a gap moved down into row 5
    EXPECT_FALSE(board[2][5].Occupied);
    EXPECT_FALSE(board[5][6].Occupied);  // the spare row beyond the board is never touched
}

TEST(Rows, Bonuses) {
    EXPECT_EQ(engine::streakBonus(0), 2);
    EXPECT_EQ(engine::streakBonus(1), 1);
    EXPECT_EQ(engine::streakBonus(2), 0);
    EXPECT_EQ(engine::emptyBoardBonus(10, 20), 10);
    EXPECT_EQ(engine::emptyBoardBonus(6, 6), 1);
    EXPECT_EQ(engine::emptyBoardBonus(20, 40), 40);
    struct DropCase {
        int height, startRow, bonus;
    };
    for (const DropCase& c : {DropCase{20, 0, 1}, DropCase{20, 1, 1}, DropCase{20, 2, 0}, DropCase{40, 3, 1},
                              DropCase{40, 4, 0}, DropCase{6, 0, 1}, DropCase{6, 1, 0}, DropCase{20, 20, 0},
                              DropCase{6, 39, 0}})  // left over from a taller board
        EXPECT_EQ(engine::dropBonus(c.height, c.startRow), c.bonus) << c.height << "/" << c.startRow;
}

TEST(Rows, GravityPeriodFollowsTheScoreBelow700) {
    EXPECT_EQ(engine::gravityInterval(0, 123), 700);
    EXPECT_EQ(engine::gravityInterval(100, 123), 600);
    EXPECT_EQ(engine::gravityInterval(699, 123), 1);
    EXPECT_EQ(engine::gravityInterval(700, 5), 5);
    EXPECT_EQ(engine::gravityInterval(900, 1), 1);
}

}  // namespace
