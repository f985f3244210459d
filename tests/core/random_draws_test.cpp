// The order in which the game draws from its generator: with a fixed seed the same figures come
// and the same magic blocks appear and vanish. The expected values were recorded from the game;
// a change that draws in another order, or draws once more or less, shows here.
#include <cstdio>

#include "game_fixture.h"

namespace {

using testing_support::GameFixture;

class RandomDraws : public GameFixture {
public:
    void startWith(std::uint64_t seed, const std::vector<std::pair<std::string, int>>& values) {
        copyShippedSet("4-block.bxs");
        {
            app::SettingsStore store(settingsFile());
            for (const auto& [name, value] : values) store.WriteInteger("", name, value);
        }
        ASSERT_TRUE(start(seed));
        key(tk::Key::Space);
    }
    // The number in the block table a figure was drawn as.
    int blockNumber(const engine::TFigure& figure) {
        for (int i = 0; i < w().game().BlockCount(); ++i)
            if (w().game().Blocks[i].Cells == figure.Cells && w().game().Blocks[i].Color == figure.Color) return i;
        return -1;
    }
    // What a magic-block step changed on the board: "+x,y:COLOUR" for a block that appeared,
    // "-x,y" for one that vanished, "" for a step that changed nothing.
    std::string boardChange(const engine::Board& before) {
        std::string change;
        for (int x = 0; x < w().game().BoardWidth; ++x)
            for (int y = 0; y < w().game().BoardHeight; ++y) {
                const engine::TBoardItem& now = w().game().Board[x][y];
                if (now.Occupied == before[x][y].Occupied) continue;
                char text[32];
                if (now.Occupied) std::snprintf(text, sizeof text, "+%d,%d:%06X", x, y, unsigned(now.Color));
                else std::snprintf(text, sizeof text, "-%d,%d", x, y);
                change += text;
            }
        return change;
    }
};

TEST_F(RandomDraws, SpawnsDrawOneBlockNumberEachAfterTheFilledRows) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::pair<std::string, int>> setup;
        std::vector<int> blocks;  // the two of the set-up, then one per spawn
    };
    const std::vector<Case> cases{
        {1, {}, {0, 0, 3, 0, 2, 6, 3, 0, 3, 4, 0, 3}},
        {7, {{"FFrom", 0}, {"FTo", 4}, {"FWith", 5}}, {3, 2, 0, 4, 6, 1, 3, 3, 4, 2, 0, 5}},
    };
    for (const Case& c : cases) {
        startWith(c.seed, c.setup);
        std::vector<int> blocks{blockNumber(*w().game().CurrentFigure), blockNumber(*w().game().NextFigure)};
        for (int spawn = 0; spawn < 10; ++spawn) {
            w().SpawnFigure();
            blocks.push_back(blockNumber(*w().game().NextFigure));
        }
        EXPECT_EQ(blocks, c.blocks) << "seed " << c.seed;
    }
}

TEST_F(RandomDraws, MagicBlocksAppearAndVanishInTheirOrder) {
    // A small board with its lower half partly filled, where blocks both appear and vanish.
    startWith(3, {{"BWidth", 6}, {"BHeight", 10}, {"AppBlock", 0}, {"DisBlock", 0}, {"FFrom", 0}, {"FTo", 5},
                  {"FWith", 3}});
    // Appearing and vanishing by turns: the timers' handlers as they fire.
    std::vector<std::string> changes;
    for (int step = 0; step < 36; ++step) {
        const engine::Board before = w().game().Board;
        if (step % 2) w().TimerDTimer();
        else w().TimerATimer();
        changes.push_back(boardChange(before));
    }
    // A step that changes nothing has still drawn its place.
    const std::vector<std::string> expected{
        "", "", "", "", "+3,6:BA9C59", "", "+1,9:B39D2E", "", "+0,7:87C4DD", "", "+5,7:B705B1", "",
        "", "", "", "", "", "-1,6", "", "", "", "", "", "-3,5",
        "", "", "", "", "", "", "", "-0,7", "+3,5:7E6269", "", "", ""};
    EXPECT_EQ(changes, expected);
}

}  // namespace
