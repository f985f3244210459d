/*
 * Turns what SDL's disk driver wrote into figures a test can compare, and keeps Qt's events
 * running while a test waits for the sound. recordingFolder points SDL at a file through the
 * environment, so it has to run before SDL's audio starts. The waits poll a condition between
 * rounds of events on the calling thread. A finished recording is read back as raw floats and goes
 * through measure.
 */
#include "recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "qt/sdl_audio_device.h"

namespace soundtest {

namespace fs = std::filesystem;
constexpr int kRate = qtfront::SdlAudioDevice::SampleRate;
constexpr int kOutputChannels = qtfront::SdlAudioDevice::OutputChannels;

Loudness measure(const std::vector<float>& samples) {
    constexpr int block = kRate / 100;
    Loudness result;
    int first = -1, last = -1;
    double before = 0;
    const int frames = int(samples.size()) / kOutputChannels;
    for (float sample : samples) result.clipped += std::fabs(sample) >= 1.0f;
    for (int b = 0; b * block < frames; ++b) {
        double sum = 0;
        const int end = std::min(frames, (b + 1) * block);
        for (int f = b * block; f < end; ++f) {
            const double value = samples[std::size_t(f * kOutputChannels)] * 32767.0;
            sum += value * value;
            result.peak = std::max(result.peak, int(std::lround(std::fabs(value))));
        }
        // The last block may be short, so the sum is divided by its real frame count. Only the
        // first channel counts towards level and peak.
        const double level = std::sqrt(sum / (end - b * block));
        // An onset needs a jump to over four times the block before: 600 then 1500 is none, 300
        // then 1500 is one.
        if (level > 1000 && level > 4 * before) result.onsets.push_back(b / 100.0);
        before = level;
        if (level < 300) continue;
        // Block 40 after block 14 starts a new burst (26 > 25), after block 15 it does not.
        if (first < 0 || b - last > 25) ++result.bursts;
        if (first < 0) first = b;
        last = b;
    }
    if (first >= 0) {
        result.start = first / 100.0;
        result.length = (last - first + 1) / 100.0;
    }
    return result;
}

Loudness recordedIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples(bytes.size() / sizeof(float));
    // A missing file gives no bytes and so a Loudness of zeros.
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return measure(samples);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        // The condition is tested before the clock, so one that comes true during the last sleep
        // still counts.
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}
void runEventsFor(std::chrono::milliseconds time) {
    waitUntil([] { return false; }, time);
}
bool deviceOpen() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }
bool waitForOpenDevice() { return waitUntil(deviceOpen, 2s); }
bool waitForClosedDevice() { return waitUntil([] { return !deviceOpen(); }); }

fs::path recordingFolder() {
    const fs::path folder = fs::temp_directory_path() /
                            ("brixel-sound-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "output.raw").c_str(), 1);
    return folder;
}

}  // namespace soundtest
