// The kept game's file: what it holds and how it reads back, what is refused, and the file on
// disk: taken once, set aside when bad, never followed through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "child_process.h"
#include "fifo_watchdog.h"
#include "flow/kept_game_file.h"
#include "kept_game_sample.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::resigned;
using testing_support::sampleKeptGame;
using testing_support::withLine;

TEST(KeptGameText, ReadsBackTheGameItWasWrittenFrom) {
    const flow::KeptGame kept = sampleKeptGame();
    const std::string text = flow::writeKeptGame(kept);
    const flow::KeptGameReading reading = flow::readKeptGame(text);
    ASSERT_TRUE(reading.kept) << reading.problem;
    const engine::GameState& g = reading.kept->game;
    EXPECT_EQ(g.Board, kept.game.Board);
    EXPECT_EQ(g.Blocks, kept.game.Blocks);
    EXPECT_EQ(*g.CurrentFigure, *kept.game.CurrentFigure);
    EXPECT_EQ(*g.NextFigure, *kept.game.NextFigure);
    EXPECT_TRUE(g.Prepared && g.Started && g.Paused);
    // Everything else is on its line, and the same text comes out again.
    EXPECT_EQ(flow::writeKeptGame(*reading.kept), text);

    tk::Random original(5), restored(1);
    for (int i = 0; i < 1000; ++i) original.random(7);
    ASSERT_TRUE(restored.restoreState(reading.kept->randomState));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(restored.random(1000), original.random(1000)) << "draw " << i;
}

TEST(KeptGameText, RefusesWhatIsDamagedEditedOrImpossible) {
    const std::string good = flow::writeKeptGame(sampleKeptGame());
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", "", "ends too early"},
        {"another program's file", "[GENERAL]\nCount=1\n", "no kept game"},
        {"cut short", good.substr(0, good.size() / 2), "end"},
        {"without its last line end", good.substr(0, good.size() - 1), "does not end"},
        {"a cell changed", withLine(good, "Row=", "Row=" + std::string(". . . . . . . . . 00FF00FF")), "checksum"},
        {"the score edited", withLine(good, "Score=", "Score=4200"), "checksum"},
        {"no checksum", withLine(good, "Checksum=", ""), "ends too early"},
        {"something after the checksum", good + "Score=1\n", "follows the checksum"},
        {"another version", resigned(withLine(good, "Version=", "Version=2")), "another version"},
        {"a number spelt otherwise", resigned(withLine(good, "Score=", "Score=042")), "no number"},
        {"a colour in lower case", resigned(withLine(good, "Next=", "Next=0000c000 0111000000000000000000000")), "colour"},
        {"a figure without cells", resigned(withLine(good, "Next=", "Next=0000C000 0000000000000000000000000")), "no cells"},
        {"a board too wide", resigned(withLine(good, "Board=", "Board=21 20")), "size"},
        {"a board too low", resigned(withLine(good, "Board=", "Board=10 5")), "size"},
        {"a row too short", resigned(withLine(good, "Row=", ". . .")), "Row"},
        {"the figure off the board", resigned(withLine(good, "Figure=", "Figure=9 5 000000C0 0010000110000000000000000")), "falling figure"},
        {"the figure on a block", resigned(withLine(good, "Figure=", "Figure=-2 18 000000C0 0010000110000000000000000")), "falling figure"},
        {"the figure far away", resigned(withLine(good, "Figure=", "Figure=2147483647 5 000000C0 0010000110000000000000000")), "falling figure"},
        {"an empty block table", resigned(withLine(good, "Blocks=", "Blocks=0")), "block table"},
        {"a block table too large", resigned(withLine(good, "Blocks=", "Blocks=502")), "block table"},
        {"the insect off the board", resigned(withLine(good, "Insect=", "Insect=1 10 19 -1 1")), "insect"},
        {"the insect heading nowhere", resigned(withLine(good, "Insect=", "Insect=1 4 19 0 1")), "insect"},
        {"air beyond any pocket", resigned(withLine(good, "Air=", "Air=4001 40 40")), "air"},
        {"no speed", resigned(withLine(good, "Speed=", "Speed=0")), "speed"},
        {"a magic-block period of 0", resigned(withLine(good, "Appear=", "Appear=1 0")), "period"},
        {"a switch of 2", resigned(withLine(good, "DAOxyg=", "DAOxyg=2")), "switch"},
        {"a score below 0", resigned(withLine(good, "Score=", "Score=-1")), "below zero"},
        {"no setup key", resigned(withLine(good, "Setup=", "Setup=")), "setup key"},
        {"a damaged generator", resigned(withLine(good, "Random=", "Random=1 2 3")), "random"},
    };
    for (const Case& c : cases) {
        const flow::KeptGameReading reading = flow::readKeptGame(c.text);
        EXPECT_FALSE(reading.kept) << c.what;
        EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << c.what << ": " << reading.problem;
    }
}

TEST(KeptGameText, AGameIsKeptOnlyWhileUnderWay) {
    engine::GameState game = sampleKeptGame().game;
    game.Paused = false;
    EXPECT_TRUE(flow::gameToKeep(game) && flow::gameToKeep(game)->Paused) << "a running game is kept paused";
    game.Started = false;
    EXPECT_FALSE(flow::gameToKeep(game)) << "waiting for its first Space";
    game.Started = true;
    game.Ended = engine::GameEnd::BoardFull;
    EXPECT_FALSE(flow::gameToKeep(game)) << "over";
    game.Ended = engine::GameEnd::None;

    // A drop under way lands first, its first row kept for the bonus; one that lands on the
    // insect ends the game.
    game.Dropping = true;
    game.DropStartRow = 5;
    const std::optional<engine::GameState> landed = flow::gameToKeep(game);
    ASSERT_TRUE(landed);
    EXPECT_FALSE(landed->Dropping);
    EXPECT_EQ(landed->DropStartRow, 5);
    EXPECT_TRUE(landed->FigureCollides(landed->FigureX, landed->FigureY + 1));
    EXPECT_FALSE(landed->FigureCollides(landed->FigureX, landed->FigureY));
    game.InsectX = game.FigureX + 2;
    game.InsectY = 18;
    EXPECT_FALSE(flow::gameToKeep(game));
}

class KeptGameOnDisk : public ::testing::Test {
protected:
    fs::path file() const { return folder.path() / "Brixel" / "Game.bxg"; }
    fs::path bad() const { return folder.path() / "Brixel" / "Game.bxg.bad"; }
    TempFolder folder;
    flow::KeptGameFile kept{file()};
    const std::string text = flow::writeKeptGame(sampleKeptGame());
};

TEST_F(KeptGameOnDisk, IsTakenOnceAndThenGone) {
    std::string error;
    ASSERT_TRUE(kept.keep(sampleKeptGame(), error)) << error;
    EXPECT_EQ(folder.read("Brixel/Game.bxg"), text);
    const std::optional<flow::KeptGame> taken = kept.take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->game.Score, 42);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(kept.take());
    EXPECT_FALSE(fs::exists(bad()));
}

TEST_F(KeptGameOnDisk, WhatIsNoGoodKeptGameIsSetAside) {
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::file_type setAside;
    };
    const fs::path target = folder.path() / "elsewhere.bxg";
    const Case cases[] = {
        {"a failed checksum", [&] { folder.write("Brixel/Game.bxg", withLine(text, "Score=", "Score=9999")); }, fs::file_type::regular},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a folder", [&] { fs::create_directory(file()); }, fs::file_type::directory},
        {"too large", [&] { folder.write("Brixel/Game.bxg", text + std::string(flow::MaxKeptGameBytes, '\n')); }, fs::file_type::regular},
        {"a link to a good kept game",
         [&] {
             folder.write("elsewhere.bxg", text);
             fs::create_symlink(target, file());
         },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(file().parent_path());
        folder.write("Brixel/Game.bxg.bad", "an older one");
        c.make();
        testing_support::FifoWatchdog watchdog(file());
        EXPECT_FALSE(kept.take());
        EXPECT_FALSE(watchdog.stop()) << "the game blocked on it";
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
        EXPECT_EQ(fs::symlink_status(bad()).type(), c.setAside);
        fs::remove_all(bad());
    }
    EXPECT_EQ(folder.read("elsewhere.bxg"), text) << "what a link pointed to stays as it was";
}

TEST_F(KeptGameOnDisk, IsNeverWrittenThroughALink) {
    const fs::path target = folder.path() / "elsewhere.bxg";
    folder.write("elsewhere.bxg", "not the game's");
    fs::create_directories(file().parent_path());
    fs::create_symlink(target, file());
    std::string error;
    EXPECT_FALSE(kept.keep(sampleKeptGame(), error));
    EXPECT_EQ(folder.read("elsewhere.bxg"), "not the game's");
}

TEST_F(KeptGameOnDisk, TwoStartsAtOnceNeverBothTakeIt) {
    fs::create_directories(file().parent_path());
    for (int round = 0; round < 20; ++round) {
        folder.write("Brixel/Game.bxg", text);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        // Each child takes the game as soon as the parent lets them go, all at once.
        std::vector<pid_t> children;
        for (int i = 0; i < 4; ++i)
            children.push_back(testing_support::startChild([&] {
                ::close(go[1]);
                char byte;
                [[maybe_unused]] const auto got = ::read(go[0], &byte, 1);
                return kept.take() ? 1 : 0;
            }));
        ::close(go[0]);
        ::close(go[1]);
        int taken = 0;
        for (const pid_t child : children) taken += testing_support::waitForChild(child);
        ASSERT_EQ(taken, 1) << "round " << round;
        ASSERT_FALSE(fs::exists(bad()));
    }
}

TEST(KeptGamePath, LiesInThePlayersStateFolder) {
    EXPECT_EQ(flow::keptGamePath("/s", "/h"), fs::path("/s/Brixel/Game.bxg"));
    EXPECT_EQ(flow::keptGamePath(nullptr, "/h"), fs::path("/h/.local/state/Brixel/Game.bxg"));
    EXPECT_EQ(flow::keptGamePath("relative", "/h"), fs::path("/h/.local/state/Brixel/Game.bxg"));
    EXPECT_EQ(flow::keptGamePath("", ""), fs::path());
}

}  // namespace
