/*
 * Builds small wave and MIDI files byte by byte and takes such files apart again for checks. Both
 * directions go through put and get, which take the byte order as an argument, since wave files
 * are little-endian and MIDI files big-endian. The readers return early, with the result's flag
 * still false, when the layout does not fit, so a caller has to test pcm16Mono or wellFormed
 * before it relies on the other values.
 */
#include "sound_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "qt/sdl_audio_device.h"

namespace soundtest {
namespace {

// Writes the low bytes of the value: 0x1234 in two bytes becomes 12 34 when big-endian and 34 12
// when little-endian.
void put(Bytes& out, std::uint32_t value, int bytes, bool bigEndian) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * (bigEndian ? bytes - 1 - i : i))));
}
void put(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

// There is no bounds check here, so at + bytes must not pass the end of the file.
std::uint32_t get(const Bytes& in, std::size_t at, int bytes, bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(in[at + std::size_t(i)]) << (8 * (bigEndian ? bytes - 1 - i : i));
    return value;
}

}  // namespace

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes toneWave(double seconds, double level) {
    constexpr int rate = qtfront::SdlAudioDevice::SampleRate;
    const int count = int(seconds * rate);
    Bytes file;
    put(file, "RIFF");
    put(file, std::uint32_t(36 + 2 * count), 4, false);
    put(file, "WAVEfmt ");
    put(file, 16, 4, false);
    put(file, 1, 2, false);  // PCM
    put(file, 1, 2, false);  // mono
    put(file, rate, 4, false);
    put(file, rate * 2, 4, false);
    put(file, 2, 2, false);
    put(file, 16, 2, false);
    put(file, "data");
    put(file, std::uint32_t(2 * count), 4, false);
    const int fade = rate / 200;
    for (int i = 0; i < count; ++i) {
        // The envelope is 0 at the first and the last sample and rises to 1 over fade samples, so
        // the tone starts and ends without a click.
        const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        const double value = level * envelope * std::sin(2 * M_PI * 440 * i / rate);
        put(file, std::uint32_t(std::uint16_t(std::int16_t(std::lround(value * 32767)))), 2, false);
    }
    return file;
}

// pieceTicks must not be smaller than noteTicks, as the difference is the wait before the
// end-of-track event. No tempo is written, so MIDI's default of 500000 microseconds a quarter
// applies, and 480 ticks a quarter make 960 a second.
Bytes oneNoteMidi(int channel, int noteTicks, int pieceTicks) {
    const auto status = [channel](int kind) { return std::uint8_t(kind | channel); };
    Bytes track{0x00, status(0xc0), 0x00, 0x00, status(0x90), 60, 110};  // piano, note on
    const auto delta = [&track](int ticks) {
        // Two bytes at most, so up to 16383 ticks: 960 becomes 0x87 0x40 (7 * 128 + 64).
        if (ticks >= 128) track.push_back(std::uint8_t(0x80 | ticks >> 7));
        track.push_back(std::uint8_t(ticks & 0x7f));
    };
    delta(noteTicks);
    track.insert(track.end(), {status(0x80), 60, 0});
    delta(pieceTicks - noteTicks);
    track.insert(track.end(), {0xff, 0x2f, 0x00});
    Bytes file;
    put(file, "MThd");
    put(file, 6, 4, true);
    put(file, 0, 2, true);
    put(file, 1, 2, true);
    put(file, 480, 2, true);
    put(file, "MTrk");
    put(file, std::uint32_t(track.size()), 4, true);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

WaveInfo readWave(const Bytes& file) {
    WaveInfo info;
    // The size test comes first because the later ones read up to byte 43. Only the plain layout
    // passes: a 44-byte header whose data chunk runs to the end of the file.
    if (file.size() < 44 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(&file[8], "WAVEfmt ", 8) != 0 ||
        get(file, 4, 4, false) != file.size() - 8 || std::memcmp(&file[36], "data", 4) != 0 ||
        get(file, 40, 4, false) != file.size() - 44)
        return info;
    info.pcm16Mono = get(file, 20, 2, false) == 1 && get(file, 22, 2, false) == 1 && get(file, 34, 2, false) == 16;
    info.rate = int(get(file, 24, 4, false));
    const std::size_t count = (file.size() - 44) / 2;
    if (info.rate > 0) info.seconds = double(count) / info.rate;
    for (std::size_t i = 0; i < count; ++i) {
        const int value = std::abs(int(std::int16_t(get(file, 44 + 2 * i, 2, false))));
        info.peak = std::max(info.peak, value);
        if (i == 0 || i + 1 == count) info.edge = std::max(info.edge, value);
    }
    return info;
}

MidiInfo readMidi(const Bytes& file) {
    MidiInfo info;
    if (file.size() < 14 || std::memcmp(file.data(), "MThd", 4) != 0 || get(file, 4, 4, true) != 6) return info;
    info.format = int(get(file, 8, 2, true));
    const int tracks = int(get(file, 10, 2, true));
    const int division = int(get(file, 12, 2, true));
    std::set<int> programs;
    // Tempo events of all tracks share this map, and one at tick 0 replaces the default.
    std::map<long, long> tempos{{0, 500000}};  // tick to microseconds a quarter
    long lastTick = 0;
    std::size_t pos = 14;
    for (int t = 0; t < tracks; ++t) {
        if (pos + 8 > file.size() || std::memcmp(&file[pos], "MTrk", 4) != 0) return info;
        const std::size_t end = pos + 8 + get(file, pos + 4, 4, true);
        if (end > file.size()) return info;
        std::size_t at = pos + 8;
        auto quantity = [&](long& value) {
            value = 0;
            // Starting with the high bit set makes the loop read at least one byte; the first byte
            // without it ends the number.
            std::uint8_t byte = 0x80;
            while (byte & 0x80) {
                if (at >= end) return false;
                byte = file[at++];
                value = value << 7 | (byte & 0x7f);
            }
            return true;
        };
        long tick = 0;
        int status = 0;
        bool ended = false;
        while (at < end && !ended) {
            long delta = 0, length = 0;
            if (!quantity(delta) || at >= end) return info;
            tick += delta;
            // A byte below 0x80 is data already, so the event takes the status of the one before
            // it (running status).
            if (file[at] & 0x80) status = file[at++];
            if (status == 0xff) {
                const int type = file[at++];
                if (!quantity(length)) return info;
                if (type == 0x51 && length == 3) tempos[tick] = long(get(file, at, 3, true));
                ended = type == 0x2f;
                at += std::size_t(length);
                // Meta events end running status, so a data byte straight after one is an error.
                status = 0;
            } else if (status == 0xf0 || status == 0xf7) {
                if (!quantity(length)) return info;
                at += std::size_t(length);
                status = 0;
            } else if (status >= 0x80) {
                const int kind = status & 0xf0;
                if (kind == 0xc0 && (status & 0x0f) != 9) programs.insert(file[at]);
                at += kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            } else {
                return info;  // data without a status
            }
        }
        // Bytes left after the end-of-track event, or a length that overshoots the chunk, leave at
        // different from end.
        if (!ended || at != end) return info;
        lastTick = std::max(lastTick, tick);
        pos = end;
    }
    // Adds up the stretches between tempo changes. At 480 ticks a quarter, 960 ticks at 500000 and
    // 960 more at 250000 give 1 + 0.5 seconds.
    for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
        const auto next = std::next(it);
        const long until = next == tempos.end() ? lastTick : std::min(lastTick, next->first);
        info.seconds += double(until - it->first) / division * it->second / 1e6;
    }
    info.programs = int(programs.size());
    info.wellFormed = pos == file.size();
    return info;
}

}  // namespace soundtest
