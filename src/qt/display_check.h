#pragma once

namespace qtfront {

// Watches the toolkit open its display while the QApplication is made. Without a display the
// toolkit would abort the program with a core dump and a note about reinstalling it; instead
// the program ends at once with status 1 and one line on standard error,
// "cannot open a display: <why>", before anything was read or written.
//
// Made before the QApplication, it first ends the program when no display is named at all (no
// DISPLAY, no WAYLAND_DISPLAY, no platform chosen). While it lives, the toolkit's messages are
// held back; displayOpened() lets them through as they would have been.
class DisplayCheck {
public:
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The QApplication was made: the display is open.
    void displayOpened();

private:
    bool watching_ = true;
};

}  // namespace qtfront
