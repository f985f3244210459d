// The Preferences dialog: what Cancel leaves alone, what OK stores and applies at once, and how
// the music player follows a new file, good or bad.
#include "app/about_box.h"
#include "app/preferences_dialog.h"
#include "child_process.h"
#include "game_fixture.h"
#include "store/settings_store.h"

namespace {

using namespace testing_support;
using tk::Key;

class Preferences : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        createMidiPlayer = [this] { return std::make_unique<FakeMidiPlayer>(music, loop); };
        ASSERT_TRUE(start());
        ASSERT_TRUE(w().Music1.enabled());
        music.calls.clear();
    }

    app::TForm5& dialog() { return program->Form5; }
    // The player opens Game > Preferences..., does what `act` does in the dialog, and presses
    // OK or Cancel.
    void runDialog(std::function<void(app::TForm5&)> act, bool ok) {
        bool shown = false;
        loop.onModal = [&](tk::Form& form) {
            ASSERT_EQ(&form, &dialog());
            shown = true;
            if (act) act(dialog());
            (ok ? dialog().Button9 : dialog().Button10).press();
        };
        w().MainMenu1.openMenu(w().Game1);
        w().Preferences1.click();
        loop.onModal = nullptr;
        ASSERT_TRUE(shown);
    }
    // Browsing in the dialog picks this file.
    void browseTo(const std::string& file) {
        loop.onFileDialog = [this, file](const tk::FileDialogRequest& request) {
            lastRequest = request;
            return std::optional<std::string>((folder / file).string());
        };
        dialog().BrowseMIDI.press();
    }
    app::SettingsStore store() const { return app::SettingsStore(settingsFile()); }

    MusicLog music;
    tk::FileDialogRequest lastRequest;
};

const std::vector<const char*> kPreferenceValues{"MIDI", "DropSpeed", "Resample", "DAOxyg"};

TEST_F(Preferences, CancelAfterBrowsingChangesNothing) {
    const std::string musicFile = w().MediaMIDIFileName;
    runDialog(
        [&](app::TForm5& d) {
            EXPECT_EQ(d.EditMIDI.text(), musicFile);
            browseTo("Other.mid");
            EXPECT_EQ(d.EditMIDI.text(), (folder / "Other.mid").string());
            d.TrackBar1.setPosition(2);
            d.CheckBox1.toggle();
            d.CheckBox2.toggle();
        },
        false);
    EXPECT_EQ(lastRequest.title, "Set music MIDI file");
    EXPECT_EQ(lastRequest.fileName, musicFile);
    EXPECT_EQ(lastRequest.filterName, "MIDI files");
    EXPECT_EQ(lastRequest.patterns, (std::vector<std::string>{"*.mid", "*.midi", "*.rmi"}));

    EXPECT_TRUE(music.calls.empty());
    EXPECT_EQ(w().MediaMIDIFileName, musicFile);
    EXPECT_EQ(w().DropDelay, 10);
    EXPECT_TRUE(w().Resample);
    EXPECT_TRUE(w().game().DAOxyg);
    for (const char* name : kPreferenceValues) EXPECT_FALSE(store().ValueExists("", name)) << name;

    // The next opening shows the values in force again.
    runDialog(
        [&](app::TForm5& d) {
            EXPECT_EQ(d.EditMIDI.text(), musicFile);
            EXPECT_EQ(d.TrackBar1.position(), 10);
            EXPECT_FALSE(d.CheckBox1.checked());
            EXPECT_FALSE(d.CheckBox2.checked());
        },
        false);
}

TEST_F(Preferences, OkWithNothingChangedReopensTheMusicWhichPlaysAgainAtSpace) {
    // Music switched off and on again between games plays at once.
    key(Key::F5);
    key(Key::F5);
    ASSERT_FALSE(w().MediaMIDI->stopped());
    music.calls.clear();

    runDialog(nullptr, true);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"close", "open Music.mid"}));
    EXPECT_TRUE(w().MediaMIDI->stopped());
    EXPECT_TRUE(w().Music1.checked());
    EXPECT_TRUE(w().Music1.enabled());
    // Confirming stores all four values, changed or not.
    EXPECT_EQ(store().ReadString("", "MIDI", ""), (folder / "Music.mid").string());
    EXPECT_EQ(store().ReadInteger("", "DropSpeed", -1), 10);
    EXPECT_TRUE(store().ReadBool("", "Resample", false));
    EXPECT_TRUE(store().ReadBool("", "DAOxyg", false));

    music.calls.clear();
    key(Key::Space);
    EXPECT_TRUE(w().Timer1.enabled());
    EXPECT_EQ(music.calls, std::vector<std::string>{"play"});
}

TEST_F(Preferences, AFileThatFailsGreysOutMusicUntilAGoodOneEnablesItUnchecked) {
    music.unplayable = {"Broken.mid"};
    runDialog([&](app::TForm5&) { browseTo("Good.mid"); }, true);
    ASSERT_EQ(store().ReadString("", "MIDI", ""), (folder / "Good.mid").string());

    runDialog(
        [&](app::TForm5& d) {
            browseTo("Broken.mid");
            d.TrackBar1.setPosition(4);
        },
        true);
    EXPECT_FALSE(w().Music1.checked());
    EXPECT_FALSE(w().Music1.enabled());
    EXPECT_EQ(store().ReadString("", "MIDI", ""), (folder / "Good.mid").string());
    EXPECT_EQ(store().ReadInteger("", "DropSpeed", -1), 4);  // the other values are stored all the same
    music.calls.clear();
    key(Key::Space);
    key(Key::F5);  // a greyed-out item does nothing
    EXPECT_TRUE(music.calls.empty());

    runDialog([&](app::TForm5&) { browseTo("Good2.mid"); }, true);
    EXPECT_TRUE(w().Music1.enabled());
    EXPECT_FALSE(w().Music1.checked());
    EXPECT_EQ(store().ReadString("", "MIDI", ""), (folder / "Good2.mid").string());
    music.calls.clear();
    key(Key::Space);
    EXPECT_TRUE(music.calls.empty());
    key(Key::F5);
    EXPECT_EQ(music.calls, std::vector<std::string>{"play"});
}

TEST_F(Preferences, TheStoreIsNotLockedWhileThePieceIsOpened) {
    // However long opening the piece takes (a FIFO in its place, a slow disk), another
    // instance's write goes through meanwhile.
    int otherWrite = -1;
    music.duringOpen = [&] {
        otherWrite = runInChild([&] {
            ::alarm(10);  // a write that waits for the lock fails the test instead of hanging it
            app::SettingsStore other(settingsFile());
            other.WriteString("", "Other", "written");
            return other.lastWriteFailed() ? 1 : 0;
        });
    };
    runDialog([](app::TForm5& d) { d.TrackBar1.setPosition(4); }, true);
    EXPECT_EQ(otherWrite, 0);
    EXPECT_EQ(store().ReadString("", "Other", ""), "written");
    EXPECT_EQ(store().ReadInteger("", "DropSpeed", -1), 4);
    EXPECT_EQ(store().ReadString("", "MIDI", ""), (folder / "Music.mid").string());
}

TEST_F(Preferences, TheTrackBarSetsTheDelayOfTheNextDrop) {
    for (const int speed : {0, 15}) {
        SCOPED_TRACE(speed);
        runDialog([&](app::TForm5& d) { d.TrackBar1.setPosition(speed); }, true);
        EXPECT_EQ(store().ReadInteger("", "DropSpeed", -1), speed);
        EXPECT_EQ(w().DropDelay, speed);
        key(Key::F2);
        key(Key::Space);
        setFigure({"#"}, 4, 0);
        const std::int64_t before = loop.now();
        key(Key::Space);
        EXPECT_EQ(w().game().FigureY, w().game().BoardHeight - 1);
        EXPECT_EQ(loop.now() - before, (w().game().BoardHeight - 1) * speed);
    }
}

TEST_F(Preferences, TickedBoxesTurnSmartResizeAndTheOxygenCheckOff) {
    runDialog(
        [](app::TForm5& d) {
            d.CheckBox1.toggle();
            d.CheckBox2.toggle();
        },
        true);
    EXPECT_FALSE(w().Resample);
    EXPECT_FALSE(w().game().DAOxyg);
    EXPECT_FALSE(store().ReadBool("", "Resample", true));
    EXPECT_FALSE(store().ReadBool("", "DAOxyg", true));
    // A new game reads the same values back, and the dialog shows them ticked.
    key(Key::F2);
    EXPECT_FALSE(w().Resample);
    EXPECT_FALSE(w().game().DAOxyg);
    runDialog(
        [](app::TForm5& d) {
            EXPECT_TRUE(d.CheckBox1.checked());
            EXPECT_TRUE(d.CheckBox2.checked());
        },
        false);
}

}  // namespace
