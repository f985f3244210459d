// make-sounds: writes the game's own sound effects and its background music into a folder.
// Every sound is synthesised here from sine partials, envelopes and a little filtered noise,
// and the music is a short tune of our own written out note by note, so the build needs no
// recorded material. The output is the same on every run.
//
// Usage: brixel-make-sounds FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "music_score.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono signal in floating point; the notes are added into it and it is scaled at the end.
using Signal = std::vector<double>;

Signal silence(double seconds) { return Signal(std::size_t(seconds * kRate) + 1, 0.0); }

// One partial of a tone: a multiple of the base frequency with its share of the amplitude.
struct Partial {
    double multiple;
    double level;
};

// A tone whose pitch glides from `from` to `to` Hz (exponentially, as the ear hears pitch), with
// a short linear attack, an exponential decay and a release fade at its end so that it never
// starts or stops with a click.
struct Tone {
    double start = 0;  // seconds
    double length = 0.2;
    double from = 440, to = 440;
    double level = 0.5;
    double attack = 0.005;
    double decay = 0;  // per second
    double release = 0.015;
    std::vector<Partial> partials{{1, 1}};
    double vibratoDepth = 0;  // fraction of the frequency
    double vibratoRate = 0;   // Hz
};

void addTone(Signal& signal, const Tone& tone) {
    const int first = int(tone.start * kRate);
    const int count = int(tone.length * kRate);
    std::vector<double> phase(tone.partials.size(), 0.0);
    for (int i = 0; i < count && first + i < int(signal.size()); ++i) {
        const double t = double(i) / kRate;
        const double glide = tone.from * std::pow(tone.to / tone.from, t / tone.length);
        const double freq = glide * (1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoRate * t));
        double envelope = std::exp(-tone.decay * t);
        if (t < tone.attack) envelope *= t / tone.attack;
        const double left = tone.length - t;
        if (left < tone.release) envelope *= left / tone.release;
        double value = 0;
        for (std::size_t p = 0; p < tone.partials.size(); ++p) {
            const double partialFreq = freq * tone.partials[p].multiple;
            if (partialFreq >= kRate / 2.0) continue;
            phase[p] += 2 * kPi * partialFreq / kRate;
            value += tone.partials[p].level * std::sin(phase[p]);
        }
        signal[std::size_t(first + i)] += tone.level * envelope * value;
    }
}

// Noise through a one-pole low-pass filter, shaped like a tone: the body of a thud.
void addSoftNoise(Signal& signal, double start, double length, double level, double decay, double smoothing) {
    std::uint32_t seed = 12345;
    double filtered = 0;
    const int first = int(start * kRate);
    const int count = int(length * kRate);
    for (int i = 0; i < count && first + i < int(signal.size()); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double white = double(seed >> 8) / double(1u << 24) * 2 - 1;
        filtered += (white - filtered) * smoothing;
        const double t = double(i) / kRate;
        double envelope = std::exp(-decay * t) * std::min(1.0, t / 0.002);
        envelope *= std::min(1.0, (length - t) / 0.01);
        signal[std::size_t(first + i)] += level * envelope * filtered;
    }
}

const std::vector<Partial> kBell{{1, 1}, {2, 0.35}, {3, 0.12}, {4.2, 0.06}};
const std::vector<Partial> kBrass{{1, 1}, {2, 0.6}, {3, 0.4}, {4, 0.25}, {5, 0.15}, {6, 0.08}};
const std::vector<Partial> kBeep{{1, 1}, {3, 0.2}, {5, 0.05}};

double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// A rising chime of four bell notes, C E G C.
Signal startChime() {
    Signal s = silence(0.75);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addTone(s, {.start = i * 0.08, .length = 0.75 - i * 0.08, .from = noteHz(notes[i]), .to = noteHz(notes[i]),
                    .level = 0.3, .attack = 0.004, .decay = 5, .release = 0.05, .partials = kBell});
    return s;
}

// A soft, short thud: a low sine that drops in pitch, with a little muffled noise.
Signal putThud() {
    Signal s = silence(0.16);
    addTone(s, {.start = 0, .length = 0.16, .from = 150, .to = 55, .level = 0.9, .attack = 0.002, .decay = 22,
                .release = 0.03, .partials = {{1, 1}, {2, 0.15}}});
    addSoftNoise(s, 0, 0.06, 0.5, 60, 0.08);
    return s;
}

// A bright upward sweep with a sparkle at its top.
Signal lineSweep() {
    Signal s = silence(0.5);
    addTone(s, {.start = 0, .length = 0.32, .from = 500, .to = 2200, .level = 0.45, .attack = 0.01, .decay = 2,
                .release = 0.04, .partials = {{1, 1}, {2, 0.3}, {3, 0.1}}});
    addTone(s, {.start = 0.22, .length = 0.28, .from = noteHz(96), .to = noteHz(96), .level = 0.25, .attack = 0.003,
                .decay = 12, .release = 0.03, .partials = kBell});
    addTone(s, {.start = 0.28, .length = 0.22, .from = noteHz(100), .to = noteHz(100), .level = 0.2,
                .attack = 0.003, .decay = 14, .release = 0.03, .partials = kBell});
    return s;
}

// Two beeps, high then low.
Signal warningBeeps() {
    Signal s = silence(0.3);
    addTone(s, {.start = 0, .length = 0.12, .from = 880, .to = 880, .level = 0.45, .attack = 0.006,
                .release = 0.02, .partials = kBeep});
    addTone(s, {.start = 0.15, .length = 0.14, .from = 660, .to = 660, .level = 0.45, .attack = 0.006,
                .release = 0.025, .partials = kBeep});
    return s;
}

// A low tone that falls and fades: the board is full.
Signal fullFall() {
    Signal s = silence(0.9);
    addTone(s, {.start = 0, .length = 0.9, .from = 330, .to = 98, .level = 0.5, .attack = 0.01, .decay = 2.2,
                .release = 0.12, .partials = kBrass, .vibratoDepth = 0.01, .vibratoRate = 6});
    return s;
}

// Two quick squeaks with a fast warble, like a small animal.
Signal insectSqueak() {
    Signal s = silence(0.26);
    addTone(s, {.start = 0, .length = 0.1, .from = 1700, .to = 2600, .level = 0.4, .attack = 0.004,
                .release = 0.02, .partials = {{1, 1}, {2, 0.2}}, .vibratoDepth = 0.04, .vibratoRate = 45});
    addTone(s, {.start = 0.13, .length = 0.13, .from = 2000, .to = 2900, .level = 0.35, .attack = 0.004,
                .release = 0.03, .partials = {{1, 1}, {2, 0.2}}, .vibratoDepth = 0.05, .vibratoRate = 40});
    return s;
}

// A little fanfare: G C E, then a held G over a C major chord.
Signal bestFanfare() {
    Signal s = silence(1.2);
    const double starts[] = {0, 0.13, 0.26, 0.42};
    const int notes[] = {67, 72, 76, 79};
    const double lengths[] = {0.12, 0.12, 0.15, 0.78};
    for (int i = 0; i < 4; ++i)
        addTone(s, {.start = starts[i], .length = lengths[i], .from = noteHz(notes[i]), .to = noteHz(notes[i]),
                    .level = 0.3, .attack = 0.015, .decay = i == 3 ? 1.5 : 0, .release = i == 3 ? 0.2 : 0.03,
                    .partials = kBrass, .vibratoDepth = i == 3 ? 0.006 : 0, .vibratoRate = 5.5});
    for (int note : {60, 64})
        addTone(s, {.start = 0.42, .length = 0.78, .from = noteHz(note), .to = noteHz(note), .level = 0.15,
                    .attack = 0.03, .decay = 1.5, .release = 0.2, .partials = kBrass});
    return s;
}

// Scales the signal to the given peak and writes it as 16-bit mono PCM.
bool writeWave(const std::string& path, const Signal& signal, double peak) {
    double highest = 0;
    for (double v : signal) highest = std::max(highest, std::abs(v));
    const double scale = highest > 0 ? peak * 32767 / highest : 0;
    std::vector<std::uint8_t> data;
    for (double v : signal) {
        const auto sample = std::int16_t(std::lround(v * scale));
        data.push_back(std::uint8_t(sample & 0xff));
        data.push_back(std::uint8_t((sample >> 8) & 0xff));
    }
    std::vector<std::uint8_t> file;
    auto text = [&](const char* s) { file.insert(file.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        file.push_back(std::uint8_t(v));
        file.push_back(std::uint8_t(v >> 8));
    };
    text("RIFF");
    u32(std::uint32_t(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(std::uint32_t(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: brixel-make-sounds FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    struct Sound {
        const char* file;
        Signal signal;
        double peak;
    };
    const Sound sounds[] = {
        {"SoundStart.wav", startChime(), 0.6},     {"SoundPut.wav", putThud(), 0.5},
        {"SoundLine.wav", lineSweep(), 0.6},       {"SoundWarning.wav", warningBeeps(), 0.55},
        {"SoundFull.wav", fullFall(), 0.6},        {"SoundInsect.wav", insectSqueak(), 0.5},
        {"SoundBest.wav", bestFanfare(), 0.65},
    };
    for (const Sound& sound : sounds)
        if (!writeWave(folder + sound.file, sound.signal, sound.peak)) {
            std::fprintf(stderr, "brixel-make-sounds: cannot write %s%s\n", folder.c_str(), sound.file);
            return 1;
        }
    const std::vector<std::uint8_t> music = music::composeTune();
    std::ofstream out(folder + "Music.mid", std::ios::binary);
    out.write(reinterpret_cast<const char*>(music.data()), std::streamsize(music.size()));
    if (!out) {
        std::fprintf(stderr, "brixel-make-sounds: cannot write %sMusic.mid\n", folder.c_str());
        return 1;
    }
    return 0;
}
