// Start-up and shutdown of the main window in virtual time: placement, the colour-depth question
// and the values written to the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/program.h"
#include "store/settings_store.h"
#include "toolkit/virtual_event_loop.h"

namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("brixel-main-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(fs::path(BRIXEL_DATA_DIR) / "4-block.bxs", folder_ / "4-block.bxs");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path settingsFile() const { return folder_ / "Brixel.ini"; }

    std::unique_ptr<app::Program> makeProgram(int depth = 24) {
        services_ = std::make_unique<app::ProgramServices>(app::ProgramServices{
            loop_, game_, tk::ScreenInfo::single(1024, 768, depth), folder_, settingsFile(), 7, {}});
        return std::make_unique<app::Program>(*services_);
    }

    // A whole run: start, then the player closes the main window.
    void runAndClose() {
        auto program = makeProgram();
        ASSERT_TRUE(program->start());
        program->Form1.close();
        EXPECT_TRUE(loop_.terminated());
        program->finish();
    }

    fs::path folder_;
    tk::VirtualEventLoop loop_;
    tk::Application game_;
    std::unique_ptr<app::ProgramServices> services_;
};

TEST_F(MainWindowTest, FirstStartIsCentredAndWritesItsValuesAtExit) {
    {
        auto program = makeProgram();
        // Centred by the whole window: the client area and the menu bar.
        EXPECT_EQ(program->Form1.left(), (1024 - 292) / 2);
        EXPECT_EQ(program->Form1.top(), (768 - 357 - 20) / 2);
        ASSERT_TRUE(program->start());
        EXPECT_TRUE(loop_.messages.empty());
        EXPECT_TRUE(program->Form1.Shownext1.checked());
        EXPECT_TRUE(program->Form1.PanelNext.visible());
        EXPECT_TRUE(program->Form1.ShowBrixelControls1.checked());
        // The tool window sits just left of the main window, vertically centred on it.
        EXPECT_EQ(program->ToolWindow.left(), program->Form1.left() - 104 - 1);
        EXPECT_EQ(program->ToolWindow.top(), program->Form1.top() + (357 + 20 - 156) / 2);
        program->Form1.setLeft(100);
        program->Form1.Exit1.click();
        EXPECT_TRUE(loop_.terminated());
        program->finish();
    }
    const app::SettingsStore store(settingsFile());
    for (const char* name : {"Next", "Left", "Top", "TWVis", "TWLeft", "TWTop"})
        EXPECT_TRUE(store.ValueExists("", name)) << name;
    // A run without an audio device leaves the choice of sound and music to the next.
    for (const char* name : {"Sound", "Music"}) EXPECT_FALSE(store.ValueExists("", name)) << name;
    EXPECT_EQ(store.ReadInteger("", "Left", -1), 100);
    EXPECT_TRUE(store.ReadBool("", "Next", false));
    EXPECT_TRUE(store.ReadBool("", "TWVis", false));  // the first set-up showed the tool window
}

TEST_F(MainWindowTest, ShowNextAndThePositionSurviveARestart) {
    {
        auto program = makeProgram();
        ASSERT_TRUE(program->start());
        program->Form1.Shownext1.click();
        EXPECT_FALSE(program->Form1.PanelNext.visible());
        EXPECT_TRUE(program->Form1.PanelUse.visible());
        program->Form1.setBounds(50, 60, 292, 357);
        program->Form1.close();
        program->finish();
    }
    auto program = makeProgram();
    EXPECT_FALSE(program->Form1.Shownext1.checked());
    EXPECT_TRUE(program->Form1.PanelUse.visible());
    EXPECT_EQ(program->Form1.left(), 50);
    EXPECT_EQ(program->Form1.top(), 60);
}

TEST_F(MainWindowTest, StoredPositionsOffEveryScreenFallBackToTheDefaults) {
    {
        app::SettingsStore store(settingsFile());
        store.WriteInteger("", "Left", 5000);
        store.WriteInteger("", "Top", 10);
        store.WriteInteger("", "TWLeft", -400);
        store.WriteInteger("", "TWTop", 100);
    }
    auto program = makeProgram();
    ASSERT_TRUE(program->start());
    EXPECT_EQ(program->Form1.left(), (1024 - 292) / 2);
    EXPECT_EQ(program->Form1.top(), (768 - 357 - 20) / 2);
    EXPECT_EQ(program->ToolWindow.left(), program->Form1.left() - 105);
}

TEST_F(MainWindowTest, TheColourDepthQuestion) {
    struct Case {
        int depth;  // 0: unknown
        tk::ModalResult answer;
        bool asked, starts;
    };
    for (const Case& c : {Case{16, tk::ModalResult::No, false, true}, Case{15, tk::ModalResult::Yes, true, true},
                          Case{0, tk::ModalResult::No, true, false}, Case{8, tk::ModalResult::No, true, false}}) {
        fs::remove(settingsFile());
        tk::VirtualEventLoop loop;
        loop.onMessageBox = [&](const tk::MessageBoxRequest&) { return c.answer; };
        const app::ProgramServices services{loop, game_, tk::ScreenInfo::single(1024, 768, c.depth), folder_,
                                            settingsFile(), 1, {}};
        {
            app::Program program(services);
            EXPECT_EQ(program.start(), c.starts) << c.depth;
            EXPECT_EQ(loop.messages.size(), c.asked ? 1u : 0u) << c.depth;
            if (c.asked) {
                EXPECT_EQ(loop.messages[0].text,
                          "Your display preferences are set to less than 16 bit color.\r"
                          "Brixel requires at least 16 bit color (64K colors).\r"
                          "Do you really want to start Brixel?");
                EXPECT_EQ(loop.messages[0].buttons, tk::MessageButtons::YesNo);
                EXPECT_EQ(loop.messages[0].icon, tk::MessageIcon::Warning);
            }
            EXPECT_EQ(loop.terminated(), !c.starts);
            program.finish();
        }
        // Ending after the question skips the closing of the window: no tool-window values.
        const app::SettingsStore store(settingsFile());
        EXPECT_TRUE(store.ValueExists("", "Next"));
        EXPECT_TRUE(store.ValueExists("", "Left"));
        EXPECT_FALSE(store.ValueExists("", "TWVis"));
    }
}

TEST_F(MainWindowTest, AnUnreadableSettingsFileIsToldOnceAtStartAndLeftAlone) {
    fs::create_directories(settingsFile() / "kept");  // the settings file's place is taken by a folder
    auto program = makeProgram();
    ASSERT_TRUE(program->start());
    EXPECT_TRUE(program->Form1.game().Prepared);  // the game runs on defaults
    ASSERT_EQ(loop_.messages.size(), 1u);
    EXPECT_EQ(loop_.messages[0].text, "The settings file\r" + settingsFile().string() +
                                          "\rcannot be read (Is a directory).\r"
                                          "Settings and best results will not be saved this time.");
    EXPECT_EQ(loop_.messages[0].icon, tk::MessageIcon::Warning);
    program->Form1.Shownext1.click();
    program->Form1.close();
    program->finish();
    EXPECT_EQ(loop_.messages.size(), 1u);
    EXPECT_TRUE(fs::is_directory(settingsFile() / "kept"));
    for (const char* beside : {"Brixel.ini.lock", "Brixel.ini.tmp"}) EXPECT_FALSE(fs::exists(folder_ / beside));
}

TEST_F(MainWindowTest, FreeGameObjectsWithoutAGameDoesNothing) {
    auto program = makeProgram();
    program->Form1.FreeGameObjects();
    program->Form1.FreeGameObjects();
    EXPECT_FALSE(program->Form1.game().Prepared);
    EXPECT_TRUE(program->Form1.game().Blocks.empty());
    EXPECT_FALSE(program->Form1.game().CurrentFigure.has_value());
}

}  // namespace
