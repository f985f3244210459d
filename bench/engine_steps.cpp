// Steps of play per second on the game state alone: gravity steps, moves and turns, and lock-ins,
// for each shipped block set on the largest board (20 x 40), with no window, painting, sound or
// checks. A game that ends is set up again on an empty board. Before measuring, the clock is
// checked against a known quantity: a 200 ms sleep must measure 200 ms within 10 %.
//   engine_steps [seconds per set]   (default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "blocksets/block_set_list.h"
#include "engine/falling_figure.h"
#include "engine/game_state.h"
#include "flow/game_states.h"
#include "flow/gravity.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A new game on the largest board from the set's figures, running from its first step.
void setUp(engine::GameState& game, const std::vector<engine::BlockShape>& shapes, tk::Random& random) {
    flow::beginSetUp(game);
    game.BoardWidth = engine::MaxBoardWidth;
    game.BoardHeight = engine::MaxBoardHeight;
    for (const engine::BlockShape& shape : shapes) {
        if (engine::isEmpty(shape.Cells) || game.BlockCount() == engine::GameState::BlockTableSize) continue;
        game.Blocks.emplace_back(shape);
        game.Blocks.back().NormalizeShape();
    }
    flow::waitForSpace(game);
    engine::spawnFigure(game, random, engine::CrushTest::Skip);
    engine::spawnFigure(game, random, engine::CrushTest::Skip);
    flow::startOrResume(game);
}

struct Counts {
    long steps = 0, moves = 0, lockIns = 0, games = 0;
};

// Plays for the given time: half the inputs a gravity step, the rest moves and turns.
Counts play(const std::vector<engine::BlockShape>& shapes, double seconds) {
    tk::Random random(2027);
    engine::GameState game;
    setUp(game, shapes, random);
    Counts counts;
    const Clock::time_point start = Clock::now();
    for (long input = 0;; ++input) {
        // The clock is read once in a thousand inputs: reading it costs more than a step.
        if (input % 1000 == 0 && secondsSince(start) >= seconds) break;
        const int what = random.random(6);
        const engine::PlayEvents happened = what == 0   ? engine::tryMove(game, -1)
                                            : what == 1 ? engine::tryMove(game, +1)
                                            : what == 2 ? engine::tryTurn(game)
                                                        : flow::gravityStep(game, random);
        ++(what < 3 ? counts.moves : counts.steps);
        for (const engine::PlayEvent& event : happened.events)
            counts.lockIns += event.kind == engine::PlayEvent::Kind::FigureLocked;
        if (happened.ended()) {
            ++counts.games;
            setUp(game, shapes, random);
        }
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    const Clock::time_point slept = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double measured = secondsSince(slept);
    std::printf("method check: a 200 ms sleep measures %.0f ms (goal 180-220): %s\n", measured * 1000,
                measured >= 0.18 && measured <= 0.22 ? "PASS" : "FAIL");
    if (measured < 0.18 || measured > 0.22) return 1;

    const blocksets::BlockSetListing listing = blocksets::FillBlockSetList(BRIXEL_PROGRAM_DIR, {});
    if (listing.entries.empty()) {
        std::printf("FAIL: no block sets in %s to measure\n", BRIXEL_PROGRAM_DIR);
        return 1;
    }
    for (const blocksets::BlockSetEntry& entry : listing.entries) {
        const std::vector<engine::BlockShape> shapes = blocksets::ReadBlockSet(entry.folder, entry.name);
        if (shapes.empty()) {
            std::printf("FAIL: %s holds no figure\n", entry.name.c_str());
            return 1;
        }
        const Counts c = play(shapes, seconds);
        std::printf("engine %s, 20 x 40: %.0f gravity steps, %.0f moves and turns, %.0f lock-ins per second "
                    "(%ld games)\n",
                    entry.name.c_str(), c.steps / seconds, c.moves / seconds, c.lockIns / seconds, c.games);
    }
    return 0;
}
