#pragma once
#include <QObject>
#include <functional>

namespace qtfront {

// SIGTERM (a session's logout, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// went away) as a request to close the program, carried out in the GUI thread as the player's
// own close would be: a signal handler may do almost nothing, so it writes a byte to a pipe that
// the event loop watches. A second signal ends the process at once, for a close that waits on a
// question or never ends.
class CloseOnSignals : public QObject {
public:
    // Catches the signals from now on; the requests wait in the pipe until delivered. Before
    // the application object exists, so that no early signal ends the program unsaved.
    CloseOnSignals();
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // From now on a request runs `close` from the event loop; one that came before runs on the
    // loop's first turn. Once the application object exists.
    void deliverTo(std::function<void()> close);

private:
    std::function<void()> close_;
};

}  // namespace qtfront
