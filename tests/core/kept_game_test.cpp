// A game kept at exit and resumed at the next start plays on exactly as the same game paused and
// resumed without the restart: the same board, score and figures after every step.
#include "kept_game_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using testing_support::pictureOf;
using testing_support::ProgramRun;
using tk::Key;

// How the game stands when the window closes. `play` runs from the start of the game to the
// exit and calls `leave` where the player leaves: the restart's run closes the window there, the
// run without restart pauses instead.
struct Scenario {
    const char* name;
    std::function<void(app::SettingsStore&)> settings;
    std::function<void(ProgramRun&, const std::function<void()>& leave)> play;
    // Closing with the close box (no pause on the way) rather than Alt+F4.
    bool closeBox = false;
    // The block set the game was built from is gone before the next start.
    bool removeSetBeforeRestart = false;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

void boardOf(app::SettingsStore& store, int width, int height) {
    store.WriteInteger("", "BWidth", width);
    store.WriteInteger("", "BHeight", height);
}

void playFor(ProgramRun& run, int milliseconds) {
    const Key keys[] = {Key::Left, Key::Up, Key::Right, Key::Right, Key::Down};
    for (int t = 0, i = 0; t < milliseconds; t += 250, ++i) {
        run.key(keys[i % 5]);
        run.loop.waitWhileProcessing(250);
    }
}

// The standard opening: the game started and played for a while, then left.
void playThenLeave(ProgramRun& run, const std::function<void()>& leave, int milliseconds = 3000) {
    run.key(Key::Space);
    playFor(run, milliseconds);
    leave();
}

const Scenario scenarios[] = {
    {"running, closed by the close box", [](app::SettingsStore&) {},
     [](ProgramRun& run, const std::function<void()>& leave) { playThenLeave(run, leave); }, true},
    {"paused", [](app::SettingsStore&) {},
     [](ProgramRun& run, const std::function<void()>& leave) {
         run.key(Key::Space);
         playFor(run, 2000);
         run.key(Key::F3);
         run.loop.waitWhileProcessing(1000);
         leave();
     }},
    {"in the middle of a drop", [](app::SettingsStore& store) { store.WriteInteger("", "DropSpeed", 15); },
     [](ProgramRun& run, const std::function<void()>& leave) {
         run.key(Key::Space);
         playFor(run, 1500);
         run.loop.post(40, [&run, leave] {
             EXPECT_TRUE(run.w().game().Dropping);
             leave();
         });
         run.key(Key::Space);
     },
     true},
    {"the insect walking", [](app::SettingsStore& store) { store.WriteBool("", "Insects", true); },
     [](ProgramRun& run, const std::function<void()>& leave) { playThenLeave(run, leave); }},
    {"the insect low on air, the countdown shown",
     [](app::SettingsStore& store) {
         boardOf(store, 10, 20);
         store.WriteBool("", "Insects", true);
     },
     [](ProgramRun& run, const std::function<void()>& leave) {
         run.key(Key::Space);
         // The bottom row a pocket, shut by the full row above it.
         for (int c = 0; c < 10; ++c) run.w().game().Board[c][18].Fill(tk::rgb(90, 90, 200));
         run.w().CheckOxygen();
         run.loop.waitWhileProcessing(2500);
         ASSERT_TRUE(run.w().PanelWarn.visible());
         leave();
     }},
    {"magic blocks on",
     [](app::SettingsStore& store) {
         store.WriteInteger("", "AppBlock", 0);
         store.WriteInteger("", "DisBlock", 1);
     },
     [](ProgramRun& run, const std::function<void()>& leave) { playThenLeave(run, leave, 4000); }},
    {"a pre-filled board of its own size",
     [](app::SettingsStore& store) {
         boardOf(store, 14, 24);
         store.WriteInteger("", "FFrom", 0);
         store.WriteInteger("", "FTo", 6);
         store.WriteInteger("", "FWith", 9);
     },
     [](ProgramRun& run, const std::function<void()>& leave) { playThenLeave(run, leave); }},
    {"its block set removed after the start",
     [](app::SettingsStore& store) {
         store.WriteBool("", "3-block", true);
         store.WriteBool("", "4-block", false);
     },
     [](ProgramRun& run, const std::function<void()>& leave) { playThenLeave(run, leave); }, false, true},
};

class KeptGameRoundTrip : public GameFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("3-block.bxs");
        copyShippedSet("4-block.bxs");
        app::SettingsStore store(settingsFile());
        GetParam().settings(store);
    }
    fs::path keptFile() const { return folder / "state" / "Brixel" / "Game.bxg"; }
};

// Space, then the keys and the clock of a few seconds' play, the game pictured after every step
// until it ends.
std::vector<std::string> playOn(ProgramRun& run) {
    std::vector<std::string> pictures{pictureOf(run.w())};
    run.key(Key::Space);
    const Key keys[] = {Key::Left, Key::Left, Key::Up, Key::Down, Key::Space, Key::Right, Key::Up, Key::Space};
    for (int step = 0; step < 48 && run.w().game().running(); ++step) {
        run.key(keys[step % 8]);
        run.loop.waitWhileProcessing(210);
        pictures.push_back(pictureOf(run.w()));
    }
    return pictures;
}

TEST_P(KeptGameRoundTrip, PlaysOnAsThePausedGameWouldHave) {
    const Scenario& scenario = GetParam();
    constexpr std::uint64_t seed = 7;

    std::vector<std::string> withoutRestart;
    {
        ProgramRun run(folder, seed, {});
        ASSERT_TRUE(run.start());
        scenario.play(run, [&run] { run.key(Key::F3); });
        withoutRestart = playOn(run);
    }
    ASSERT_FALSE(fs::exists(keptFile()));

    {
        ProgramRun run(folder, seed, keptFile());
        ASSERT_TRUE(run.start());
        scenario.play(run, [&run, &scenario] {
            if (scenario.closeBox) run.w().close();
            else run.exit();
        });
        ASSERT_TRUE(run.loop.terminated());
        run.finish();
    }
    ASSERT_TRUE(fs::is_regular_file(keptFile()));
    if (scenario.removeSetBeforeRestart) fs::remove(folder / "3-block.bxs");

    // Another seed: everything drawn from now on comes from the kept generator.
    ProgramRun resumed(folder, 99, keptFile());
    ASSERT_TRUE(resumed.start());
    EXPECT_FALSE(fs::exists(keptFile())) << "a resumed game stays on the disk";
    EXPECT_TRUE(resumed.w().game().Paused);
    EXPECT_TRUE(resumed.w().Panel2.visible());
    EXPECT_EQ(resumed.w().LabelTo.caption(), "to resume game");
    EXPECT_EQ(resumed.w().LabelSco.caption(), std::to_string(resumed.w().game().Score));
    const std::vector<std::string> afterRestart = playOn(resumed);

    ASSERT_GT(withoutRestart.size(), 3u);
    ASSERT_EQ(afterRestart.size(), withoutRestart.size());
    for (std::size_t step = 0; step < withoutRestart.size(); ++step)
        ASSERT_EQ(afterRestart[step], withoutRestart[step]) << "step " << step;
}

INSTANTIATE_TEST_SUITE_P(EveryWayAGameStands, KeptGameRoundTrip, ::testing::ValuesIn(scenarios),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
