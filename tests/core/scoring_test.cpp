// Rows removed by a lock-in, the points with their bonuses, the bonus display and the speed.
#include "game_fixture.h"

namespace {

using testing_support::RunningGame;
using tk::Key;

class Scoring : public RunningGame {
protected:
    // Locks a single cell at (x, y) at once, as a soft drop onto the floor does.
    void lockCellAt(int x, int y) {
        setFigure({"#"}, x, y);
        key(Key::Down);
    }
};

TEST_F(Scoring, ALockAfterAClearingLockEarnsTheStreakBonusAndShowsIt) {
    fillRow(19, {4});
    w().game().Board[0][18].Fill(tk::clRed);  // keeps the board from being empty afterwards
    lockCellAt(4, 19);
    EXPECT_EQ(w().game().Score, 3);  // the first lock of a game counts as following a clearing one
    EXPECT_EQ(played, (std::vector<int>{sound::SoundPut, sound::SoundLine}));
    EXPECT_EQ(w().LabelSco.caption(), "3");
    EXPECT_EQ(w().LabelBT.caption(), "Bonus:");
    EXPECT_TRUE(w().LabelBT.font().bold);
    EXPECT_EQ(w().LabelBest.caption(), "2");

    fillRow(19, {7});
    w().game().Board[0][17].Fill(tk::clRed);
    lockCellAt(7, 19);
    EXPECT_EQ(w().game().Score, 6);
    loop.advance(2999);
    EXPECT_EQ(w().LabelBT.caption(), "Bonus:");
    loop.advance(1);
    EXPECT_EQ(w().LabelBT.caption(), "Best result:");
    EXPECT_FALSE(w().LabelBT.font().bold);
    EXPECT_FALSE(w().LabelBest.font().bold);
    EXPECT_EQ(w().LabelBest.caption(), std::to_string(w().BestResult));
}

TEST_F(Scoring, ALockWithoutRowsScoresNothingButBreaksTheStreak) {
    w().game().Board[0][19].Fill(tk::clRed);
    lockCellAt(5, 19);
    EXPECT_EQ(w().game().Score, 0);
    EXPECT_EQ(w().game().LocksSinceClear, 1);
    EXPECT_EQ(played, std::vector<int>{sound::SoundPut});
    EXPECT_EQ(w().Timer1.interval(), 700);
    fillRow(19, {3});
    w().game().Board[0][18].Fill(tk::clRed);
    lockCellAt(3, 19);
    EXPECT_EQ(w().game().Score, 1 + 1);  // one row, streak bonus 1 after one lock between
    EXPECT_EQ(w().game().LocksSinceClear, 0);
}

TEST_F(Scoring, ClearingTheWholeBoardAddsTheEmptyBoardBonus) {
    fillRow(19, {4});
    w().game().LocksSinceClear = 5;
    lockCellAt(4, 19);
    EXPECT_EQ(w().game().Score, 1 + 10);  // 10 x 20 / 20
    EXPECT_EQ(w().LabelBest.caption(), "10");
}

TEST_F(Scoring, ADropFromTheTopEarnsTheDropBonus) {
    fillRow(19, {4});
    w().game().Board[0][18].Fill(tk::clRed);
    w().game().LocksSinceClear = 5;
    setFigure({"#"}, 4, 1);
    key(Key::Space);
    EXPECT_EQ(w().game().DropStartRow, 1);
    loop.advance(700);
    EXPECT_EQ(w().game().Score, 1 + 1);
}

TEST_F(Scoring, TheScoreSetsTheGravityPeriodBelow700) {
    struct Case {
        int add, interval;
    };
    for (const Case& c : {Case{0, 700}, Case{100, 600}, Case{599, 1}, Case{1, 1}, Case{50, 1}}) {
        w().AddScore(c.add, 0);
        EXPECT_EQ(w().Timer1.interval(), c.interval) << w().game().Score;
    }
    EXPECT_TRUE(w().Timer1.enabled());
    // A new game starts at 700 ms again.
    key(Key::F2);
    EXPECT_EQ(w().Timer1.interval(), 700);
    EXPECT_EQ(w().LabelSco.caption(), "0");
}

TEST_F(Scoring, AFullRowTwoRowsBelowTheFigureStays) {
    fillRow(19);
    fillRow(18, {0});
    fillRow(17, {0, 1});
    // Resting on row 17 with its box on rows 13..17: rows 13..18 are examined, row 19 is not.
    setFigure({".", ".", ".", "#"}, 6, 13);
    key(Key::Down);
    EXPECT_EQ(w().game().Score, 0);
    EXPECT_TRUE(w().game().Board[5][19].Occupied);
}

}  // namespace
