/*
 * Builds the size menu and applies its choices as one zoom for the whole application. Clicks go
 * through choose, directly or by way of step, to show, which sets the zoom, moves the windows
 * where the program may place them and refreshes the menu. The size chosen is kept apart from the
 * zoom in use, since restore may have to start smaller than the choice.
 */
#include "app/size_menu.h"

#include <algorithm>

#include "app/main_window.h"
#include "app/tool_window.h"
#include "toolkit/window_placement.h"

namespace app {

namespace {

// Same order as Sizes: captions, items and click handlers are paired by index alone.
constexpr const char* kCaptions[SizeMenu::Sizes.size()] = {"&100 %", "1&50 %", "&200 %", "25&0 %", "&300 %", "&400 %"};

tk::WindowPosition placeOf(const tk::Form& window) { return {window.left(), window.top()}; }

// Width and height are passed back as they are; a change of zoom is not multiplied into them here.
void moveTo(tk::Form& window, tk::WindowPosition place) {
    if (place != placeOf(window)) window.setBounds(place.left, place.top, window.width(), window.height());
}

}  // namespace

// Size1 is built first because the other items take it as their parent. The handlers capture this,
// so the menu must stay at its address while they can be called.
SizeMenu::SizeMenu(tk::MenuItem& options, TForm1& mainWindow, const ProgramServices& services)
    : Size1(options, "Size1", "Si&ze"),
      Choices{{{Size1, "Size100", kCaptions[0], {tk::Key::Digit0, tk::Ctrl}},
               {Size1, "Size150", kCaptions[1]},
               {Size1, "Size200", kCaptions[2]},
               {Size1, "Size250", kCaptions[3]},
               {Size1, "Size300", kCaptions[4]},
               {Size1, "Size400", kCaptions[5]}}},
      SizeSeparator1(Size1, "N7", "-"),
      Larger1(Size1, "Larger1", "&Larger", {tk::Key::Plus, tk::Ctrl}),
      Smaller1(Size1, "Smaller1", "S&maller", {tk::Key::Minus, tk::Ctrl}),
      mainWindow_(mainWindow),
      services_(services) {
    // Opening the menu, or a key of one of its items, first looks at the screen again: the main
    // window may have moved to another one.
    Size1.onClick = [this] { showChoices(); };
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        Choices[i].radioItem = true;
        Choices[i].onClick = [this, percent = Sizes[i]] { choose(percent); };
    }
    Larger1.onClick = [this] { step(+1); };
    Smaller1.onClick = [this] { step(-1); };
}

// With 300 stored and a screen that holds no more than 200, the zoom goes 300, 250, 200 while
// chosen_ stays 300. The loop ends at the first size even if that does not fit.
void SizeMenu::restore(int stored) {
    chosen_ = offersWindowSize(stored) ? stored : firstStartSize();
    int percent = chosen_;
    const tk::Rect primary = services_.screen.primaryArea();
    while (percent > Sizes.front() &&
           !tk::fitsInto(primary, tk::frameSizeOf(mainWindow_, services_.screen, {percent})))
        percent = *(std::find(Sizes.begin(), Sizes.end(), percent) - 1);
    services_.application.setZoom({percent});
    showChoices();
}

// Say the frame is 300 high at 100 %, 450 at 150 % and 600 at 200 %. A screen 1080 high passes the
// first test (900) and has a half of 540, so 150 is picked. The width may use the whole screen,
// not half.
int SizeMenu::firstStartSize() const {
    const tk::Rect primary = services_.screen.primaryArea();
    const tk::FrameSize designed = tk::frameSizeOf(mainWindow_, services_.screen);
    if (primary.height() < 3 * designed.height) return Sizes.front();
    int largest = Sizes.front();
    for (int percent : Sizes) {
        const tk::FrameSize frame = tk::frameSizeOf(mainWindow_, services_.screen, {percent});
        // Sizes ascend, so the last one that fits is the largest.
        if (frame.height <= primary.height() / 2 && frame.width <= primary.width()) largest = percent;
    }
    return largest;
}

void SizeMenu::choose(int percent) {
    chosen_ = percent;
    show(percent);
}

// Starts from the zoom in use, not from chosen_. Going up it walks Sizes forwards, going down
// backwards, so the first match is the nearest: from 200 down it passes 400, 300, 250 and 200 and
// takes 150 if that fits. Without a match nothing changes.
void SizeMenu::step(int direction) {
    const int current = services_.application.zoom().percent;
    for (int i = 0; i < int(Sizes.size()); ++i) {
        const int percent = Sizes[direction > 0 ? i : Sizes.size() - 1 - i];
        if ((direction > 0 ? percent > current : percent < current) && fits(percent)) return choose(percent);
    }
}

void SizeMenu::show(int percent) {
    const tk::ScreenInfo& screen = services_.screen;
    // The old zoom is needed after the switch, to work out the frames the windows had before it.
    const tk::Zoom before = services_.application.zoom(), after{percent};
    services_.application.setZoom(after);
    if (!screen.windowSystemPlacesWindows) {
        // The main window keeps its top-left corner, the tool window its side of the main window;
        // neither leaves its title bar off the screens.
        const tk::WindowPosition main = placeOf(mainWindow_);
        const tk::FrameSize mainBefore = tk::frameSizeOf(mainWindow_, screen, before);
        const tk::FrameSize mainAfter = tk::frameSizeOf(mainWindow_, screen, after);
        moveTo(mainWindow_, tk::keptOnScreen(screen, main, mainAfter));
        if (TToolWindow* tool = mainWindow_.ToolWindow) {
            const tk::FrameSize toolAfter = tk::frameSizeOf(*tool, screen, after);
            // Uses the main window's place from before the move above, together with its frame at
            // both zooms.
            const tk::WindowPosition beside = tk::keptBeside(
                placeOf(*tool), tk::frameSizeOf(*tool, screen, before), toolAfter, main, mainBefore, mainAfter);
            moveTo(*tool, tk::keptOnScreen(screen, beside, toolAfter));
        }
    }
    showChoices();
}

// The frame at the current zoom decides which screen counts; the new size is then measured against
// that screen's area. Only the size matters, not whether it fits at the present position.
bool SizeMenu::fits(int percent) const {
    const tk::ScreenInfo& screen = services_.screen;
    const tk::WindowPosition place{mainWindow_.left(), mainWindow_.top()};
    const tk::Rect area =
        tk::screenHolding(screen, place, tk::frameSizeOf(mainWindow_, screen, services_.application.zoom()));
    return tk::fitsInto(area, tk::frameSizeOf(mainWindow_, screen, {percent}));
}

void SizeMenu::showChoices() {
    const int current = services_.application.zoom().percent;
    bool larger = false, smaller = false;
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        // The designed size is never greyed out: it is where Ctrl+0 always leads.
        const bool fitting = Sizes[i] == Sizes.front() || fits(Sizes[i]);
        Choices[i].setEnabled(fitting);
        Choices[i].setChecked(Sizes[i] == current);
        // One fitting size above the current one is enough to keep Larger enabled, even if sizes
        // in between do not fit.
        larger = larger || (fitting && Sizes[i] > current);
        smaller = smaller || (fitting && Sizes[i] < current);
    }
    Larger1.setEnabled(larger);
    Smaller1.setEnabled(smaller);
}

}  // namespace app
