// The insect: its walk, its air and the two ways it ends a game.
#include "flow/air.h"
#include "flow/insect_rules.h"
#include "game_fixture.h"

namespace {

using flow::InsectState;
using testing_support::GameFixture;
using tk::Key;

// A small world for the walking rule: "#" a locked cell, "F" a cell of the falling figure.
struct World {
    std::vector<std::string> rows;
    bool blocked(int c, int r) const {
        return r < 0 || r >= int(rows.size()) || c < 0 || c >= int(rows[0].size()) || rows[r][c] != '.';
    }
    InsectState step(const InsectState& s) const {
        return flow::insectStep(
            s, int(rows.size()), int(rows[0].size()), [this](int c, int r) { return !blocked(c, r); },
            [this](int c, int r) { return r >= 0 && c >= 0 && r < int(rows.size()) && rows[r][c] == 'F'; });
    }
};

TEST(InsectWalk, EachRuleInItsTurn) {
    struct Case {
        const char* what;
        std::vector<std::string> world;
        InsectState before, after;
    };
    const Case cases[] = {
        {"falls into a hole", {".....", ".....", "#.###"}, {1, 0, 1, 0}, {1, 1, 1, 0}},
        {"does not fall right after a climb", {".....", ".....", "#.###"}, {1, 0, 1, -1}, {2, 0, 1, 0}},
        {"turns at the wall without moving", {"....", "####"}, {3, 0, 1, 0}, {3, 0, -1, 0}},
        {"a wall turn keeps the climb count", {"....", "####"}, {3, 0, 1, 2}, {3, 0, -1, 2}},
        {"steps on", {"....", "####"}, {1, 0, 1, 0}, {2, 0, 1, 0}},
        {"the first step after a climb", {"....", "####"}, {1, 0, 1, 2}, {2, 0, 1, -1}},
        {"climbs a step", {"....", "..#.", "####"}, {1, 1, 1, 0}, {1, 0, 1, 1}},
        {"climbs a second cell", {"....", "..#.", "..#.", "####"}, {1, 1, 1, 1}, {1, 0, 1, 2}},
        {"refuses a third cell and turns", {"....", "..#.", "..#.", "####"}, {1, 1, 1, 2}, {1, 1, -1, 0}},
        {"a figure two cells above stops the climb", {".F..", "....", "..#.", "####"}, {1, 2, 1, 0}, {1, 2, -1, 0}},
        {"the figure is an obstacle in its way", {"....", "..F.", "####"}, {1, 1, 1, 0}, {1, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(World{c.world}.step(c.before), c.after) << c.what;
}

TEST(InsectWalk, AtTheBottomOfAShaftItClimbsTwoTurnsAndFallsBack) {
    const World shaft{{"#.#", "#.#", "#.#", "#.#", "###"}};
    InsectState s{1, 3, 1, 0};
    std::vector<int> rows;
    for (int i = 0; i < 6; ++i) {
        s = shaft.step(s);
        rows.push_back(s.y);
    }
    // Two climbs, a turn (the count goes back to 0), then two falls and a climb again.
    EXPECT_EQ(rows, (std::vector<int>{2, 1, 1, 2, 3, 2}));
}

TEST(InsectWalk, SecondsShown) {
    EXPECT_EQ(flow::secondsLeft(20), 5);
    EXPECT_EQ(flow::secondsLeft(19), 4);
    EXPECT_EQ(flow::secondsLeft(15), 4);
    EXPECT_EQ(flow::secondsLeft(0), 1);
}

class InsectGame : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        {
            app::SettingsStore store(settingsFile());
            store.WriteBool("", "Insects", true);
        }
        ASSERT_TRUE(start());
        key(Key::Space);
        played.clear();
    }
    // Walls the insect in at (x, y) with a pocket of the given cells to its right.
    void pocketAt(int x, int y, int cells) {
        for (int c = 0; c < w().game().BoardWidth; ++c) {
            w().game().Board[c][y - 1].Fill(tk::clRed);
            if (c < x || c >= x + cells) w().game().Board[c][y].Fill(tk::clRed);
        }
        w().game().InsectX = x;
        w().game().InsectY = y;
    }
};

TEST_F(InsectGame, AClosedOnePocketGivesFourSecondsWithWarningsThenEndsTheGame) {
    pocketAt(4, 19, 1);
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, 20);
    EXPECT_EQ(w().LabelTime.caption(), "5");
    EXPECT_TRUE(w().PanelWarn.visible());
    EXPECT_FALSE(w().PanelInfo.visible());
    loop.onModal = [](tk::Form& f) { f.close(); };
    setFigure({"#"}, 9, 0);  // the last gravity step moves it down; nothing locks
    w().Timer1.setEnabled(false);
    w().TimerI.restart();
    loop.advance(200 * 10);
    EXPECT_EQ(w().game().AirCountdown, 10);
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundWarning)), 1);
    bool showedTheEnd = false;
    loop.post(200 * 10 + 100, [&] {  // inside the game-over pause
        showedTheEnd = w().LabelPress.caption() == "Game over" && w().ImageAir.visible() &&
                       w().LabelTime.caption() == "0";
    });
    loop.advance(200 * 10 + 600);
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundWarning)), 2);
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundInsect)), 1);
    EXPECT_TRUE(showedTheEnd);
    EXPECT_EQ(w().LabelTo.caption(), "to start game");  // the next game is prepared
}

TEST_F(InsectGame, PocketsThatGrowAndShrink) {
    pocketAt(2, 19, 3);
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, 60);
    w().game().Board[5][19].Clear();
    w().game().Board[6][19].Clear();  // grown to 5 cells: 40 ticks more
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, 100);
    w().game().AirCountdown = 70;
    w().game().Board[6][19].Fill(tk::clRed);  // shrunk to 4 cells, still more than the ticks left
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, 70);
    w().game().Board[6][19].Clear();  // back to 5: nothing beyond the highest size so far
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, 70);
    w().game().Board[3][18].Clear();  // open to the top: the countdown ends
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, -1);
    EXPECT_TRUE(w().PanelInfo.visible());
    EXPECT_FALSE(w().PanelWarn.visible());
}

TEST_F(InsectGame, AnInsectInTheTopRowAlwaysHasAir) {
    w().game().InsectX = 3;
    w().game().InsectY = 0;
    for (int c = 0; c < 10; ++c) w().game().Board[c][1].Fill(tk::clRed);
    w().game().Board[2][0].Fill(tk::clRed);
    w().game().Board[4][0].Fill(tk::clRed);
    w().CheckOxygen();
    EXPECT_EQ(w().game().AirCountdown, -1);
}

TEST_F(InsectGame, AFigureMovedOntoTheInsectCrushesIt) {
    loop.onModal = [](tk::Form& f) { f.close(); };
    w().game().InsectX = 5;
    w().game().InsectY = 10;
    setFigure({"#"}, 4, 10);
    key(Key::Right);
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundInsect)), 1);
    EXPECT_TRUE(w().game().Prepared);
    EXPECT_FALSE(w().game().Started);  // the game over already prepared the next game
    EXPECT_EQ(w().game().InsectY, 19);
}

TEST_F(InsectGame, TheInsectWalksAlongTheFloorAndTurnsAtTheWall) {
    w().game().InsectX = 8;
    w().game().InsectY = 19;
    w().TimerI.restart();
    loop.advance(200);
    EXPECT_EQ(w().game().InsectX, 9);
    loop.advance(200);
    EXPECT_EQ(w().game().InsectX, 9);
    EXPECT_EQ(w().game().InsectHeading, -1);
    // Its cell shows its picture, not the empty cell.
    const tk::Rect cell = w().GameGrid.cellRect(9, 19);
    bool drawn = false;
    for (int x = cell.left; x < cell.right; ++x)
        for (int y = cell.top; y < cell.bottom; ++y) drawn |= w().GameGrid.bitmap().pixel(x, y) != tk::clWhite;
    EXPECT_TRUE(drawn);
}

}  // namespace
