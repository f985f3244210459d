#pragma once
#include <QObject>
#include <functional>

namespace qtfront {

// SIGTERM (a session's logout, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// went away) as a request to close the program, carried out in the GUI thread as the player's
// own close would be: a signal handler may do almost nothing, so it writes a byte to a pipe that
// the event loop watches. Signals within a second of the first are the same request; one that
// comes later, while the close still waits on a question or never ends, ends the process at once.
class CloseOnSignals : public QObject {
public:
    // Catches the signals from now on; the requests wait in the pipe until delivered. Before
    // the application object exists, so that no early signal ends the program unsaved.
    CloseOnSignals();
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // From now on a request runs `close` from the event loop; one that came before runs on the
    // loop's first turn. Once the application object exists. `close` tells whether the program
    // is closing: false when the player called the close off, which a later signal asks again.
    void deliverTo(std::function<bool()> close);

private:
    std::function<bool()> close_;
};

}  // namespace qtfront
