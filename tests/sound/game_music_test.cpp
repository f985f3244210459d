// The game's music through the real player, heard through SDL's disk driver: the game runs in
// virtual time, the player's reports arrive as window-thread events in real time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core/game_fixture.h"
#include "qt/sdl_sound.h"
#include "recording.h"
#include "sound_files.h"

namespace {

using namespace soundtest;
using tk::Key;

class GameMusic : public testing_support::GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        recording_ = recordingFolder();
        devices_ = qtfront::makeSoundDevices({.idleClose = 0ms});
        createMidiPlayer = devices_.createMidiPlayer;
        // A drum hit every second.
        const Bytes piece = oneNoteMidi(9, 48, 960);
        std::ofstream(folder / "Music.mid", std::ios::binary)
            .write(reinterpret_cast<const char*>(piece.data()), std::streamsize(piece.size()));
        copyShippedSet("4-block.bxs");
        ASSERT_TRUE(start());
        ASSERT_TRUE(w().Music1.checked());
    }
    void TearDown() override {
        GameFixture::TearDown();
        devices_ = {};
        std::filesystem::remove_all(recording_);
    }
    Loudness recorded() const { return recordedIn(recording_ / "output.raw"); }

    std::filesystem::path recording_;
    sound::SoundDevices devices_;
};

TEST_F(GameMusic, F2WhileRunningLeavesSilenceUntilSpace) {
    key(Key::Space);
    ASSERT_TRUE(waitForOpenDevice());
    runEventsFor(1500ms);
    key(Key::F2);
    ASSERT_TRUE(w().game().Prepared && !w().game().Started && !w().game().Paused);
    // The stop's report arrives while the new game waits; the music stays off and the device
    // closes.
    ASSERT_TRUE(waitForClosedDevice());
    EXPECT_GE(recorded().onsets.size(), 1u);
    runEventsFor(1500ms);
    EXPECT_FALSE(deviceOpen());
    EXPECT_TRUE(w().MediaMIDI->stopped());

    key(Key::Space);
    ASSERT_TRUE(waitForOpenDevice());
    runEventsFor(1200ms);
    key(Key::F3);
    ASSERT_TRUE(waitForClosedDevice());
    EXPECT_GE(recorded().onsets.size(), 1u) << "played again";
}

}  // namespace
