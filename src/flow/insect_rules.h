#pragma once
#include <functional>

namespace flow {

// Where the insect stands, which way it heads (+1 right, -1 left) and how far it has climbed:
// 0 walking, 1 or 2 cells climbed in a row, -1 just stepped sideways off a climb.
struct InsectState {
    int x = 0, y = 0, heading = 1, climb = 0;
    bool operator==(const InsectState&) const = default;
};

// One tick of the insect's walk. isFree tells whether a cell is on the board, empty and not
// under the falling figure; figureCovers whether the falling figure covers a cell. The insect
// falls into a hole under it, turns at a wall, steps on, climbs up to two cells, or turns.
InsectState insectStep(const InsectState& s, int boardHeight, int boardWidth,
                       const std::function<bool(int, int)>& isFree,
                       const std::function<bool(int, int)>& figureCovers);

}  // namespace flow
