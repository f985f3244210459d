/*
 * Works out one tick of the insect's walk from its state, the board size and two cell tests. The
 * first branch that fits decides, so the insect moves by at most one cell a tick.
 */
#include "flow/insect_rules.h"

namespace flow {

InsectState insectStep(const InsectState& s, int boardHeight, int boardWidth,
                       const std::function<bool(int, int)>& isFree,
                       const std::function<bool(int, int)>& figureCovers) {
    InsectState n = s;
    const int nx = s.x + s.heading;
    // While climbing, the cell below may be free; without the climb test the insect would drop
    // straight back.
    if (s.climb == 0 && s.y < boardHeight - 1 && isFree(s.x, s.y + 1)) {
        n.y = s.y + 1;  // falls
        n.climb = 0;
    } else if (nx < 0 || nx > boardWidth - 1) {
        n.heading = -s.heading;  // a wall: turns where it stands
    } else if (isFree(nx, s.y)) {
        n.x = nx;
        // A climb of 2 becomes -1 on the first sideways step and 0 on the next, which allows
        // falling again.
        if (s.climb == -1) n.climb = 0;
        else if (s.climb >= 1) n.climb = -1;
    } else if (s.y >= 1 && isFree(s.x, s.y - 1) && !figureCovers(s.x, s.y - 2) && s.climb < 2) {
        n.y = s.y - 1;  // climbs
        n.climb = s.climb >= 1 ? s.climb + 1 : 1;
    } else {
        n.heading = -s.heading;
        n.climb = 0;
    }
    return n;
}

}  // namespace flow
