#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "results/high_score_table.h"

namespace results {

// The position a running score would take if the game ended now: one more than the number of
// entries scoring at least as much (11: not in the table). The score must beat an entry to pass
// it, so 0 never enters. The search starts at currentPosition and only moves up, since a score
// never falls during a game.
int newPosition(const HighScoreTable& table, int currentPosition, std::int32_t score);

// One row of the current-position panel. The own row is the running game's: its name reads
// "Your score", is shown in bold, and its score label follows the running score.
struct PositionRow {
    std::string rank;
    std::string name;
    std::string score;
    bool own = false;
};

// The longest name the panel shows in full, in characters.
constexpr int PanelNameLength = 11;

// The three rows around position: at 1 the game heads the list; from 2 to 9 it sits between
// the entry above it and the one it pushes down (shown under its new rank); at 10 and 11 it
// comes last under the two entries above it.
std::array<PositionRow, 3> positionPanelRows(const HighScoreTable& table, int position,
                                             std::int32_t score);

// A text of more than n characters as its first n - 3 and "..."; a shorter one unchanged.
std::string ShortenText(const std::string& text, int n);

// Puts a new result at position 1..10: the entries from there on move down one place and the
// old tenth is dropped. The name is cut to the longest a table keeps.
void insertResult(HighScoreTable& table, int position, const std::string& name, std::int32_t score);

}  // namespace results
