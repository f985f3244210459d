// Where the windows go: stored positions, the defaults and the screens they must be on.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "app/program.h"
#include "store/settings_store.h"
#include "temp_folder.h"
#include "toolkit/virtual_event_loop.h"
#include "toolkit/window_placement.h"

namespace {

namespace fs = std::filesystem;

// Two screens side by side, the primary one on the right and not at 0,0, each with a panel
// taking 30 pixels off its top; a frame of 1 + 20 + 1 + 1 pixels, a menu bar of 18.
tk::ScreenInfo twoScreens() {
    tk::ScreenInfo screen;
    screen.width = 1024;
    screen.height = 768;
    screen.depth = 24;
    screen.monitors = {{1280, 0, 2304, 768}, {0, 100, 1280, 1124}};
    for (tk::Rect& m : screen.monitors) m.top += 30;
    screen.decoration = {1, 20, 1, 1};
    screen.menuBarHeight = 18;
    return screen;
}

TEST(WindowPlacement, TheTitleBarMustLieWhollyOnOneScreenWhateverTheNumbers) {
    const tk::ScreenInfo screen = twoScreens();
    const tk::FrameSize main{294, 396};
    struct Case {
        int left, top;
        bool usable;
    };
    for (const Case& c : {
             Case{1280, 30, true},             // the primary screen's free top-left corner
             Case{1280, 29, false},            // under the panel
             Case{2304 - 294, 747, true},      // only the title bar on the screen is enough
             Case{2304 - 293, 300, false},     // one pixel of the title bar off the right edge
             Case{2303, 767, false},           // one pixel on the screen
             Case{1100, 300, false},           // across the two screens' edge
             Case{0, 130, true},               // the second screen
             Case{0, 100, false},              // the second screen is lower than the first
             Case{INT_MAX, INT_MAX, false},    // would overflow left + width
             Case{INT_MIN, INT_MIN, false},
             Case{INT_MAX - 100, 30, false},
         })
        EXPECT_EQ(tk::titleBarOnOneScreen(screen, {c.left, c.top}, main), c.usable) << c.left << "," << c.top;
}

TEST(WindowPlacement, CentringAndClampingUseTheScreensOwnArea) {
    const tk::Rect primary{1280, 30, 2304, 768};
    EXPECT_EQ(tk::centredIn(primary, {294, 396}), (tk::WindowPosition{1280 + 365, 30 + 171}));
    EXPECT_EQ(tk::clampedInto(primary, 1280 - 107, 200, {106, 177}), (tk::WindowPosition{1280, 200}));
    EXPECT_EQ(tk::clampedInto(primary, LLONG_MAX / 2, LLONG_MIN / 2, {106, 177}),
              (tk::WindowPosition{2304 - 106, 30}));
    const tk::ScreenInfo screen = twoScreens();
    EXPECT_EQ(tk::screenHolding(screen, {1000, 300}, {294, 396}), screen.monitors[1]);
    EXPECT_EQ(tk::screenHolding(screen, {1200, 300}, {294, 396}), screen.monitors[0]);
    EXPECT_EQ(tk::screenHolding(screen, {-5000, -5000}, {294, 396}), screen.monitors[0]);
}

// A dialog's first opening knows only its owner's frame; the window manager reports the dialog's
// own frame before the second. Both open the client area at the same place, inside a centred frame.
TEST(WindowPlacement, ADialogOpensAtTheSamePlaceBeforeAndAfterItsFrameIsReported) {
    const tk::Rect area{0, 0, 1200, 950};
    const tk::FrameMargins frame{1, 20, 1, 1};
    const tk::WindowPosition clientPlace{(1200 - 285) / 2 + 1, (950 - 356) / 2 + 20};
    for (const tk::FrameMargins& own : {tk::FrameMargins{}, frame})
        EXPECT_EQ(tk::clientCentredIn(area, 283, 335, own, frame), clientPlace) << "own top " << own.top;
    // A window without an owner and not yet framed is centred by its client area alone.
    EXPECT_EQ(tk::clientCentredIn(area, 283, 335, {}, {}), (tk::WindowPosition{458, 307}));
}

// Only the client area and the menu bar grow with the zoom: the window manager's frame stays.
TEST(WindowPlacement, AtAZoomTheClientAreaAndTheMenuBarGrowButNotTheFrame) {
    tk::Form window("Form1");
    window.setSize(292, 357);
    const tk::ScreenInfo screen = twoScreens();
    EXPECT_EQ(tk::frameSizeOf(window, screen, {150}).width, 438 + 2);
    EXPECT_EQ(tk::frameSizeOf(window, screen, {150}).height, 536 + 21);
    tk::MainMenu menu(window);
    EXPECT_EQ(tk::frameSizeOf(window, screen, {150}).height, 536 + 27 + 21);
    EXPECT_EQ(tk::frameSizeOf(window, screen, {100}).height, 357 + 18 + 21);
}

// A window of 50 x 50 (100 x 100 after) beside one of 100 x 100 at (400, 100) (200 x 200 after).
TEST(WindowPlacement, AWindowBesideAnotherKeepsItsSideWhenBothGrow) {
    const struct {
        const char* side;
        tk::WindowPosition before, after;
    } cases[] = {
        {"left", {340, 120}, {290, 120}},  {"right", {510, 120}, {610, 120}},
        {"above", {420, 40}, {420, -10}},  {"below", {420, 210}, {420, 310}},
        {"overlapping", {450, 150}, {450, 150}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tk::keptBeside(c.before, {50, 50}, {100, 100}, {400, 100}, {100, 100}, {200, 200}), c.after)
            << c.side;
}

class StoredPlacement : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(fs::path(BRIXEL_DATA_DIR) / "4-block.bxs", folder_.path() / "4-block.bxs"); }

    // Runs the program on these screens with these stored values, and closes it again.
    void run(const tk::ScreenInfo& screen, std::initializer_list<std::pair<const char*, int>> stored) {
        {
            app::SettingsStore store(folder_.path() / "Brixel.ini");
            for (const auto& [name, value] : stored) store.WriteInteger("", name, value);
        }
        tk::VirtualEventLoop loop;
        tk::Application game;
        const app::ProgramServices services{loop, game, screen, folder_.path(), folder_.path() / "Brixel.ini", 1, {}};
        app::Program program(services);
        ASSERT_TRUE(program.start());
        main = {program.Form1.left(), program.Form1.top()};
        tool = {program.ToolWindow.left(), program.ToolWindow.top()};
        program.Form1.close();
        program.finish();
    }
    int storedValue(const char* name) const {
        return app::SettingsStore(folder_.path() / "Brixel.ini").ReadInteger("", name, -1);
    }

    TempFolder folder_;
    tk::WindowPosition main, tool;
};

TEST_F(StoredPlacement, DefaultsAreCentredByTheFrameAndTheToolWindowStaysOnTheMainWindowsScreen) {
    run(twoScreens(), {});
    // 294 × 396 with frame and menu bar, centred in the primary screen's free area; the tool
    // window of 106 × 177 just left of it, centred on its frame.
    EXPECT_EQ(main, (tk::WindowPosition{1280 + 365, 30 + 171}));
    EXPECT_EQ(tool, (tk::WindowPosition{main.left - 106 - 1, main.top + (396 - 177) / 2}));

    // Against the primary screen's left edge the tool window would hang over on the other one.
    run(twoScreens(), {{"Left", 1280}, {"Top", 30}, {"TWLeft", INT_MAX}, {"TWTop", INT_MAX}});
    EXPECT_EQ(main, (tk::WindowPosition{1280, 30}));
    EXPECT_EQ(tool, (tk::WindowPosition{1280, 30 + (396 - 177) / 2}));
    EXPECT_EQ(storedValue("TWLeft"), 1280);
}

TEST_F(StoredPlacement, AStoredPlaceIsKeptOnlyWhereItCanBeReached) {
    const tk::ScreenInfo screen = twoScreens();
    run(screen, {{"Left", 10}, {"Top", 140}, {"TWLeft", 400}, {"TWTop", 500}});
    EXPECT_EQ(main, (tk::WindowPosition{10, 140}));
    EXPECT_EQ(tool, (tk::WindowPosition{400, 500}));
    // The tool window over the main window's menu bar goes back beside the main window.
    run(screen, {{"TWLeft", 100}, {"TWTop", 150}});
    EXPECT_EQ(tool, (tk::WindowPosition{0, 140 + (396 - 177) / 2}));
    run(screen, {{"Left", INT_MAX}, {"Top", INT_MIN}});
    EXPECT_EQ(main, (tk::WindowPosition{1280 + 365, 30 + 171}));
}

TEST_F(StoredPlacement, WhereTheWindowSystemPlacesWindowsNothingIsAppliedOrWritten) {
    tk::ScreenInfo screen = twoScreens();
    screen.windowSystemPlacesWindows = true;
    screen.decoration = {};
    run(screen, {{"Left", 10}, {"Top", 140}, {"TWLeft", 400}, {"TWTop", 500}});
    EXPECT_NE(main, (tk::WindowPosition{10, 140}));
    EXPECT_NE(tool, (tk::WindowPosition{400, 500}));
    for (const auto& [name, value] : {std::pair{"Left", 10}, {"Top", 140}, {"TWLeft", 400}, {"TWTop", 500}})
        EXPECT_EQ(storedValue(name), value) << name;
}

}  // namespace
