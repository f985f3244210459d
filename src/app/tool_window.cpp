/*
 * Lays out the floating window of game buttons and connects each button to one of the handlers it
 * was given. Placing it prefers the stored position, if that is usable, over a computed one beside
 * the main window. Closing it runs the closed handler, and showGameRunning switches the buttons
 * between play and idle.
 */
#include "app/tool_window.h"

#include "app/app_settings.h"
#include "app/artwork/artwork.h"
#include "store/settings_store.h"
#include "toolkit/window_placement.h"

namespace app {

TToolWindow::TToolWindow(GameControls controls, tk::Form& keyTarget)
    : tk::Form("ToolWindow"), controls_(std::move(controls)) {
    setCaption("Brixel Controls");
    borderStyle = tk::BorderStyle::ToolWindow;
    minimizeButton = false;
    setSize(104, 156);
    setHelpContext(45);
    setShortCutTarget(&keyTarget);

    // One row of the table below. The references reach into this window and are used only while
    // the constructor runs. The handlers come from controls_, because the controls parameter has
    // already been moved from.
    struct Face {
        tk::SpeedButton& button;
        int left, top, width, height;
        tk::LazyPicture (*glyph)();
        const char* caption;
        const std::function<void()>& handler;
    };
    // The arrow buttons form columns at 10, 38 and 66, each 28 wide, with Rotate above Down. The
    // Space button spans all three: 3 * 28 = 84.
    const Face faces[] = {
        {SpeedButton1, 38, 3, 28, 28, artwork::rotateGlyph, "Rotate", controls_.rotate},
        {SpeedButton2, 10, 31, 28, 28, artwork::leftGlyph, "Left", controls_.left},
        {SpeedButton3, 38, 31, 28, 28, artwork::downGlyph, "Down", controls_.down},
        {SpeedButton4, 66, 31, 28, 28, artwork::rightGlyph, "Right", controls_.right},
        {SpeedButton5, 10, 59, 84, 28, nullptr, "Space", controls_.space},
        {SpeedButton6, 10, 99, 85, 25, nullptr, "Pause", controls_.pause},
        {SpeedButton7, 10, 127, 85, 25, nullptr, "Restart", controls_.restart},
    };
    for (const Face& face : faces) {
        face.button.setBounds(face.left, face.top, face.width, face.height);
        // The wide buttons have no glyph function and show only their caption.
        if (face.glyph) face.button.setGlyph(face.glyph());
        face.button.setCaption(face.caption);
        face.button.onClick = face.handler;
    }
    Bevel1.setBounds(6, 87, 93, 6);
    Bevel1.shape = tk::BevelShape::BottomLine;

    onClose = [this](tk::CloseAction&) { FormClose(); };
}

void TToolWindow::placeBeside(const tk::Form& mainWindow, const SettingsStore& store,
                              const tk::ScreenInfo& screen, tk::Zoom zoom) {
    const tk::FrameSize frame = tk::frameSizeOf(*this, screen, zoom);
    const tk::WindowPosition main{mainWindow.left(), mainWindow.top()};
    const tk::FrameSize mainFrame = tk::frameSizeOf(mainWindow, screen, zoom);
    // Just left of the main window and vertically centred on it, but never off its screen.
    const tk::WindowPosition beside = tk::clampedInto(
        tk::screenHolding(screen, main, mainFrame), (long long)main.left - frame.width - 1,
        main.top + ((long long)mainFrame.height - frame.height) / 2, frame);
    tk::WindowPosition position = beside;
    if (!screen.windowSystemPlacesWindows) {
        // The computed place is the default, so a missing coordinate falls back to it on its own.
        const tk::WindowPosition stored{store.ReadInteger("", "TWLeft", beside.left),
                                        store.ReadInteger("", "TWTop", beside.top)};
        // The main window's menu bar, which a stored place must leave uncovered.
        const tk::WindowPosition menuBar{main.left + screen.decoration.left, main.top + screen.decoration.top};
        // Without a menu the height is 0, so there is no bar to keep clear.
        const tk::FrameSize menuBarSize{zoom.scaled(mainWindow.clientWidth()),
                                        mainWindow.menu() ? zoom.scaled(screen.menuBarHeight) : 0};
        if (tk::titleBarOnOneScreen(screen, stored, frame) &&
            !tk::framesOverlap(stored, frame, menuBar, menuBarSize))
            position = stored;
    }
    setBounds(position.left, position.top, width(), height());
}

// The closed handler must be set: calling an empty std::function throws.
void TToolWindow::FormClose() { controls_.closed(); }

void TToolWindow::showGameRunning(bool running) {
    SpeedButton5.setCaption(running ? "Drop block" : "Space");
    // Restart and the wide button are not in the list, so this leaves them as they are whether or
    // not a game runs.
    for (tk::SpeedButton* b : {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton6})
        b->setEnabled(running);
}

}  // namespace app
