// The steps of play on a game state alone, without a window or an event loop: what each step
// changes and what it reports, in order.
#include <gtest/gtest.h>

#include "engine/falling_figure.h"
#include "engine/game_state.h"
#include "flow/air.h"
#include "flow/gravity.h"
#include "flow/insect_tick.h"
#include "flow/magic_blocks.h"
#include "flow/new_game_rules.h"

namespace {

using engine::GameEnd;
using engine::GameState;
using engine::PlayEvent;
using Kind = engine::PlayEvent::Kind;

// A running game on the smallest board, 6 x 6, whose block table holds one figure of one cell.
// The falling figure's box starts at column 0, so its cell is in column 2.
GameState runningGame() {
    GameState game;
    game.BoardWidth = 6;
    game.BoardHeight = 6;
    engine::CellMatrix dot{};
    dot[2][0] = true;
    game.Blocks.emplace_back(dot, tk::clRed);
    game.CurrentFigure = game.Blocks[0];
    game.NextFigure = game.Blocks[0];
    game.Prepared = game.Started = true;
    game.DropStartRow = game.BoardHeight;  // no drop under way
    return game;
}

void fillRow(GameState& game, int row, int except = -1) {
    for (int c = 0; c < game.BoardWidth; ++c)
        if (c != except) game.Board[c][row].Fill(tk::clBlack);
}

std::vector<Kind> kinds(const engine::PlayEvents& happened) {
    std::vector<Kind> result;
    for (const PlayEvent& event : happened.events) result.push_back(event.kind);
    return result;
}

PlayEvent ended(GameEnd cause) { return {.kind = Kind::GameEnded, .end = cause}; }

TEST(PlayRules, AMoveOrTurnActsOnlyOnARunningGameAndOnlyWhereTheFigureFits) {
    struct Case {
        const char* what;
        int dx;  // 0: a turn
        void (*arrange)(GameState&);
        int expectedX;
        std::vector<PlayEvent> expected;
    };
    const Case cases[] = {
        {"left into room", -1, [](GameState&) {}, -1, {{Kind::FigureMoved, -1, 0}}},
        {"right into room", +1, [](GameState&) {}, 1, {{Kind::FigureMoved, +1, 0}}},
        {"left against a cell", -1, [](GameState& g) { g.Board[1][0].Fill(tk::clBlack); }, 0, {}},
        {"right against the wall", +1, [](GameState& g) { g.FigureX = 3; }, 3, {}},
        {"a turn that fits", 0, [](GameState&) {}, 0, {{Kind::FigureMoved, 0, 0}}},
        {"paused", -1, [](GameState& g) { g.Paused = true; }, 0, {}},
        {"over", +1, [](GameState& g) { g.Ended = GameEnd::BoardFull; }, 0, {}},
        {"not started", +1, [](GameState& g) { g.Started = false; }, 0, {}},
        {"onto the insect", +1,
         [](GameState& g) {
             g.InsectOn = true;
             g.InsectX = 3;
             g.InsectY = 0;
         },
         1, {{Kind::FigureMoved, +1, 0}, ended(GameEnd::InsectCrushed)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState game = runningGame();
        c.arrange(game);
        game.Dropping = true;
        const bool running = game.running();
        const engine::PlayEvents happened = c.dx == 0 ? engine::tryTurn(game) : engine::tryMove(game, c.dx);
        EXPECT_EQ(happened.events, c.expected);
        EXPECT_EQ(game.FigureX, c.expectedX);
        // A move of a running game ends a drop and its bonus.
        EXPECT_EQ(game.Dropping, !running);
        if (running) {
            EXPECT_EQ(game.DropStartRow, game.BoardHeight);
        }
    }
}

TEST(PlayRules, AGravityStepFallsOrLocksInAndReportsEachEffectInOrder) {
    struct Case {
        const char* what;
        void (*arrange)(GameState&);
        std::vector<Kind> expected;
        int score, locksSinceClear;
        GameEnd end;
        bool locking;  // only a lock-in that ended the game leaves it set: the next set-up clears it
    };
    const Case cases[] = {
        {"falls a row", [](GameState&) {}, {Kind::FigureMoved}, 0, 0, GameEnd::None, false},
        {"rests and locks in", [](GameState& g) { g.FigureY = 5; },
         {Kind::FigureLocked, Kind::NextFigureChosen, Kind::LockInEnded}, 0, 1, GameEnd::None, false},
        // One row: a point, the streak bonus of a first clear (2) and the bonus of an empty board
        // (6 * 6 / 20 = 1).
        {"completes the bottom row",
         [](GameState& g) {
             g.FigureY = 5;
             fillRow(g, 5, 2);
         },
         {Kind::FigureLocked, Kind::ScoreAdded, Kind::RowsRemoved, Kind::NextFigureChosen, Kind::LockInEnded}, 4, 0,
         GameEnd::None, false},
        {"leaves the next figure no room",
         [](GameState& g) {
             g.FigureY = 5;
             g.Board[2][0].Fill(tk::clBlack);
         },
         {Kind::FigureLocked, Kind::NextFigureChosen, Kind::GameEnded}, 0, 1, GameEnd::BoardFull, true},
        {"falls onto the insect",
         [](GameState& g) {
             g.InsectOn = true;
             g.InsectX = 2;
             g.InsectY = 1;
         },
         {Kind::GameEnded}, 0, 0, GameEnd::InsectCrushed, false},
        {"waits while a drop runs", [](GameState& g) { g.Dropping = true; }, {}, 0, 0, GameEnd::None, false},
        {"waits while a lock-in runs", [](GameState& g) { g.Locking = true; }, {}, 0, 0, GameEnd::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState game = runningGame();
        c.arrange(game);
        tk::Random random(1);
        const engine::PlayEvents happened = flow::gravityStep(game, random);
        EXPECT_EQ(kinds(happened), c.expected);
        EXPECT_EQ(game.Score, c.score);
        EXPECT_EQ(game.LocksSinceClear, c.locksSinceClear);
        EXPECT_EQ(game.Ended, c.end);
        EXPECT_EQ(game.Locking, c.locking);
    }
}

TEST(PlayRules, TheAirCountdownBeepsEveryTwoSecondsAndAtZeroGivesGravityALastStep) {
    struct Case {
        int countdown;
        std::vector<PlayEvent> airEvents;  // before the insect's step
        bool ends;
    };
    const Case cases[] = {
        {-1, {}, false},
        {11, {{.kind = Kind::AirShown, .value = 3}, {Kind::AirWarningTick}}, false},
        {5, {{.kind = Kind::AirShown, .value = 1}}, false},
        // At zero the figure falls a last row, and the pocket stays shut.
        {1,
         {{.kind = Kind::AirShown, .value = 1},
          {Kind::AirWarningTick},
          {Kind::AirRanOut},
          {Kind::FigureMoved, 0, 1},
          ended(GameEnd::OutOfAir)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        GameState game = runningGame();
        game.InsectOn = true;
        game.InsectX = 5;
        game.InsectY = 5;
        game.InsectHeading = -1;
        game.AirCountdown = c.countdown;
        tk::Random random(1);
        engine::PlayEvents happened = flow::insectTick(game, random);
        std::vector<PlayEvent> expected = c.airEvents;
        if (!c.ends) {
            // The insect steps left, and both its cells repaint.
            expected.push_back({Kind::CellChanged, 5, 5});
            expected.push_back({Kind::CellChanged, 4, 5});
        }
        EXPECT_EQ(happened.events, expected);
        EXPECT_EQ(game.Ended, c.ends ? GameEnd::OutOfAir : GameEnd::None);
    }
}

TEST(PlayRules, TheAirCheckStartsTheCountdownInAShutPocketAndEndsItInAnOpenOne) {
    GameState game = runningGame();
    game.InsectOn = true;
    game.InsectX = 0;
    game.InsectY = 5;
    fillRow(game, 4);  // the bottom row's six cells are shut in: 6 visits of 20 ticks
    EXPECT_EQ(flow::checkAir(game).events,
              (std::vector<PlayEvent>{{Kind::MagicTimersRestarted},
                                      {.kind = Kind::AirShown, .value = flow::secondsLeft(120)},
                                      {.kind = Kind::AirWarning, .value = 1}}));
    EXPECT_EQ(game.AirCountdown, 120);

    game.Board[3][4].Clear();
    EXPECT_EQ(flow::checkAir(game).events,
              (std::vector<PlayEvent>{{Kind::MagicTimersRestarted}, {.kind = Kind::AirWarning, .value = 0}}));
    EXPECT_EQ(game.AirCountdown, -1);
}

TEST(PlayRules, AMagicBlockNeverFillsARowsLastEmptyCellAndVanishesOnlyFromABlock) {
    // On a board six rows high a block can appear only in the bottom row.
    GameState game = runningGame();
    tk::Random random(7);
    fillRow(game, 5, 3);
    EXPECT_TRUE(flow::magicBlockAppears(game, random).empty());
    EXPECT_FALSE(game.Board[3][5].Occupied);

    game.Board[4][5].Clear();
    engine::PlayEvents appeared;
    for (int tries = 0; tries < 50 && appeared.empty(); ++tries) appeared = flow::magicBlockAppears(game, random);
    ASSERT_EQ(appeared.events.size(), 1u);
    const PlayEvent& cell = appeared.events[0];
    EXPECT_EQ(cell.kind, Kind::CellChanged);
    EXPECT_EQ(cell.y, 5);
    ASSERT_TRUE(game.Board[cell.x][5].Occupied);
    EXPECT_GE(int(game.Board[cell.x][5].Color), flow::MagicColorBase);

    GameState empty = runningGame();
    EXPECT_TRUE(flow::magicBlockVanishes(empty, random).empty());
    GameState full = runningGame();
    for (int r = 0; r < 6; ++r) fillRow(full, r);
    const engine::PlayEvents vanished = flow::magicBlockVanishes(full, random);
    ASSERT_EQ(vanished.events.size(), 1u);
    EXPECT_FALSE(full.Board[vanished.events[0].x][vanished.events[0].y].Occupied);
}

}  // namespace
