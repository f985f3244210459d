#pragma once
// Hearing what the sound back end played: SDL's disk driver writes everything the device mixes
// into a file, in real time.
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace soundtest {

using namespace std::chrono_literals;

// The loud stretches of a recording, found in blocks of 10 ms; levels in 16-bit steps.
struct Loudness {
    double start = 0, length = 0;  // seconds, from the first to the end of the last loud block
    int peak = 0;
    int bursts = 0;  // loud stretches separated by at least a quarter second of quiet
    int clipped = 0;  // samples at or past full scale, either channel
    std::vector<double> onsets;  // seconds: blocks much louder than the one before
};

// Interleaved stereo samples as the device mixes them: 32-bit floats, full scale at 1.
Loudness measure(const std::vector<float>& samples);
// What the device played since it was last opened; complete once the device has closed.
Loudness recordedIn(const std::filesystem::path& file);
// Makes the device record into a fresh folder named after the running test, which it returns.
std::filesystem::path recordingFolder();

// Runs the window thread's events until the condition holds or the deadline has passed.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 10s);
void runEventsFor(std::chrono::milliseconds time);
bool deviceOpen();
bool waitForOpenDevice();
bool waitForClosedDevice();

}  // namespace soundtest
