// Pieces of music that cannot be played, through the real player and SDL's disk driver: each is
// refused or stopped, prints a line or two, and nothing waits on the synthesiser for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "../core/child_process.h"
#include "qt/sdl_audio_device.h"
#include "qt/sdl_sound.h"
#include "recording.h"
#include "sound_files.h"

namespace {

using namespace soundtest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Gives each test a real player on a device that records into a folder of its own. The tests write
// a damaged piece with file(), open and play it, then check three traces: what went to stderr,
// what the player reported in notifications_, and whether the device is open.
class BrokenMusic : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = recordingFolder();
        // With no idle time allowed, the device closes soon after the sound ends, so the tests can
        // wait for that.
        devices_ = qtfront::makeSoundDevices({.idleClose = 0ms});
        player_ = devices_.createMidiPlayer();
        player_->onNotify = [this](sound::MidiNotification what) { notifications_.push_back(what); };
    }
    void TearDown() override {
        // The player goes first, while the devices that made it and the notifications_ its
        // callback writes to still exist. The folder goes last, once nothing records into it.
        player_.reset();
        devices_ = {};
        fs::remove_all(folder_);
    }
    // Each call overwrites the same piece.mid, so a path from an earlier call then leads to the
    // new contents.
    std::string file(const Bytes& contents) const {
        const fs::path path = folder_ / "piece.mid";
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
        return path.string();
    }

    fs::path folder_;
    sound::SoundDevices devices_;
    std::unique_ptr<sound::MidiPlayer> player_;
    std::vector<sound::MidiNotification> notifications_;
};

// Overwrites in place on its own copy, so the length stays the same; at plus the number of new
// bytes must not exceed the size of the piece.
Bytes withBytes(Bytes piece, std::size_t at, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), piece.begin() + std::ptrdiff_t(at));
    return piece;
}

TEST_F(BrokenMusic, aPieceBrokenPastItsHeaderIsRefusedWithOneLine) {
    const Bytes tune = oneNoteMidi();
    // The header chunk takes 14 bytes and the track's tag 4, so the track length is at 14 + 4 = 18
    // and its data at 18 + 4 = 22.
    constexpr std::size_t trackLength = 18, trackData = 22;
    Bytes randomTrack = tune;
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(7);
    for (std::size_t i = trackData; i < randomTrack.size(); ++i) randomTrack[i] = std::uint8_t(random());
    const struct {
        const char* what;
        Bytes piece;
    } cases[] = {
        {"header past the file", {'M', 'T', 'h', 'd', 0xff, 0xff, 0xff, 0xff, 0, 1, 0xff, 0xff, 0, 0}},
        {"random track", randomTrack},
        {"huge track length", withBytes(tune, trackLength, {0x7f, 0xff, 0xff, 0xff})},
        {"zero division", withBytes(tune, 12, {0, 0})},
        {"truncated", Bytes(tune.begin(), tune.end() - 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(player_->open(file(c.piece)));
        // Playing after a refused open must add no second line and leave the player stopped.
        player_->play();
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_TRUE(player_->stopped());
    }
    // Leaves time for a late report or a late opening of the device to show before the checks.
    runEventsFor(300ms);
    EXPECT_FALSE(deviceOpen());
    EXPECT_TRUE(notifications_.empty());
}

// Well-formed pieces that the synthesiser cannot read: it refuses a header longer than six bytes
// and a time-code division, and retries at once for as long as the piece plays.
TEST_F(BrokenMusic, aPieceTheSynthesiserFailsAtStopsAndIsRefusedUntilItsFileChanges) {
    const Bytes tune = oneNoteMidi();
    Bytes longHeader = withBytes(tune, 4, {0, 0, 0, 8});
    // Two more header bytes match the stated length of 8, so the track now starts at 16 and the
    // piece stays well formed.
    longHeader.insert(longHeader.begin() + 14, {0, 0});
    // As a signed byte 0xe7 is -25: 25 frames a second of 40 ticks each, or 1000 ticks a second.
    const struct {
        const char* what;
        Bytes piece;
    } cases[] = {{"header of eight bytes", longHeader}, {"time-code division", withBytes(tune, 12, {0xe7, 40})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A report left from the previous case would end the wait below at once.
        notifications_.clear();
        const std::string path = file(c.piece);
        ASSERT_TRUE(player_->open(path));
        ::testing::internal::CaptureStderr();
        player_->play();
        const bool failed = waitUntil([this] { return !notifications_.empty(); }, 5s);
        const bool closed = waitForClosedDevice();
        const std::string printed = ::testing::internal::GetCapturedStderr();
        // Asserted only after the capture has ended, since a failing ASSERT leaves the test at
        // once.
        ASSERT_TRUE(failed);
        EXPECT_EQ(notifications_, std::vector{sound::MidiNotification::Failed});
        EXPECT_TRUE(player_->stopped());
        EXPECT_TRUE(closed) << "the synthesiser let go of the device";
        EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 3) << printed;
        EXPECT_LT(printed.size(), 1024u);

        EXPECT_FALSE(player_->open(path)) << "the same piece again";
        // Same path, new contents: the refusal does not stick to the file's name.
        EXPECT_TRUE(player_->open(file(tune))) << "the file holds a piece that plays";
    }
}

// The end of the program while the sound system is stuck inside a call: each wait for it ends at
// the deadline, and so does the program.
TEST(SoundSystemEnd, aStuckSoundSystemEndsTheProgramByTheDeadline) {
    for (bool askedForAnAnswer : {true, false}) {
        SCOPED_TRACE(askedForAnAnswer ? "a wait for an answer" : "the device's own end");
        const auto started = Clock::now();
        // A child process, because the deadline's handler ends the whole process.
        const pid_t child = testing_support::startChild([askedForAnAnswer] {
            qtfront::SdlAudioDevice device(0ms);
            // This job never returns, so whatever is queued after it is never reached.
            device.post([] {
                for (;;) std::this_thread::sleep_for(1h);
            });
            // Exit code 42 tells the deadline's handler from a normal return, which gives 0.
            device.endBy(Clock::now() + 300ms, [] { std::_Exit(42); });
            // Without this wait, the child gets stuck in the device's destructor instead, as the
            // function returns.
            if (askedForAnAnswer) device.postAndWait([] {});
            return 0;
        });
        EXPECT_EQ(testing_support::waitForChild(child), 42);
        EXPECT_LT(Clock::now() - started, 1s);
    }
}

}  // namespace
