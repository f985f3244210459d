#pragma once
#include <vector>

#include "engine/game_state.h"

namespace engine {

// One thing that happened in a step of play, for the window to show or sound. A step returns
// them in the order they happened; the window shows them in that order, so sounds, repaints and
// panels come exactly as they would if the step had shown them itself.
struct PlayEvent {
    enum class Kind {
        FigureMoved,       // the falling figure moved by (dx, dy) or turned (0, 0): its cells repaint
        FigureLocked,      // it came to rest and its cells joined the board
        RowsRemoved,       // full rows vanished (after ScoreAdded)
        ScoreAdded,        // the score grew by rows and bonus; bonus is shown for a while when > 0
        LockInEnded,       // the next figure falls: the board repaints and gravity starts a full period
        NextFigureChosen,  // the preview shows a new next figure
        CellChanged,       // the board cell (x, y) changed: a magic block, or the insect walked
        AirShown,          // the air countdown shows value seconds
        AirWarning,        // the air warning panel shows (value 1) or gives way to the info (0)
        AirWarningTick,    // a warning beep of the countdown
        AirRanOut,         // the countdown reached zero (a last gravity step may still open the pocket)
        MagicTimersRestarted,  // the magic blocks' timers start their periods afresh
        GameEnded,         // the game ended, for `end`; nothing follows it
    };
    Kind kind;
    int x = 0, y = 0;  // FigureMoved: dx, dy; CellChanged: the cell
    int value = 0;     // ScoreAdded: the rows; AirShown: the seconds; AirWarning: shown or not
    int bonus = 0;     // ScoreAdded
    GameEnd end = GameEnd::None;

    bool operator==(const PlayEvent&) const = default;
};

// What a step of play did, in order.
struct PlayEvents {
    std::vector<PlayEvent> events;

    void add(PlayEvent event) { events.push_back(event); }
    void add(PlayEvent::Kind kind) { events.push_back({kind}); }
    void append(const PlayEvents& later) { events.insert(events.end(), later.events.begin(), later.events.end()); }
    bool ended() const { return !events.empty() && events.back().kind == PlayEvent::Kind::GameEnded; }
    bool empty() const { return events.empty(); }
};

}  // namespace engine
