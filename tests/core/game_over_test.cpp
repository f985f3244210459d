// The end of a game: the game-over panel, a new best result entered and kept in its setup's
// table, and the next game prepared; the Best Results dialog from the menu.
#include "game_fixture.h"
#include "results/best_results_dialog.h"

namespace {

using testing_support::RunningGame;
using tk::Key;

class GameOverTest : public RunningGame {
public:
    // Plays the running game to an end with the given score: the next figure finds the top full.
    void endGameWith(int score) {
        w().AddScore(score - w().game().Score, 0);
        fillRow(0, {0});
        fillRow(1, {0});
        setFigure({"#"}, 0, 19);
        key(Key::Down);
    }
    results::TForm4& dialog() { return program->Form4; }
    results::HighScoreTable storedTable() {
        app::SettingsStore store(settingsFile());
        return results::LoadHighScores(store, w().HighScores.setupKey).table;
    }
    int modalCount = 0;
};

TEST_F(GameOverTest, ANewBestResultIsNamedInTheDialogAndStored) {
    std::string label3;
    bool rowWritable = false, otherRowsLocked = true;
    loop.onModal = [&](tk::Form& form) {
        ++modalCount;
        EXPECT_EQ(&form, &dialog());
        label3 = dialog().Label3.caption();
        rowWritable = !dialog().nameField(1).readOnly();
        for (int rank = 2; rank <= 10; ++rank) otherRowsLocked &= dialog().nameField(rank).readOnly();
        EXPECT_EQ(dialog().nameField(1).text(), "Anonymous");  // the name offered first
        EXPECT_EQ(form.activeControl(), &dialog().nameField(1));
        dialog().nameField(1).setText("Ada");
        dialog().Button1.press();
    };
    endGameWith(42);
    EXPECT_EQ(modalCount, 1);
    EXPECT_EQ(label3, "Congratulations! You've got one of the best results!");
    EXPECT_TRUE(rowWritable);
    EXPECT_TRUE(otherRowsLocked);
    EXPECT_EQ(w().LastPlayerName, "Ada");
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundBest)), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundFull)), 1);
    // The next game is prepared, with the result in its table.
    EXPECT_TRUE(w().game().Prepared);
    EXPECT_FALSE(w().game().Started);
    EXPECT_EQ(w().LabelTo.caption(), "to start game");
    EXPECT_EQ(w().LabelBest.caption(), "42");
    const results::HighScoreTable stored = storedTable();
    EXPECT_EQ(stored.entries[0].name, "Ada");
    EXPECT_EQ(stored.entries[0].score, 42);
}

TEST_F(GameOverTest, ANameLeftBlankIsStoredAsTheNameOffered) {
    loop.onModal = [&](tk::Form&) {
        dialog().nameField(1).setText("Ada");
        dialog().Button1.press();
    };
    endGameWith(10);
    int score = 10;
    for (const char* blank : {"", " ", " \t  "}) {
        std::string offered;
        loop.onModal = [&](tk::Form&) {
            offered = dialog().nameField(1).text();
            dialog().nameField(1).setText(blank);
            dialog().Button1.press();
        };
        key(Key::Space);
        endGameWith(++score);
        EXPECT_EQ(offered, "Ada");
        EXPECT_EQ(storedTable().entries[0].name, "Ada") << '"' << blank << '"';
        EXPECT_EQ(w().LastPlayerName, "Ada") << '"' << blank << '"';
    }
    EXPECT_EQ(storedTable().entries[0].score, score);
}

TEST_F(GameOverTest, TheGameOverPanelShowsForHalfASecondBeforeTheDialog) {
    std::int64_t endedAt = -1, dialogAt = -1;
    loop.post(0, [&] { endGameWith(5); });
    loop.onModal = [&](tk::Form&) {
        dialogAt = loop.now();
        dialog().Button1.press();
    };
    const auto check = [&] {
        if (w().LabelPress.caption() == "Game over" && endedAt < 0) {
            endedAt = loop.now();
            EXPECT_TRUE(w().Panel2.visible());
            EXPECT_TRUE(w().ImageFull.visible());
            EXPECT_FALSE(w().ImageSpace.visible());
            EXPECT_EQ(w().LabelTo.caption(), "");
            EXPECT_FALSE(w().Timer1.enabled());
        }
    };
    loop.post(100, check);
    loop.post(400, check);
    loop.advance(1000);
    EXPECT_EQ(endedAt, 100);
    EXPECT_EQ(dialogAt, 500);
    EXPECT_FALSE(w().ImageFull.visible());
    EXPECT_TRUE(w().ImageSpace.visible());
}

TEST_F(GameOverTest, TheResultIsKeptHoweverTheDialogIsClosed) {
    struct Case {
        const char* how;
        std::function<void(GameOverTest&)> close;
    };
    const Case cases[] = {
        {"OK", [](GameOverTest& t) { t.dialog().Button1.press(); }},
        {"close box", [](GameOverTest& t) { t.dialog().close(); }},
        {"Esc, which the model leaves to the window, then the close box", [](GameOverTest& t) {
             t.dialog().handleShortCut({Key::Escape});
             t.dialog().close();
         }},
    };
    int score = 10;
    for (const Case& c : cases) {
        loop.onModal = [&](tk::Form&) {
            dialog().nameField(1).setText(std::string("Player ") + c.how);
            c.close(*this);
        };
        key(Key::Space);
        endGameWith(++score * 10);
        const results::HighScoreTable stored = storedTable();
        EXPECT_EQ(stored.entries[0].score, score * 10) << c.how;
        EXPECT_EQ(stored.entries[0].name, std::string("Player ") + c.how) << c.how;
    }
}

TEST_F(GameOverTest, KeysDuringTheWaitAreDroppedSoTheResultStillReachesTheTable) {
    loop.onModal = [&](tk::Form&) {
        ++modalCount;
        dialog().Button1.press();
    };
    loop.post(0, [&] { endGameWith(7); });
    keyLater(200, Key::F2);  // inside the game-over wait
    keyLater(250, Key::F10);
    loop.advance(1000);
    EXPECT_EQ(modalCount, 1);
    EXPECT_EQ(storedTable().entries[0].score, 7);
    EXPECT_TRUE(w().game().Prepared);
    // Once the next game is prepared the keys work again.
    key(Key::Space);
    EXPECT_TRUE(w().Timer1.enabled());
}

// F5, F6 and a request to close pressed during the game-over wait: carried out after it, in order.
void expectKeptUntilTheWaitIsOver(GameOverTest& t, const std::function<void()>& closeRequest) {
    testing_support::MusicLog music;
    t.createMidiPlayer = [&] { return std::make_unique<testing_support::FakeMidiPlayer>(music, t.loop); };
    ASSERT_TRUE(t.start());
    t.key(Key::Space);
    t.loop.onModal = [&](tk::Form&) { ++t.modalCount; };
    t.loop.post(0, [&] { t.endGameWith(7); });
    t.keyLater(100, Key::F5);
    t.keyLater(150, Key::F6);
    t.loop.post(200, closeRequest);
    t.loop.post(300, [&] {
        EXPECT_TRUE(t.w().Music1.checked() && t.w().Sound1.checked()) << "not during the wait";
        EXPECT_FALSE(t.loop.terminated());
    });
    t.loop.advance(1000);
    EXPECT_FALSE(t.w().Music1.checked());
    EXPECT_FALSE(t.w().Sound1.checked());
    EXPECT_TRUE(t.loop.terminated());
    EXPECT_EQ(t.modalCount, 0) << "closed before the result was offered";
    t.program.reset();
}

TEST_F(GameOverTest, MusicSoundAndTheCloseBoxDuringTheWaitAreCarriedOutAfterIt) {
    expectKeptUntilTheWaitIsOver(*this, [this] { w().close(); });
}

TEST_F(GameOverTest, MusicSoundAndAltF4InTheToolWindowDuringTheWaitAreCarriedOutAfterIt) {
    expectKeptUntilTheWaitIsOver(*this, [this] { program->ToolWindow.handleShortCut({Key::F4, tk::Alt}); });
}

TEST_F(GameOverTest, APendingBonusDisplayIsEndedFirst) {
    loop.onModal = [&](tk::Form&) { dialog().Button1.press(); };
    w().AddScore(0, 4);
    EXPECT_EQ(w().LabelBT.caption(), "Bonus:");
    endGameWith(9);
    EXPECT_FALSE(w().TimerB.enabled());
    EXPECT_EQ(w().LabelBT.caption(), "Best result:");
    EXPECT_FALSE(w().LabelBT.font().bold);
}

TEST_F(GameOverTest, NoPointsNoDialog) {
    loop.onModal = [&](tk::Form&) { ++modalCount; };
    endGameWith(0);
    EXPECT_EQ(modalCount, 0);
    EXPECT_TRUE(w().game().Prepared);
    EXPECT_FALSE(app::SettingsStore(settingsFile()).SectionExists(w().HighScores.setupKey));
}

TEST_F(GameOverTest, AnEqualScoreRanksBelowAndTheTenthDropsOut) {
    loop.onModal = [&](tk::Form&) { dialog().Button1.press(); };
    for (int i = 0; i < 10; ++i) {
        key(Key::Space);
        endGameWith(100 - i);  // 100, 99, ..., 91
    }
    key(Key::Space);
    endGameWith(91);  // equal to the tenth: not in the table
    EXPECT_EQ(storedTable().entries[9].score, 91);
    w().LastPlayerName = "Late";
    key(Key::Space);
    endGameWith(92);  // one more than the tenth: enters, the old tenth is dropped
    const results::HighScoreTable t = storedTable();
    EXPECT_EQ(t.entries[8].score, 92);
    EXPECT_EQ(t.entries[9].score, 92);
    EXPECT_EQ(t.entries[9].name, "Late");
    key(Key::Space);
    endGameWith(100);  // equal to the best: second
    EXPECT_EQ(storedTable().entries[1].score, 100);
    EXPECT_EQ(storedTable().entries[1].name, "Late");
}

TEST_F(GameOverTest, TheBestResultsDialogFromTheMenuAndItsReset) {
    loop.onModal = [&](tk::Form&) {
        dialog().nameField(1).setText("Bo");
        dialog().Button1.press();
    };
    endGameWith(30);
    // F9 shows the table, read-only; the name fields filled there are not an edit.
    w().LastPlayerName = "Cy";
    std::string shownName, caption;
    bool locked = false;
    loop.onModal = [&](tk::Form& form) {
        shownName = dialog().nameField(1).text();
        caption = form.caption();
        locked = dialog().nameField(1).readOnly();
        dialog().Button1.press();
    };
    key(Key::F9);
    EXPECT_EQ(shownName, "Bo");
    EXPECT_EQ(caption, "Best results");
    EXPECT_TRUE(locked);
    EXPECT_EQ(w().LastPlayerName, "Cy");

    // Reset asks first; Cancel keeps the table, OK empties it.
    for (tk::ModalResult answer : {tk::ModalResult::Cancel, tk::ModalResult::Ok}) {
        loop.onMessageBox = [answer](const tk::MessageBoxRequest& r) {
            EXPECT_EQ(r.text, "Are you sure you want to reset scores?");
            EXPECT_EQ(r.buttons, tk::MessageButtons::OkCancel);
            return answer;
        };
        loop.onModal = [&](tk::Form&) { dialog().Button2.press(); };
        key(Key::F9);
        EXPECT_EQ(w().HighScores.entries[0].score, answer == tk::ModalResult::Ok ? 0 : 30);
    }
    EXPECT_EQ(w().LabelBest.caption(), "0");
    EXPECT_FALSE(app::SettingsStore(settingsFile()).SectionExists(w().HighScores.setupKey));
}

TEST_F(GameOverTest, AHandEditedTableIsReportedAndOnlyThatTableIsEmptied) {
    loop.onModal = [&](tk::Form&) { dialog().Button1.press(); };
    endGameWith(50);
    const std::string key10x20 = w().HighScores.setupKey;
    {
        app::SettingsStore store(settingsFile());
        store.WriteInteger("", "BWidth", 12);
    }
    key(Key::F2);
    key(Key::Space);
    endGameWith(60);
    const std::string key12x20 = w().HighScores.setupKey;
    EXPECT_NE(key10x20, key12x20);
    {
        app::SettingsStore store(settingsFile());
        store.WriteInteger(key12x20, "HSSc1", 6000);  // edited outside the game
        store.WriteInteger("", "BWidth", 12);
    }
    loop.messages.clear();
    key(Key::F2);
    ASSERT_EQ(loop.messages.size(), 1u);
    EXPECT_EQ(loop.messages[0].text, "Error opening high scores for current setup.\rAll high scores erased...");
    EXPECT_EQ(w().HighScores.entries[0].score, 0);
    app::SettingsStore store(settingsFile());
    EXPECT_FALSE(store.SectionExists(key12x20));
    EXPECT_EQ(results::LoadHighScores(store, key10x20).table.entries[0].score, 50);
}

}  // namespace

namespace {

TEST_F(GameOverTest, ThePositionPanelFollowsTheRunningScore) {
    EXPECT_EQ(w().LabelScN3.caption(), "11.");
    EXPECT_EQ(w().LabelScP3.caption(), "Your score");
    EXPECT_TRUE(w().LabelScP3.font().bold);
    w().AddScore(5, 0);  // an empty table: the first point makes the game the best
    EXPECT_EQ(w().CurrentPosition, 1);
    EXPECT_EQ(w().LabelScN1.caption(), "1.");
    EXPECT_EQ(w().LabelScP1.caption(), "Your score");
    EXPECT_EQ(w().LabelSc1.caption(), "5");
    EXPECT_FALSE(w().LabelScP2.font().bold);
    EXPECT_EQ(w().LabelBest.caption(), "5");
    w().AddScore(2, 0);
    EXPECT_EQ(w().LabelSc1.caption(), "7");
    EXPECT_EQ(w().BestResult, 7);
}

}  // namespace
