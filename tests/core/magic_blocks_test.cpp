// Magic blocks: where blocks may appear and vanish, and the insect's air after them.
#include "game_fixture.h"

namespace {

using testing_support::GameFixture;
using tk::Key;

class MagicBlocks : public GameFixture {
public:
    void startWith(int width, int height, bool insect = false, bool checkAir = true) {
        copyShippedSet("4-block.bxs");
        {
            app::SettingsStore store(settingsFile());
            store.WriteInteger("", "BWidth", width);
            store.WriteInteger("", "BHeight", height);
            store.WriteBool("", "Insects", insect);
            store.WriteBool("", "DAOxyg", checkAir);
            store.WriteInteger("", "AppBlock", 0);
            store.WriteInteger("", "DisBlock", 0);
        }
        ASSERT_TRUE(start());
        key(Key::Space);
    }
    void appearMany(int n = 400) {
        for (int i = 0; i < n; ++i) w().TimerATimer();
    }
};

TEST_F(MagicBlocks, AppearingBlocksNeverCompleteARowNorTouchTheTopRows) {
    startWith(10, 20);
    fillRow(19, {4});      // one empty cell: never filled
    fillRow(18, {2, 7});   // two: one of them may fill
    appearMany();
    EXPECT_FALSE(w().game().Board[4][19].Occupied);
    EXPECT_EQ(int(!w().game().Board[2][18].Occupied) + int(!w().game().Board[7][18].Occupied), 1);
    for (int r = 5; r < 20; ++r) {
        int empty = 0;
        for (int c = 0; c < 10; ++c) empty += !w().game().Board[c][r].Occupied;
        EXPECT_GE(empty, 1) << "row " << r;
    }
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c) EXPECT_FALSE(w().game().Board[c][r].Occupied);
}

TEST_F(MagicBlocks, OnASixRowBoardBlocksAppearOnlyInTheBottomRow) {
    startWith(6, 6);
    appearMany(100);
    EXPECT_GT(occupiedCells(), 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_FALSE(w().game().Board[c][r].Occupied);
}

TEST_F(MagicBlocks, NoBlockAppearsInTheInsectsCellOrUnderTheFallingFigure) {
    startWith(6, 6, true);
    w().game().InsectX = 1;
    w().game().InsectY = 5;
    setFigure({"#"}, 3, 5);
    appearMany();
    EXPECT_FALSE(w().game().Board[1][5].Occupied);
    EXPECT_FALSE(w().game().Board[3][5].Occupied);
    EXPECT_EQ(occupiedCells(), 4);  // every other cell of the row
}

TEST_F(MagicBlocks, DisappearingBlocksEmptyAnyOccupiedCell) {
    startWith(6, 6);
    fillRow(0);
    fillRow(5, {0});
    for (int i = 0; i < 500; ++i) w().TimerDTimer();
    EXPECT_EQ(occupiedCells(), 0);
    EXPECT_EQ(w().game().Board[2][0].Color, tk::clWhite);
    w().TimerDTimer();  // on an empty board nothing happens
    EXPECT_EQ(occupiedCells(), 0);
}

TEST_F(MagicBlocks, WithTheAirCheckAVanishedBlockFreesTheInsect) {
    for (bool checkAir : {true, false}) {
        startWith(6, 6, true, checkAir);
        fillRow(4);
        fillRow(5, {0});
        w().game().InsectX = 0;
        w().game().InsectY = 5;
        w().CheckOxygen();
        ASSERT_EQ(w().game().AirCountdown, 20);
        for (int c = 0; c < 6; ++c) w().game().Board[c][4].Clear();
        w().game().Board[0][4].Fill(tk::clRed);
        // A vanishing block opening the pocket: with the check on, the countdown ends at once.
        for (int i = 0; i < 300 && w().game().Board[0][4].Occupied; ++i) w().TimerDTimer();
        EXPECT_EQ(w().game().AirCountdown == -1, checkAir) << checkAir;
    }
}

}  // namespace
