// Options > Size: the size the windows start at, the sizes a screen can hold, the keys that step
// through them and where the windows go when their size changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/program.h"
#include "store/settings_store.h"
#include "temp_folder.h"
#include "toolkit/virtual_event_loop.h"
#include "toolkit/window_placement.h"

namespace {

namespace fs = std::filesystem;

// The frame of 1 + 20 + 1 + 1 pixels and the menu bar of 18 that the windows are measured with:
// the main window's frame is 294 x 396 at 100 %, 440 x 584 at 150 %, 586 x 771 at 200 %,
// 732 x 959 at 250 % and 878 x 1146 at 300 %.
tk::ScreenInfo withFrames(tk::ScreenInfo screen) {
    screen.decoration = {1, 20, 1, 1};
    screen.menuBarHeight = 18;
    return screen;
}

tk::ScreenInfo oneScreen(int width, int height) { return withFrames(tk::ScreenInfo::single(width, height, 24)); }

// The primary screen 1024 x 738 on the right, the other 1280 x 994 on the left, each under a panel.
tk::ScreenInfo twoScreens() {
    tk::ScreenInfo screen = oneScreen(1024, 768);
    screen.monitors = {{1280, 30, 2304, 768}, {0, 130, 1280, 1124}};
    return screen;
}

// The whole program in virtual time on these screens, started with these stored values.
class RunningGame {
public:
    RunningGame(const fs::path& folder, const tk::ScreenInfo& screen)
        : services{loop, game, screen, folder, folder / "Brixel.ini", 1, {}}, program(services) {
        started = program.start();
    }
    ~RunningGame() {
        program.Form1.close();
        program.finish();
    }

    int zoom() const { return game.zoom().percent; }
    tk::WindowPosition place(const tk::Form& form) const { return {form.left(), form.top()}; }
    void press(tk::Key key, unsigned modifiers = tk::Ctrl) { program.Form1.handleShortCut({key, modifiers}); }
    tk::MenuItem& choice(int percent) {
        const auto& sizes = app::SizeMenu::Sizes;
        return program.Form1.SizeMenu1.Choices[std::size_t(std::find(sizes.begin(), sizes.end(), percent) - sizes.begin())];
    }
    // The sizes the menu offers now, as the player sees them on opening it.
    std::string offered() {
        program.Form1.SizeMenu1.Size1.click();
        std::string sizes;
        for (std::size_t i = 0; i < app::SizeMenu::Sizes.size(); ++i) {
            const tk::MenuItem& item = program.Form1.SizeMenu1.Choices[i];
            if (!item.enabled()) continue;
            sizes += (sizes.empty() ? "" : " ") + std::to_string(app::SizeMenu::Sizes[i]);
            if (item.checked()) sizes += "*";
        }
        return sizes;
    }

    tk::VirtualEventLoop loop;
    tk::Application game;
    app::ProgramServices services;
    app::Program program;
    bool started = false;
};

class SizeMenuTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(fs::path(BRIXEL_DATA_DIR) / "4-block.bxs", folder_.path() / "4-block.bxs"); }

    void store(std::initializer_list<std::pair<const char*, int>> values) {
        app::SettingsStore settings(folder_.path() / "Brixel.ini");
        for (const auto& [name, value] : values) settings.WriteInteger("", name, value);
    }
    int stored(const char* name) const {
        return app::SettingsStore(folder_.path() / "Brixel.ini").ReadInteger("", name, -1);
    }
    RunningGame start(const tk::ScreenInfo& screen) { return RunningGame(folder_.path(), screen); }

    TempFolder folder_;
};

// Without a stored size a screen three windows high (at least 1188 pixels) starts at the largest
// size within half its height; a stored size comes back where the screen holds it, the largest
// one it holds otherwise, and stays stored for a larger screen.
TEST_F(SizeMenuTest, TheSizeAtStartIsTheStoredOneOrTheFirstStartsPick) {
    const struct {
        const char* screen;
        int width, height;
        std::optional<int> stored;
        int shown, storedAfter;
    } cases[] = {
        {"1024 x 768", 1024, 768, std::nullopt, 100, 100},
        {"1920 x 1080", 1920, 1080, std::nullopt, 100, 100},
        {"2560 x 1600", 2560, 1600, std::nullopt, 200, 200},
        {"3840 x 2160", 3840, 2160, std::nullopt, 250, 250},
        {"3840 x 2160, chosen 100 %", 3840, 2160, 100, 100, 100},
        {"1024 x 768, chosen 150 %", 1024, 768, 150, 150, 150},
        {"1024 x 768, chosen 400 %", 1024, 768, 400, 150, 400},
        {"a size not offered", 1024, 768, 123, 100, 100},
        {"no size at all", 1024, 768, 0, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        fs::remove(folder_.path() / "Brixel.ini");
        if (c.stored) store({{"Zoom", *c.stored}});
        {
            RunningGame game = start(oneScreen(c.width, c.height));
            ASSERT_TRUE(game.started);
            EXPECT_EQ(game.zoom(), c.shown);
            // Centred by the frame at that size.
            const tk::FrameSize frame = tk::frameSizeOf(game.program.Form1, game.services.screen, game.game.zoom());
            EXPECT_EQ(game.place(game.program.Form1),
                      tk::centredIn({0, 0, c.width, c.height}, frame));
        }
        EXPECT_EQ(stored("Zoom"), c.storedAfter);
    }
}

// Sizes the screen holding the main window cannot hold are greyed out, and the keys step only
// through those it can: the primary screen holds 150 %, the other one 250 %.
TEST_F(SizeMenuTest, TheKeysStepThroughTheSizesTheScreenCanHold) {
    store({{"Left", 1280}, {"Top", 30}});
    RunningGame game = start(twoScreens());
    ASSERT_TRUE(game.started);
    EXPECT_EQ(game.offered(), "100* 150");
    const struct {
        tk::Key key;
        int shown;
    } steps[] = {{tk::Key::Plus, 150}, {tk::Key::Plus, 150}, {tk::Key::Minus, 100}, {tk::Key::Minus, 100},
                 {tk::Key::Plus, 150}, {tk::Key::Digit0, 100}};
    for (const auto& step : steps) {
        game.press(step.key);
        EXPECT_EQ(game.zoom(), step.shown) << tk::shortCutText({step.key, tk::Ctrl});
    }
    EXPECT_EQ(game.choice(100).shortCut(), (tk::ShortCut{tk::Key::Digit0, tk::Ctrl}));

    game.program.Form1.setBounds(10, 140, 292, 357);
    EXPECT_EQ(game.offered(), "100* 150 200 250");
    game.press(tk::Key::Plus);
    game.press(tk::Key::Plus);
    game.press(tk::Key::Plus);
    EXPECT_EQ(game.zoom(), 250);
    EXPECT_EQ(game.offered(), "100 150 200 250*");
    EXPECT_FALSE(game.program.Form1.SizeMenu1.Larger1.enabled());
    game.choice(150).click();
    EXPECT_EQ(game.zoom(), 150);
}

// The main window keeps its top-left corner while its title bar stays on the screen, and moves
// just onto it otherwise; the tool window keeps its side of the main window.
TEST_F(SizeMenuTest, TheWindowsKeepTheirPlacesAsTheyGrow) {
    const struct {
        const char* where;
        tk::WindowPosition before, after;
    } cases[] = {
        {"the primary screen's top-left corner", {1280, 30}, {1280, 30}},
        {"against its right edge", {2304 - 294, 30}, {2304 - 440, 30}},
        {"against its bottom edge, the title bar stays on it", {1500, 768 - 396}, {1500, 768 - 396}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        store({{"Left", c.before.left}, {"Top", c.before.top}, {"Zoom", 100}});
        RunningGame game = start(twoScreens());
        ASSERT_EQ(game.place(game.program.Form1), c.before);
        game.press(tk::Key::Plus);
        ASSERT_EQ(game.zoom(), 150);
        EXPECT_EQ(game.place(game.program.Form1), c.after);
    }

    // Left of the main window, the tool window (106 x 177, 210 x 333 at 200 %) grows to the left.
    store({{"Left", 400}, {"Top", 140}, {"TWLeft", 293}, {"TWTop", 249}, {"Zoom", 100}});
    RunningGame game = start(twoScreens());
    ASSERT_EQ(game.place(game.program.ToolWindow), (tk::WindowPosition{293, 249}));
    game.choice(200).click();
    EXPECT_EQ(game.place(game.program.Form1), (tk::WindowPosition{400, 140}));
    EXPECT_EQ(game.place(game.program.ToolWindow), (tk::WindowPosition{293 + 106 - 210, 249}));
}

// A place stored at one size is judged by the frame at the size the game starts at.
TEST_F(SizeMenuTest, AStoredPlaceCountsWhereTheTitleBarOfTheWindowAtItsSizeCanBeReached) {
    store({{"Left", 2304 - 294}, {"Top", 30}, {"Zoom", 150}});
    {
        RunningGame game = start(twoScreens());
        EXPECT_EQ(game.place(game.program.Form1), tk::centredIn({1280, 30, 2304, 768}, {440, 584}));
    }
    store({{"Left", 2304 - 440}, {"Top", 30}, {"Zoom", 150}});
    RunningGame game = start(twoScreens());
    EXPECT_EQ(game.place(game.program.Form1), (tk::WindowPosition{2304 - 440, 30}));
}

}  // namespace
