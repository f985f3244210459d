#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Small wave and MIDI files for the sound tests, and readers that check the game's own.
namespace soundtest {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path);

// A 16-bit mono wave at the device's rate: a steady 440 Hz tone of the given length and level
// (of full scale), with 5 ms fades.
Bytes toneWave(double seconds, double level);
// A format-0 MIDI file with a single note at its start, at 960 ticks a second: by default half
// a second of piano. Channel 9 holds the percussion, where note 60 is a short drum hit.
Bytes oneNoteMidi(int channel = 0, int noteTicks = 480, int pieceTicks = 480);

struct WaveInfo {
    bool pcm16Mono = false;
    int rate = 0;
    double seconds = 0;
    int peak = 0;
    int edge = 0;  // the largest of the first and last samples
};
WaveInfo readWave(const Bytes& file);

struct MidiInfo {
    // The header and every track chunk have their lengths right, and each track ends with
    // its end-of-track event.
    bool wellFormed = false;
    int format = -1;
    int programs = 0;  // distinct instruments chosen
    double seconds = 0;
};
MidiInfo readMidi(const Bytes& file);

}  // namespace soundtest
