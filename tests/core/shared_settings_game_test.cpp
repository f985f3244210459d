// The game on a settings file it shares with a second instance of itself, or on a full disk:
// every best result the players reached is kept, and a result that cannot be written is told.
#include "blocksets/game_setup_dialog.h"
#include "blocksets/save_scheme_dialog.h"
#include "game_fixture.h"
#include "results/best_results_dialog.h"

namespace {

using testing_support::diskFullWhile;
using testing_support::GameFixture;

class SharedSettingsGame : public GameFixture {
public:
    // Plays a running game of this window to its end with the score, naming the result.
    static void endGameWith(app::TForm1& window, tk::VirtualEventLoop& loop, int score, const std::string& name) {
        loop.onModal = [&window, name](tk::Form&) {
            results::TForm4& dialog = *window.BestResults;
            dialog.nameField(window.CurrentPosition).setText(name);
            dialog.Button1.press();
        };
        window.handleShortCut({tk::Key::Space, tk::NoModifier});
        window.AddScore(score - window.game().Score, 0);
        for (int row : {0, 1})
            for (int c = 1; c < window.game().BoardWidth; ++c) window.game().Board[c][row].Fill(tk::rgb(90, 90, 200));
        engine::CellMatrix cells{};
        cells[0][0] = true;
        window.game().CurrentFigure->Cells = cells;
        window.game().FigureX = 0;
        window.game().FigureY = 19;
        window.handleShortCut({tk::Key::Down, tk::NoModifier});
        ASSERT_TRUE(window.game().Prepared);
        ASSERT_FALSE(window.game().Started);
    }

    results::HighScoreTable storedTable() {
        app::SettingsStore store(settingsFile());
        return results::LoadHighScores(store, w().HighScores.setupKey).table;
    }
    void expectStored(const std::vector<std::pair<std::string, int>>& expected) {
        const results::HighScoreTable stored = storedTable();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(stored.entries[i].name, expected[i].first) << "rank " << i + 1;
            EXPECT_EQ(stored.entries[i].score, expected[i].second) << "rank " << i + 1;
        }
        EXPECT_EQ(stored.entries[expected.size()].score, 0);
    }
};

TEST_F(SharedSettingsGame, TwoInstancesOnOneStoreKeepEveryBestResult) {
    copyShippedSet("4-block.bxs");
    ASSERT_TRUE(start());
    std::unique_ptr<Instance> idle = startSecond();

    // One instance stores a result; the other, which never played, closes afterwards.
    endGameWith(w(), loop, 42, "Ada");
    close(*idle->program);
    expectStored({{"Ada", 42}});

    // Both play from the same table: the later save goes into the table as stored then.
    std::unique_ptr<Instance> second = startSecond();
    endGameWith(second->program->Form1, second->loop, 30, "Bob");
    endGameWith(w(), loop, 35, "Cy");
    expectStored({{"Ada", 42}, {"Cy", 35}, {"Bob", 30}});
    EXPECT_EQ(w().HighScores.entries[2].name, "Bob");  // the next game shows it too
    close(*second->program);
    program->Form1.close();
    program->finish();
    expectStored({{"Ada", 42}, {"Cy", 35}, {"Bob", 30}});
    EXPECT_TRUE(loop.messages.empty());
}

// The rows of the Best Results dialog that hold a result, as the player sees them.
std::vector<std::pair<std::string, std::string>> shownResults(results::TForm4& dialog) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int rank = 1; rank <= 10; ++rank)
        if (dialog.ScoreLabels[rank - 1].caption() != "0")
            rows.emplace_back(dialog.nameField(rank).text(), dialog.ScoreLabels[rank - 1].caption());
    return rows;
}

TEST_F(SharedSettingsGame, BestResultsAndANewResultShowTheTableAsStoredByTheOtherInstance) {
    copyShippedSet("4-block.bxs");
    ASSERT_TRUE(start());
    std::unique_ptr<Instance> second = startSecond();
    endGameWith(w(), loop, 25, "Ada");
    endGameWith(second->program->Form1, second->loop, 44, "Carol");
    endGameWith(second->program->Form1, second->loop, 20, "Bob");

    std::vector<std::pair<std::string, std::string>> shown;
    loop.onModal = [&](tk::Form&) {
        shown = shownResults(*w().BestResults);
        w().BestResults->Button1.press();
    };
    key(tk::Key::F9);
    const std::vector<std::pair<std::string, std::string>> stored{{"Carol", "44"}, {"Ada", "25"}, {"Bob", "20"}};
    EXPECT_EQ(shown, stored);

    // A result of 17 is offered the fifth place, below the other instance's results, one of them
    // stored while the game ran.
    int writableRank = 0;
    loop.onModal = [&](tk::Form&) {
        results::TForm4& dialog = *w().BestResults;
        shown = shownResults(dialog);
        for (int rank = 1; rank <= 10; ++rank)
            if (!dialog.nameField(rank).readOnly()) writableRank = rank;
        dialog.nameField(writableRank).setText("Dee");
        dialog.Button1.press();
    };
    key(tk::Key::Space);
    w().AddScore(17, 0);
    EXPECT_EQ(w().CurrentPosition, 4);  // the panel ranks the running game in the table F9 read
    endGameWith(second->program->Form1, second->loop, 30, "Eve");
    for (int row : {0, 1}) fillRow(row, {0});
    setFigure({"#"}, 0, 19);
    key(tk::Key::Down);
    EXPECT_EQ(writableRank, 5);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"Carol", "44"}, {"Eve", "30"}, {"Ada", "25"}, {"Bob", "20"}, {"Ada", "17"}}));  // offered the last name
    expectStored({{"Carol", 44}, {"Eve", 30}, {"Ada", 25}, {"Bob", 20}, {"Dee", 17}});
    close(*second->program);
}

TEST_F(SharedSettingsGame, AResultThatCannotBeWrittenIsToldOnceAndWrittenWhenThereIsRoom) {
    bool full = false;
    settingsFileWrite = diskFullWhile(full);
    copyShippedSet("4-block.bxs");
    ASSERT_TRUE(start());
    full = true;
    endGameWith(w(), loop, 42, "Ada");
    ASSERT_EQ(loop.messages.size(), 1u);
    EXPECT_EQ(loop.messages[0].text, "The best result could not be saved in\r" + settingsFile().string() +
                                         "\r(No space left on device).\r"
                                         "The game keeps it and tries again with the next save.");
    EXPECT_EQ(loop.messages[0].icon, tk::MessageIcon::Error);
    EXPECT_EQ(w().HighScores.entries[0].name, "Ada");  // still in the game

    testing::internal::CaptureStderr();
    endGameWith(w(), loop, 50, "Bo");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No space left on device"), std::string::npos);
    EXPECT_EQ(loop.messages.size(), 1u);  // once per run

    full = false;
    program->Form1.close();
    program->finish();
    expectStored({{"Bo", 50}, {"Ada", 42}});
}

TEST_F(SharedSettingsGame, AResultKeptAfterAFailedWriteGoesIntoTheTableAsStoredByThen) {
    bool full = false;
    settingsFileWrite = diskFullWhile(full);
    copyShippedSet("4-block.bxs");
    ASSERT_TRUE(start());
    std::unique_ptr<Instance> second = startSecond();
    full = true;
    endGameWith(w(), loop, 42, "Ada");
    ASSERT_EQ(loop.messages.size(), 1u);

    // With room again, the other instance stores its result; the kept one then joins it.
    full = false;
    endGameWith(second->program->Form1, second->loop, 30, "Bob");
    expectStored({{"Bob", 30}});
    close(*program);
    expectStored({{"Ada", 42}, {"Bob", 30}});
    close(*second->program);
    expectStored({{"Ada", 42}, {"Bob", 30}});
}

TEST_F(SharedSettingsGame, ASchemeThatCannotBeWrittenIsTold) {
    bool full = false;
    settingsFileWrite = diskFullWhile(full);
    copyShippedSet("4-block.bxs");
    ASSERT_TRUE(start());
    full = true;
    loop.onModal = [this](tk::Form& form) {
        if (&form == &program->Form2) {
            program->Form2.Button1.press();  // "Save..."
            EXPECT_EQ(program->Form2.ComboBox1.items(), std::vector<std::string>{});  // as stored
            program->Form2.Button4.press();
        } else if (&form == &program->Form3) {
            program->Form3.ComboBox1.edit("Mine");
            program->Form3.Button1.press();
        }
    };
    key(tk::Key::F10);
    ASSERT_EQ(loop.messages.size(), 1u);
    EXPECT_EQ(loop.messages[0].text, "The setup scheme could not be saved in\r" + settingsFile().string() +
                                         "\r(No space left on device).\r"
                                         "The file keeps what it held before.");
}

}  // namespace
