// Sound and Music as the player chose them, over runs that can play them and runs that cannot.
#include "game_fixture.h"
#include "store/settings_store.h"

namespace {

using namespace testing_support;

class SoundSettings : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        createMidiPlayer = [this] { return std::make_unique<FakeMidiPlayer>(music, loop); };
    }
    std::string stored(const char* name) const {
        return app::SettingsStore(settingsFile()).ReadString("", name, "(none)");
    }
    MusicLog music;
};

// A run that cannot play sound or music greys out their menu items and leaves the stored choice
// as it was, so that the next run that can play them starts as the player left it.
TEST_F(SoundSettings, ARunThatCannotPlayThemKeepsThePlayersStoredChoice) {
    enum class Run { WithAudio, WithoutDevice, WithoutFiles };
    const struct {
        Run run;
        bool soundOff;           // the player switches sound off (F6) during the run
        bool soundOn, musicOn;   // what the menu shows at the start: checked and enabled
        const char *sound, *music;  // what is stored after the run
    } runs[] = {
        {Run::WithoutDevice, false, false, false, "(none)", "(none)"},
        {Run::WithAudio, false, true, true, "1", "1"},
        {Run::WithoutDevice, false, false, false, "1", "1"},
        {Run::WithoutFiles, false, false, false, "1", "1"},
        {Run::WithAudio, true, true, true, "0", "1"},
        {Run::WithoutDevice, false, false, false, "0", "1"},
        {Run::WithAudio, false, false, true, "0", "1"},
    };
    int n = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE(n++);
        withoutAudioDevice = r.run == Run::WithoutDevice;
        if (r.run == Run::WithoutFiles) {
            fs::rename(folder / "SoundLine.wav", folder / "SoundLine.wav.away");
            music.unplayable = {"Music.mid"};
        }
        ASSERT_TRUE(start());
        const bool playable = r.run == Run::WithAudio;
        EXPECT_EQ(w().Sound1.enabled(), playable);
        EXPECT_EQ(w().Music1.enabled(), playable);
        EXPECT_EQ(w().Sound1.checked(), r.soundOn);
        EXPECT_EQ(w().Music1.checked(), r.musicOn);
        if (r.soundOff) key(tk::Key::F6);
        program->finish();
        program.reset();
        EXPECT_EQ(stored("Sound"), r.sound);
        EXPECT_EQ(stored("Music"), r.music);
        if (r.run == Run::WithoutFiles) {
            fs::rename(folder / "SoundLine.wav.away", folder / "SoundLine.wav");
            music.unplayable.clear();
        }
    }
}

}  // namespace
