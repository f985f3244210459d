// What the main window does with a kept game: a new game asks before it replaces one not yet
// taken up, the kept game plays with its own setup, and what is kept or not at exit.
#include "kept_game_fixture.h"
#include "kept_game_sample.h"
#include "flow/kept_game_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using testing_support::ProgramRun;
using tk::Key;

constexpr const char* DiscardQuestion = "Discard the kept game?";

class KeptGameWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
    }
    fs::path keptFile() const { return folder / "state" / "Game.bxg"; }
    std::unique_ptr<ProgramRun> startRun(std::uint64_t seed = 3) {
        auto run = std::make_unique<ProgramRun>(folder, seed, keptFile());
        EXPECT_TRUE(run->start());
        return run;
    }
    // A game played for a while and closed with Alt+F4.
    void keepAGame(const std::function<void(app::SettingsStore&)>& settings = {}) {
        if (settings) {
            app::SettingsStore store(settingsFile());
            settings(store);
        }
        auto run = startRun();
        run->key(Key::Space);
        for (int i = 0; i < 12; ++i) {
            run->key(i % 2 ? Key::Left : Key::Up);
            run->loop.waitWhileProcessing(250);
        }
        run->exit();
        run->finish();
        ASSERT_TRUE(fs::is_regular_file(keptFile()));
    }
    static int questionsAsked(ProgramRun& run) {
        return int(std::count_if(run.loop.messages.begin(), run.loop.messages.end(),
                                 [](const tk::MessageBoxRequest& m) { return m.text == DiscardQuestion; }));
    }
};

TEST_F(KeptGameWindow, ANewGameAsksBeforeItDiscardsTheKeptGame) {
    keepAGame();
    auto run = startRun();
    const std::string kept = testing_support::pictureOf(run->w());
    tk::ModalResult answer = tk::ModalResult::No;
    run->loop.onMessageBox = [&answer](const tk::MessageBoxRequest&) { return answer; };

    // Declined, each of the three ways to a new game leaves the kept game as it is, and the
    // Game Setup's choices unwritten.
    run->key(Key::F2);
    run->program->ToolWindow.SpeedButton7.click();
    run->loop.onModal = [](tk::Form& form) {
        if (auto* setup = dynamic_cast<blocksets::TForm2*>(&form)) {
            setup->UpDown1.setPosition(16);
            setup->setModalResult(tk::ModalResult::Ok);
        }
    };
    run->key(Key::F10);
    EXPECT_EQ(questionsAsked(*run), 3);
    EXPECT_EQ(testing_support::pictureOf(run->w()), kept);
    EXPECT_EQ(run->w().LabelTo.caption(), "to resume game");
    EXPECT_EQ(app::SettingsStore(settingsFile()).ReadInteger("", "BWidth", 10), 10);

    // Agreed once, the new game comes, and asks nothing the next time.
    answer = tk::ModalResult::Yes;
    run->loop.onModal = nullptr;
    run->key(Key::F2);
    EXPECT_EQ(questionsAsked(*run), 4);
    EXPECT_EQ(run->w().LabelTo.caption(), "to start game");
    EXPECT_EQ(run->w().game().Score, 0);
    run->key(Key::F2);
    EXPECT_EQ(questionsAsked(*run), 4);
}

TEST_F(KeptGameWindow, OnceSpaceTookItUpANewGameAsksNothing) {
    keepAGame();
    auto run = startRun();
    EXPECT_TRUE(run->w().game().Restored);
    run->key(Key::Space);
    EXPECT_TRUE(run->w().Timer1.enabled());
    run->key(Key::F2);
    EXPECT_EQ(questionsAsked(*run), 0);
    EXPECT_EQ(run->w().LabelTo.caption(), "to start game");
}

TEST_F(KeptGameWindow, ResumesWithItsOwnSetupAndLeavesTheSettingsAlone) {
    keepAGame([](app::SettingsStore& store) {
        store.WriteInteger("", "BWidth", 14);
        store.WriteInteger("", "BHeight", 24);
        store.WriteBool("", "Insects", true);
    });
    {
        app::SettingsStore store(settingsFile());
        store.WriteInteger("", "BWidth", 8);
        store.WriteInteger("", "BHeight", 16);
        store.WriteBool("", "Insects", false);
    }
    const std::string before = app::SettingsStore(settingsFile()).ReadString("", "BWidth", "");
    auto run = startRun();
    EXPECT_EQ(run->w().game().BoardWidth, 14);
    EXPECT_EQ(run->w().GameGrid.colCount(), 14);
    EXPECT_EQ(run->w().GameGrid.rowCount(), 24);
    EXPECT_TRUE(run->w().game().InsectOn);
    EXPECT_EQ(run->w().HighScores.setupKey.substr(0, 6), "HS1424");
    run->exit();
    run->finish();
    EXPECT_EQ(app::SettingsStore(settingsFile()).ReadInteger("", "BWidth", 0), 8);
    EXPECT_EQ(app::SettingsStore(settingsFile()).ReadInteger("", "BHeight", 0), 16);
}

TEST_F(KeptGameWindow, KeepsNothingOfAGameThatIsNotUnderWay) {
    struct Case {
        const char* what;
        std::function<void(ProgramRun&)> play;
    };
    const Case cases[] = {
        {"a new game waiting for its first Space", [](ProgramRun&) {}},
        {"a game over, closed while it shows Game over", [](ProgramRun& run) {
             run.key(Key::Space);
             engine::GameState& g = run.w().game();
             for (int c = 1; c < g.BoardWidth; ++c) g.Board[c][0].Fill(tk::clRed);
             g.CurrentFigure->Cells = {};
             g.CurrentFigure->Cells[0][0] = true;
             g.FigureX = 0;
             g.FigureY = g.BoardHeight - 1;
             run.loop.post(100, [&run] { run.w().close(); });
             run.key(Key::Down);
             ASSERT_NE(g.Ended, engine::GameEnd::None);
         }},
        {"a game under way, with Keep game at exit unticked", [](ProgramRun& run) {
             run.key(Key::Space);
             run.w().KeepGame1.click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(keptFile().parent_path());
        std::string error;
        ASSERT_TRUE(flow::KeptGameFile(keptFile()).keep(testing_support::sampleKeptGame(), error)) << error;
        fs::rename(keptFile(), folder / "older.bxg");
        {
            auto run = startRun();
            fs::rename(folder / "older.bxg", keptFile());  // another instance's, kept meanwhile
            c.play(*run);
            run->w().close();
        }
        EXPECT_FALSE(fs::exists(keptFile()));
    }
}

TEST_F(KeptGameWindow, KeepGameAtExitIsStored) {
    {
        auto run = startRun();
        EXPECT_TRUE(run->w().KeepGame1.checked());
        run->w().KeepGame1.click();
        run->w().close();
    }
    auto run = startRun();
    EXPECT_FALSE(run->w().KeepGame1.checked());
}

TEST_F(KeptGameWindow, ABadKeptGameIsSetAsideAndANewGameStarts) {
    fs::create_directories(keptFile().parent_path());
    std::ofstream(keptFile()) << "Brixel kept game\nVersion=1\nScore=99999\n";
    auto run = startRun();
    EXPECT_EQ(run->w().LabelTo.caption(), "to start game");
    EXPECT_FALSE(fs::exists(keptFile()));
    EXPECT_TRUE(fs::is_regular_file(folder / "state" / "Game.bxg.bad"));
}

}  // namespace
