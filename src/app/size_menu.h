#pragma once
#include <array>

#include "app/program_services.h"
#include "app/window_sizes.h"
#include "toolkit/menu.h"
#include "toolkit/zoom.h"

namespace app {

class TForm1;

// Options > Size: how large the game's windows are shown, a choice of six sizes, with Ctrl++ and
// Ctrl+- to step through them and Ctrl+0 for the designed size. The size applies to every window
// of the game at once; the windows keep their places, and sizes the screen cannot hold are
// greyed out.
class SizeMenu {
public:
    static constexpr std::array Sizes = WindowSizes;

    SizeMenu(tk::MenuItem& options, TForm1& mainWindow, const ProgramServices& services);

    // At start, before the main window is placed: the stored size (0 when none is stored; any
    // size not offered counts as none). With none, the first start picks one: on a screen at
    // least three times as high as the designed window the largest size that fits into half its
    // height, on any other 100 %. A size the primary screen cannot hold starts at the largest
    // one it can, the size chosen staying stored for a larger screen.
    void restore(int stored);
    // The size to store: the one the player chose, or the first start's pick.
    int chosen() const { return chosen_; }

    tk::MenuItem Size1;
    std::array<tk::MenuItem, Sizes.size()> Choices;
    tk::MenuItem SizeSeparator1;
    tk::MenuItem Larger1;
    tk::MenuItem Smaller1;

private:
    // The player's choice of a size: shown and kept.
    void choose(int percent);
    // The next size up or down from the current one that the screen can hold, if any.
    void step(int direction);
    // Shows every window at this size and keeps the main window and the tool window on the screen.
    void show(int percent);
    // Greys out the sizes the screen holding the main window cannot hold and ticks the current one.
    void showChoices();
    bool fits(int percent) const;
    // The size to start at on a first start: the largest that fits into half the primary screen's
    // height when it is at least three designed windows high.
    int firstStartSize() const;

    TForm1& mainWindow_;
    const ProgramServices& services_;
    int chosen_ = 0;
};

}  // namespace app
