#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_state.h"

namespace flow {

// A game kept when the window closed, to be resumed at the next start: the game itself and what
// of it the window holds besides, its speed, the periods of the magic blocks, the key of its
// best-results table and the random generator's state. The game is kept as a pause leaves it;
// a resume starts every timer at its full period, as after any pause.
struct KeptGame {
    engine::GameState game;
    int gravityInterval = 700;  // the speed: the score sets it, but above 700 it no longer changes
    int appearInterval = 1000;
    int vanishInterval = 1000;
    std::string setupKey;
    std::string randomState;
};

// The file's version. A file of another version is refused.
constexpr int KeptGameVersion = 1;
// The largest kept game read; a real one, with a full block table, takes about 25 KiB.
constexpr std::uintmax_t MaxKeptGameBytes = 256 * 1024;

// The game as it is kept, or nothing when there is nothing to keep: a game that is set up,
// started and not over. A drop under way finishes its fall first, as it does during a pause, so
// that the figure lands and locks at the first gravity step after the resume; a fall that
// crushes the insect ends the game, and then there is nothing to keep either.
std::optional<engine::GameState> gameToKeep(engine::GameState game);

// The kept game as text: "Name=value" lines in a fixed order, the last one the checksum of all
// the text before it.
std::string writeKeptGame(const KeptGame& kept);

// The kept game the text holds, as a paused game, or nothing with the reason why: text damaged,
// of another version, failing its checksum, or a state no game can be in.
struct KeptGameReading {
    std::optional<KeptGame> kept;
    std::string problem;
};
KeptGameReading readKeptGame(std::string_view text);

// The integrity sum of the text before the checksum line. Every byte adds a term that depends on
// its place, so cells moved, swapped or changed and digits edited all change it.
std::int32_t keptGameChecksum(std::string_view text);

}  // namespace flow
