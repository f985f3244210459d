// The gap between two passes of the game's music as the player repeats it: the music plays
// through SDL's disk driver, which records in real time, for two passes and a bit; the gap is
// where the loudness of the second pass's opening best matches that of the first, less the
// length of the piece. Takes about two minutes with the game's own piece.
//   music_repeat_gap [MIDI file]     (default: the game's Music.mid)
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "qt/sdl_audio_device.h"
#include "qt/sdl_sound.h"

namespace {

constexpr int kBlocksPerSecond = 100;

// The length of a MIDI piece in seconds: the last event of any track, at the tempo changes of
// the file (format 0 or 1, ticks per quarter note).
double pieceSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto get = [&](std::size_t at, int bytes) {
        unsigned long v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | f.at(at + std::size_t(i));
        return v;
    };
    const int tracks = int(get(10, 2)), division = int(get(12, 2));
    std::map<long, long> tempos{{0, 500000}};  // tick: microseconds a quarter note
    long last = 0;
    std::size_t pos = 14;
    for (int t = 0; t < tracks; ++t) {
        const std::size_t end = pos + 8 + get(pos + 4, 4);
        std::size_t at = pos + 8;
        const auto quantity = [&] {
            long v = 0;
            unsigned char b = 0x80;
            while (b & 0x80) v = v << 7 | ((b = f.at(at++)) & 0x7f);
            return v;
        };
        long tick = 0;
        int status = 0;
        while (at < end) {
            tick += quantity();
            if (f.at(at) & 0x80) status = f.at(at++);
            if (status == 0xff) {
                const int type = f.at(at++);
                const long length = quantity();
                if (type == 0x51) tempos[tick] = long(get(at, 3));
                at += std::size_t(length);
            } else if (status == 0xf0 || status == 0xf7) {
                at += std::size_t(quantity());
            } else {
                at += (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 1 : 2;
            }
        }
        last = std::max(last, tick);
        pos = end;
    }
    double seconds = 0;
    for (auto it = tempos.begin(); it != tempos.end() && it->first < last; ++it) {
        const auto next = std::next(it);
        const long until = next == tempos.end() ? last : std::min(last, next->first);
        seconds += double(until - it->first) / division * it->second / 1e6;
    }
    return seconds;
}

// Loudness of the left channel in blocks of 10 ms.
std::vector<double> envelope(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t frames = bytes.size() / (sizeof(float) * qtfront::SdlAudioDevice::OutputChannels);
    const std::size_t block = qtfront::SdlAudioDevice::SampleRate / kBlocksPerSecond;
    std::vector<double> levels;
    for (std::size_t start = 0; start + block <= frames; start += block) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) {
            float sample;
            std::memcpy(&sample, &bytes[i * sizeof(float) * qtfront::SdlAudioDevice::OutputChannels], sizeof sample);
            sum += double(sample) * sample;
        }
        levels.push_back(std::sqrt(sum / double(block)));
    }
    return levels;
}

long firstLoud(const std::vector<double>& levels) {
    long first = 0;
    while (first < long(levels.size()) && levels[std::size_t(first)] < 0.01) ++first;
    return first;
}

// Compares the first three seconds of the first pass with the recording one piece later, for
// every gap from 0.3 s early to 10 s late; the best match is the start of the second pass.
// Returns the gap in blocks.
long repeatGap(const std::vector<double>& levels, long lengthBlocks) {
    const long first = firstLoud(levels);
    const long window = 3 * kBlocksPerSecond;
    const long base = first + lengthBlocks;
    double bestError = 1e300;
    long bestShift = 0;
    for (long shift = -30; shift <= 10 * kBlocksPerSecond; ++shift) {
        if (base + shift < 0 || base + shift + window > long(levels.size())) break;
        double error = 0;
        for (long i = 0; i < window; ++i)
            error += std::fabs(levels[std::size_t(first + i)] - levels[std::size_t(base + shift + i)]);
        if (error < bestError) {
            bestError = error;
            bestShift = shift;
        }
    }
    return bestShift;
}

void runFor(int milliseconds) {
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const std::string piece = argc > 1 ? argv[1] : BRIXEL_PROGRAM_DIR "/Music.mid";
    const std::filesystem::path recording =
        std::filesystem::temp_directory_path() / ("brixel-repeat-gap-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    const double length = pieceSeconds(piece);
    {
        sound::SoundDevices devices = qtfront::makeSoundDevices({});
        std::unique_ptr<sound::MidiPlayer> player = devices.createMidiPlayer();
        if (!player->open(piece)) {
            std::fprintf(stderr, "cannot play %s\n", piece.c_str());
            return 1;
        }
        std::printf("playing %s (%.2f s) twice and a bit...\n", piece.c_str(), length);
        std::fflush(stdout);
        player->play();
        runFor(int((2 * length + 3) * 1000));
        player->stop();
    }
    const std::vector<double> levels = envelope(recording);
    std::filesystem::remove(recording);
    const long lengthBlocks = std::lround(length * kBlocksPerSecond);
    const long gap = repeatGap(levels, lengthBlocks);
    // The method, against a known gap: the same recording with 2 s of silence put in where the
    // second pass begins.
    const long cut = std::min(long(levels.size()), firstLoud(levels) + lengthBlocks + gap);
    std::vector<double> delayed(levels.begin(), levels.begin() + cut);
    delayed.insert(delayed.end(), 2 * kBlocksPerSecond, 0.0);
    delayed.insert(delayed.end(), levels.begin() + cut, levels.end());
    std::printf("method check: 2.00 s of silence put in before the second pass is found as a gap of %.2f s more\n",
                double(repeatGap(delayed, lengthBlocks) - gap) / kBlocksPerSecond);
    std::printf("repeat gap: %.2f s (goal: under 0.1 s)\n", double(gap) / kBlocksPerSecond);
    return std::abs(gap) < kBlocksPerSecond / 10 ? 0 : 2;
}
