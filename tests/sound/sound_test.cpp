// The sound back end as heard through SDL's disk driver, which writes everything it mixes into
// a file: what was played, when, how loud, and whether the device is closed again afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../core/fifo_watchdog.h"
#include "qt/sdl_audio_device.h"
#include "qt/sdl_sound.h"
#include "recording.h"
#include "sound_files.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace soundtest;
using testing_support::FifoWatchdog;

// Checks the sound back end by its recording. SetUp makes a folder and the sound devices; a test
// takes a mixer or MIDI player from them, feeds it files written into that folder or the game's
// own, and measures length, peak, bursts or onsets in output.raw. The recording is read only once
// the device has closed. heardFrom is the usual path: it waits for a closed device, removes the
// old recording, makes the requests and waits for the new one. The waits run on the main thread,
// where main's QCoreApplication must already exist.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = recordingFolder();
        // With no idle delay the device closes soon after the last sound, so each wait for a
        // closed device stays short.
        devices_ = qtfront::makeSoundDevices({.idleClose = 0ms});
    }
    // The devices go first, so that they are released before the folder with their recording is
    // removed. A failed removal ends up in the error code and does not fail the test.
    void TearDown() override {
        devices_ = {};
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Writes the contents into the test's folder and returns the path. A file of the same name is
    // replaced. The stream is a temporary, closed at the end of its statement, so the bytes are
    // written out before a reader gets the path.
    fs::path file(const std::string& name, const Bytes& contents) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(contents.data()),
                                                    std::streamsize(contents.size()));
        return path;
    }
    // What can stand in a sound file's place: a folder, a FIFO nobody writes, a link to a device
    // that never ends, and a good file padded beyond the reader's limit. Each is named for what
    // it is, with the extension given.
    std::vector<fs::path> hostileFiles(const std::string& extension, Bytes good, std::size_t limit) const {
        const fs::path folder = folder_ / ("folder" + extension), fifo = folder_ / ("fifo" + extension),
                       zero = folder_ / ("zero" + extension);
        fs::create_directory(folder);
        // With no writer, an ordinary blocking open for reading would wait here for ever.
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", zero);
        // One byte over the limit, padded with zeros: 8 MiB becomes 8388609 bytes. The start is
        // still a good file, so only the size can be the reason for a refusal.
        good.resize(limit + 1);
        // The order matters: callers give element 1, the FIFO, to their watchdog.
        return {folder, fifo, zero, file("large" + extension, good)};
    }
    Loudness recorded() const { return recordedIn(folder_ / "output.raw"); }
    // What the device played for these requests, once it has closed again.
    Loudness heardFrom(const std::function<void()>& requests) const {
        // A device still open from an earlier sound would mix that sound into this measurement.
        EXPECT_TRUE(waitForClosedDevice());
        fs::remove(folder_ / "output.raw");
        requests();
        // Closed alone is not enough, as the device may not have opened yet just after the
        // requests. The old recording was removed above, so a file here proves that it has opened
        // since.
        EXPECT_TRUE(waitUntil([this] { return !deviceOpen() && fs::exists(folder_ / "output.raw"); }));
        return recorded();
    }
    // Gives null when no mixer could be made, so callers assert on the result before using it.
    std::unique_ptr<sound::WaveMixer> activeMixer() {
        std::unique_ptr<sound::WaveMixer> mixer = devices_.createMixer();
        if (mixer) {
            EXPECT_TRUE(mixer->setActivated(true));
        }
        return mixer;
    }

    fs::path folder_;
    sound::SoundDevices devices_;
};

TEST_F(SoundTest, aWavePlaysAndTheDeviceClosesWhenItHasEndedAndOpensAgainForTheNext) {
    auto mixer = activeMixer();
    ASSERT_TRUE(mixer);
    const auto tone = mixer->openWave(file("tone.wav", soundtest::toneWave(0.3, 0.3)).string());
    ASSERT_NE(tone, 0);
    ASSERT_TRUE(waitForClosedDevice()) << "nothing plays yet";

    // The second round shows that the same handle still plays after the device has closed in
    // between.
    for (int round = 0; round < 2; ++round) {
        const Loudness sound = heardFrom([&] { mixer->play(3, tone); });
        EXPECT_NEAR(sound.length, 0.3, 0.04) << "round " << round;
        // A level of 0.3 is a peak of about 9830, so 9330 to 10330 passes.
        EXPECT_NEAR(sound.peak, 0.3 * 32767, 500);
    }
}

TEST_F(SoundTest, theDeviceStaysOpenForTheIdleDelaySoThatTheNextSoundFindsItOpen) {
    devices_ = qtfront::makeSoundDevices({.idleClose = 1000ms});
    auto mixer = activeMixer();
    ASSERT_TRUE(mixer);
    const auto tone = mixer->openWave(file("tone.wav", soundtest::toneWave(0.2, 0.3)).string());
    mixer->play(0, tone);
    // The tone ends after about 200 ms and the delay would run until about 1200 ms, so at 500 ms
    // only the delay can be holding the device open.
    runEventsFor(500ms);
    ASSERT_TRUE(deviceOpen()) << "the tone has ended, the delay has not";
    mixer->play(0, tone);
    // Measured from the second request. The first tone's delay alone would run out some 700 ms
    // from here, so the 1000 ms below also show that the second tone started the delay afresh.
    const auto played = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitForClosedDevice());
    EXPECT_GE(std::chrono::steady_clock::now() - played, 1000ms);  // at least the idle delay
    EXPECT_GE(recorded().bursts, 1);
}

TEST_F(SoundTest, wavesOnOneChannelPlayOneAfterTheOtherAndOnTwoChannelsTogether) {
    struct Case {
        int secondChannel;
        double length;
        double peak;
    };
    // On channel 2 again the second tone waits for the first: 0.3 + 0.3 = 0.6 s at the single
    // level. On channel 5 both sound at once: 0.3 s, and the equal waves add up to 0.25 + 0.25 =
    // 0.5.
    for (const Case& c : {Case{2, 0.6, 0.25}, Case{5, 0.3, 0.5}}) {
        SCOPED_TRACE(c.secondChannel);
        auto mixer = activeMixer();
        ASSERT_TRUE(mixer);
        const auto tone = mixer->openWave(file("tone.wav", soundtest::toneWave(0.3, 0.25)).string());
        const Loudness heard = heardFrom([&] {
            mixer->play(2, tone);
            mixer->play(c.secondChannel, tone);
        });
        EXPECT_NEAR(heard.length, c.length, 0.05);
        EXPECT_NEAR(heard.peak, c.peak * 32767, 800);
        // One burst in both cases: the queued tone must follow without a pause that would count as
        // a second sound.
        EXPECT_EQ(heard.bursts, 1);
    }
}

TEST_F(SoundTest, aDeactivatedMixerReleasesTheDeviceAtOnceAndPlaysNothing) {
    auto mixer = activeMixer();
    ASSERT_TRUE(mixer);
    const auto tone = mixer->openWave(file("long.wav", soundtest::toneWave(3, 0.3)).string());
    // Two tones of 3 s make six seconds of sound, so the one-second wait below can only succeed if
    // the playing tone and the queued one are both dropped.
    mixer->play(0, tone);
    mixer->play(0, tone);
    ASSERT_TRUE(waitForOpenDevice());

    ASSERT_TRUE(mixer->setActivated(false));
    ASSERT_TRUE(waitUntil([] { return !deviceOpen(); }, 1s)) << "the device is released, not played out";
    mixer->play(0, tone);
    // Gives a wrongly accepted request time to open the device before the check.
    runEventsFor(100ms);
    EXPECT_FALSE(deviceOpen());

    ASSERT_TRUE(mixer->setActivated(true));
    // Uses the handle from before the deactivation, which therefore has to outlive it.
    mixer->play(0, tone);
    EXPECT_TRUE(waitForOpenDevice());
}

TEST_F(SoundTest, wavesThatAreMissingOrNoWavesGiveNoHandle) {
    auto mixer = activeMixer();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->openWave((folder_ / "missing.wav").string()), 0);
    // Begins like a wave file but breaks off after eight bytes.
    EXPECT_EQ(mixer->openWave(file("text.wav", Bytes{'R', 'I', 'F', 'F', 'j', 'u', 'n', 'k'}).string()), 0);
    EXPECT_EQ(mixer->openWave(file("empty.wav", {}).string()), 0);
    const std::vector<fs::path> hostile = hostileFiles(".wav", soundtest::toneWave(0.3, 0.3), 8 * 1024 * 1024);
    FifoWatchdog watchdog(hostile[1]);
    for (const fs::path& path : hostile) EXPECT_EQ(mixer->openWave(path.string()), 0) << path;
    EXPECT_FALSE(watchdog.stop()) << "the mixer blocked on the FIFO";
}

TEST_F(SoundTest, withoutAnAudioDeviceThereIsNoMixerAndNoMusicAndNothingIsPrinted) {
    const fs::path music = file("tune.mid", soundtest::oneNoteMidi());
    // The first driver cannot exist; the second fails where the machine has no sound card, and
    // its library would print its complaints unless they are silenced.
    for (const char* driver : {"nonexistent", "alsa"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        sound::SoundDevices devices = qtfront::makeSoundDevices({});
        ::testing::internal::CaptureStderr();
        std::unique_ptr<sound::WaveMixer> mixer = devices.createMixer();
        // The player is used without a null check: a missing device shows as a failed open(),
        // while the mixer is null.
        std::unique_ptr<sound::MidiPlayer> player = devices.createMidiPlayer();
        const bool opened = player->open(music.string());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // Only the invented driver is sure to fail. On a machine with a sound card "alsa" may
        // work, so for it only the silence on stderr is checked.
        if (std::string(driver) == "nonexistent") {
            EXPECT_FALSE(mixer);
            EXPECT_FALSE(opened);
        }
        // Called even when open() has failed, which the player has to withstand.
        player->play();
        player.reset();
        mixer.reset();
    }
}

TEST_F(SoundTest, onlyStandardMidiFilesOpen) {
    auto player = devices_.createMidiPlayer();
    EXPECT_FALSE(player->open((folder_ / "missing.mid").string()));
    EXPECT_FALSE(player->open(file("junk.mid", Bytes(200, 'x')).string()));
    Bytes headerless = soundtest::oneNoteMidi();
    // Spoils only the first letter of the "MThd" tag, so the rest of the file cannot be the reason
    // for the refusal.
    headerless[0] = 'X';
    EXPECT_FALSE(player->open(file("headerless.mid", headerless).string()));
    const std::vector<fs::path> hostile = hostileFiles(".mid", soundtest::oneNoteMidi(), 4 * 1024 * 1024);
    FifoWatchdog watchdog(hostile[1]);
    for (const fs::path& path : hostile) EXPECT_FALSE(player->open(path.string())) << path;
    EXPECT_FALSE(watchdog.stop()) << "the player blocked on the FIFO";
    // The same player takes a good file after all these refusals, so a failed open must leave it
    // usable.
    EXPECT_TRUE(player->open(file("tune.mid", soundtest::oneNoteMidi()).string()));
}

TEST_F(SoundTest, stoppedMusicNotifiesOnTheWindowThreadAndReleasesTheDevice) {
    auto player = devices_.createMidiPlayer();
    ASSERT_TRUE(player->open(BRIXEL_PROGRAM_DIR "/Music.mid"));
    std::vector<sound::MidiNotification> notifications;
    player->onNotify = [&](sound::MidiNotification what) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        notifications.push_back(what);
    };
    EXPECT_TRUE(player->stopped());
    player->play();
    EXPECT_FALSE(player->stopped());
    // The piece is longer than 40 s, as a later test checks, so no end can be reported within
    // these two seconds.
    runEventsFor(2s);
    EXPECT_TRUE(notifications.empty());

    player->stop();
    EXPECT_TRUE(player->stopped());
    EXPECT_TRUE(notifications.empty()) << "reported later, not inside stop()";
    // Waits for both: the notification arrives through the event loop, and the recording is read
    // only after the device has closed.
    ASSERT_TRUE(waitUntil([&] { return !notifications.empty() && !deviceOpen(); }));
    EXPECT_EQ(notifications, std::vector<sound::MidiNotification>{sound::MidiNotification::Stopped});
    const Loudness heard = recorded();
    EXPECT_GT(heard.length, 1.0) << "the music was heard";
}

TEST_F(SoundTest, aPieceRepeatsRightAfterItsEndEveryTime) {
    // A drum hit at the start of a one-second piece: each pass is heard as one hit.
    auto player = devices_.createMidiPlayer();
    // At 960 ticks a second the note lasts 48 ticks, or 0.05 s, and the piece 960 ticks, or 1 s.
    ASSERT_TRUE(player->open(file("tune.mid", soundtest::oneNoteMidi(9, 48, 960)).string()));
    int notifications = 0;
    player->onNotify = [&](sound::MidiNotification) { ++notifications; };
    player->play();
    // Passes start at about 0, 1, 2 and 3 s. Asking for three onsets leaves room for a late start.
    runEventsFor(3500ms);
    // A repeat is not reported to the listener.
    EXPECT_EQ(notifications, 0);
    player->stop();
    ASSERT_TRUE(waitForClosedDevice());
    const std::vector<double> onsets = recorded().onsets;
    ASSERT_GE(onsets.size(), 3u);
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        // How far the distance between two hits is from one second: onsets at 0.02 and 1.05 s give
        // 0.03, which passes.
        const double gap = onsets[i] - onsets[i - 1] - 1.0;
        EXPECT_GT(gap, -0.03) << "pass " << i;
        EXPECT_LT(gap, 0.1) << "pass " << i;
    }
}

// The two halves guard against each other: clipping must not be avoided by simply turning every
// effect down.
TEST_F(SoundTest, twoLoudEffectsStartingTogetherDoNotClipAndOneAloneKeepsItsLoudness) {
    auto mixer = activeMixer();
    ASSERT_TRUE(mixer);
    const auto path = [](const char* name) { return std::string(BRIXEL_PROGRAM_DIR) + "/" + name; };
    const auto warning = mixer->openWave(path("SoundWarning.wav"));
    const auto insect = mixer->openWave(path("SoundInsect.wav"));
    ASSERT_TRUE(warning && insect);
    const Loudness together = heardFrom([&] {
        mixer->play(sound::SoundWarning, warning);
        mixer->play(sound::SoundInsect, insect);
    });
    EXPECT_EQ(together.clipped, 0);
    EXPECT_LT(together.peak, 32767);
    std::printf("peak of Warning + Insect together: %d of 32767 (%.2f dBFS)\n", together.peak,
                20 * std::log10(together.peak / 32767.0));

    for (const char* name : sound::soundFileNames()) {
        SCOPED_TRACE(name);
        const int filePeak = soundtest::readWave(soundtest::readFile(path(name))).peak;
        const auto wave = mixer->openWave(path(name));
        const Loudness alone = heardFrom([&] { mixer->play(0, wave); });
        // A factor of 0.707 is about -3 dB. For a file peak of 10000 the recording must lie above
        // 7070 and at most at 10002, the 2 being slack for rounding.
        EXPECT_GT(alone.peak, filePeak * 0.707) << "within 3 dB";
        EXPECT_LE(alone.peak, filePeak + 2);
    }
}

TEST_F(SoundTest, theGamesOwnSoundFilesAreWellFormedAndOpen) {
    auto mixer = activeMixer();
    ASSERT_TRUE(mixer);
    for (const char* name : sound::soundFileNames()) {
        SCOPED_TRACE(name);
        const std::string path = std::string(BRIXEL_PROGRAM_DIR) + "/" + name;
        const soundtest::WaveInfo wave = soundtest::readWave(soundtest::readFile(path));
        EXPECT_TRUE(wave.pcm16Mono);
        EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100);
        // The sounds that make_sounds.cpp writes last from 0.16 s (the thud) to 1.2 s (the
        // fanfare), within these bounds.
        EXPECT_GT(wave.seconds, 0.1);
        EXPECT_LT(wave.seconds, 1.5);
        EXPECT_GT(wave.peak, 8000) << "clearly audible";
        EXPECT_LT(wave.edge, 200) << "starts and ends softly";
        EXPECT_NE(mixer->openWave(path), 0);
    }
    const soundtest::MidiInfo music = soundtest::readMidi(soundtest::readFile(BRIXEL_PROGRAM_DIR "/Music.mid"));
    EXPECT_TRUE(music.wellFormed);
    // Format 1 holds several tracks that play together.
    EXPECT_EQ(music.format, 1);
    EXPECT_GE(music.programs, 3) << "several instruments";
    EXPECT_GT(music.seconds, 40);
    EXPECT_LT(music.seconds, 120);
    EXPECT_TRUE(devices_.createMidiPlayer()->open(BRIXEL_PROGRAM_DIR "/Music.mid"));
}

}  // namespace

// A main of our own, because the application object has to exist before the tests run events and
// ask for its thread.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
