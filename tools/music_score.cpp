// The background tune: a cheerful 32-bar piece in C major of the form A A' B A'', written as
// note names and chord symbols and turned into MIDI events here.
#include "music_score.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>

namespace music {
namespace {

// Written text becomes MIDI bytes in three stages. composeTune joins the note and chord strings
// and parses them into lists whose lengths count eighths, and the play functions walk those lists
// with a running tick and add note events to one Track per instrument. Events may be added in any
// order with absolute ticks, because Track::chunk sorts them and converts them to delta times when
// the file is assembled. Melody, chords and drums share no clock but the bar length, so their
// texts and bar counts must cover the same span.
constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
// Eight eighths of 240 ticks make a bar of 1920 ticks.
constexpr int kBar = 8 * kEighth;
constexpr int kBeatsPerMinute = 132;

// One timed event of a track. At equal times note-offs come first, then settings, then
// note-ons, so that a repeated note is released before it sounds again.
struct Event {
    int tick;
    // Rank among events on the same tick: 0 for note-off, 1 for settings, 2 for note-on.
    int order;
    // The complete message including its status byte; running status is not used, so events can be
    // sorted freely.
    std::vector<std::uint8_t> bytes;
};

class Track {
public:
    void meta(int tick, std::uint8_t type, std::vector<std::uint8_t> data) {
        // The length is written as a single byte, which a MIDI reader takes as a variable-length
        // quantity, so data must stay below 128 bytes.
        std::vector<std::uint8_t> bytes{0xff, type, std::uint8_t(data.size())};
        bytes.insert(bytes.end(), data.begin(), data.end());
        events_.push_back({tick, 1, bytes});
    }
    void name(const std::string& text) { meta(0, 0x03, {text.begin(), text.end()}); }
    void control(int channel, std::uint8_t number, std::uint8_t value) {
        events_.push_back({0, 1, {std::uint8_t(0xb0 | channel), number, value}});
    }
    void program(int channel, std::uint8_t number) {
        events_.push_back({0, 1, {std::uint8_t(0xc0 | channel), number}});
    }
    // Queues both ends of the note at once. The channel is ORed into the low four bits of the
    // status byte, so it must be 0 to 15, and key and velocity must stay within 0 to 127.
    void note(int channel, int tick, int length, int key, int velocity) {
        events_.push_back({tick, 2, {std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)}});
        events_.push_back({tick + length, 0, {std::uint8_t(0x80 | channel), std::uint8_t(key), 0}});
    }
    // The track chunk, closed by its end-of-track event at `end` or after its last event.
    std::vector<std::uint8_t> chunk(int end) const {
        std::vector<Event> sorted = events_;
        // The stable sort keeps insertion order among equal events, and ascending ticks keep the
        // deltas below from going negative.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int now = 0;
        for (const Event& event : sorted) {
            appendDelta(body, event.tick - now);
            now = event.tick;
            body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        }
        // Padding up to `end` gives each track the same length even when its last note stops
        // earlier; the clamp covers events lying beyond `end`.
        appendDelta(body, std::max(0, end - now));
        body.insert(body.end(), {0xff, 0x2f, 0x00});
        std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
        appendBigEndian(chunk, std::uint32_t(body.size()), 4);
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }
    static void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
    }

private:
    // A delta time as a variable-length quantity: seven bits a byte, the highest bit set on
    // every byte but the last.
    static void appendDelta(std::vector<std::uint8_t>& out, int delta) {
        std::uint32_t value = std::uint32_t(delta);
        // Five groups of seven bits hold any 32-bit value. They are collected lowest first and
        // written out in reverse: 1920 is 15 * 128 + 0, giving 0x8f 0x00.
        std::uint8_t bytes[5];
        int count = 0;
        do {
            bytes[count++] = std::uint8_t(value & 0x7f);
            value >>= 7;
        } while (value != 0);
        while (count > 1) out.push_back(std::uint8_t(bytes[--count] | 0x80));
        out.push_back(bytes[0]);
    }
    std::vector<Event> events_;
};

// Semitones above C. The letter must be a capital A to G, since it indexes the table directly.
int pitchClass(char letter) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return classes[letter - 'A'];
}

// A written note: its key (0 for a rest) and its length in eighths.
struct Note {
    int key;
    int eighths;
};

// Reads "E5/1 G5/1 C6/2 R/2 |": a name with optional sharp, its octave (C4 is middle C) and its
// length in eighths; bar lines are only for the reader.
std::vector<Note> melody(const std::string& text) {
    std::vector<Note> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "|") continue;
        const std::size_t slash = word.find('/');
        const int eighths = std::stoi(word.substr(slash + 1));
        if (word[0] == 'R') {
            notes.push_back({0, eighths});
            continue;
        }
        int key = pitchClass(word[0]);
        std::size_t at = 1;
        if (word[at] == '#') key += 1, ++at;
        // The octave is a single digit, and the +1 puts C4 at 60: "C6" gives 0 + 12 * 7 = 84. The
        // lowest octave, 0, starts at key 12, so a written note can't collide with the 0 that
        // marks a rest.
        key += 12 * (word[at] - '0' + 1);
        notes.push_back({key, eighths});
    }
    return notes;
}

// A chord symbol with its length: "C/8", "Am/8", "C7/4".
struct Chord {
    int root;  // pitch class
    std::vector<int> intervals;
    int eighths;
};

// The root is one letter without a sharp. After it, "m" lowers the third to 3 semitones and "7"
// adds the tone 10 above the root; any other suffix reads as a plain major triad.
std::vector<Chord> chords(const std::string& text) {
    std::vector<Chord> result;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const std::size_t slash = word.find('/');
        const std::string symbol = word.substr(0, slash);
        const std::string quality = symbol.substr(1);
        std::vector<int> intervals{0, quality == "m" ? 3 : 4, 7};
        if (quality == "7") intervals.push_back(10);
        result.push_back({pitchClass(symbol[0]), intervals, std::stoi(word.substr(slash + 1))});
    }
    return result;
}

// The key of a pitch class that lies in [low, low + 12).
int keyFrom(int pitch, int low) { return low + ((pitch - low) % 12 + 12) % 12; }

// Each fragment ends in a space because composeTune joins them directly; without it the last word
// of one would fuse with the first of the next. This one is five bars, and each ending adds three
// to make eight.
const char* const kMelodyA =
    "E5/1 G5/1 C6/2 B5/1 G5/1 A5/2 | A5/3 G5/1 E5/2 C5/2 | F5/1 A5/1 C6/2 A5/1 F5/1 G5/2 | "
    "G5/3 F5/1 E5/2 D5/2 | E5/1 G5/1 C6/2 D6/1 C6/1 B5/2 | ";
const char* const kMelodyEndA = "A5/2 C6/2 E6/3 D6/1 | D6/1 C6/1 A5/2 B5/1 A5/1 G5/2 | C6/6 R/2 | ";
const char* const kMelodyEndA2 = "A5/2 C6/2 E6/2 G6/2 | F6/1 E6/1 D6/1 C6/1 B5/2 D6/2 | C6/4 G5/2 E5/2 | ";
const char* const kMelodyEndA3 = "A5/2 C6/2 E6/3 D6/1 | D6/1 C6/1 A5/2 B5/1 D6/1 G5/2 | C6/8 | ";
const char* const kMelodyB =
    "A5/2 A5/1 G5/1 F5/2 A5/2 | B5/2 B5/1 A5/1 G5/2 B5/2 | G5/3 E5/1 B5/2 G5/2 | C6/1 B5/1 A5/2 E5/2 A5/2 | "
    "F5/1 A5/1 D6/2 C6/1 A5/1 F5/2 | G5/1 B5/1 D6/2 F6/3 E6/1 | E6/2 C6/2 F6/2 C6/2 | D6/4 B5/2 G5/2 | ";
// Each chord string adds up to 64 eighths, or eight bars, matching its melody section.
const char* const kChordsA = "C/8 Am/8 F/8 G/8 C/8 Am/8 Dm/4 G/4 C/8 ";
const char* const kChordsA2 = "C/8 Am/8 F/8 G/8 C/8 Am/8 Dm/4 G/4 C/4 C7/4 ";
const char* const kChordsB = "F/8 G/8 Em/8 Am/8 Dm/8 G/8 C/4 F/4 G/8 ";

// Zero-based channel numbers; 9 is the percussion channel of General MIDI, where the key selects a
// drum.
enum Channel { MelodyChannel = 0, ChordChannel = 1, BassChannel = 2, BellChannel = 3, DrumChannel = 9 };

void playMelody(Track& track, int channel, const std::vector<Note>& notes, int from, int to, int transpose,
                int velocity) {
    int tick = 0;
    for (const Note& note : notes) {
        const int length = note.eighths * kEighth;
        // The window tests only where a note starts. Skipped notes and rests still advance the
        // tick, so a part that enters late stays aligned with the others.
        if (note.key != 0 && tick >= from && tick < to) {
            const bool downbeat = tick % kBar == 0;
            // Stopping 30 ticks early separates repeated notes: an eighth sounds for 210 of its
            // 240 ticks.
            track.note(channel, tick, length - kEighth / 8, note.key + transpose, velocity + (downbeat ? 10 : 0));
        }
        tick += length;
    }
}

// Chords in a skipping rhythm (3 + 3 + 2 eighths), and a bass on roots and fifths.
void playHarmony(Track& chordTrack, Track& bassTrack, const std::vector<Chord>& progression) {
    int tick = 0;
    for (const Chord& chord : progression) {
        struct Hit {
            int at, length;
        };
        // Only lengths of 8 and 4 eighths are filled exactly; any length other than 8 gets the
        // two-hit pattern, while the tick still moves on by the written length.
        const std::vector<Hit> comp = chord.eighths == 8 ? std::vector<Hit>{{0, 3}, {3, 3}, {6, 2}}
                                                         : std::vector<Hit>{{0, 2}, {2, 2}};
        for (const Hit& hit : comp)
            for (int interval : chord.intervals)
                chordTrack.note(ChordChannel, tick + hit.at * kEighth, hit.length * kEighth - kEighth / 4,
                                keyFrom(chord.root + interval, 55), hit.at == 0 ? 72 : 60);
        const int root = keyFrom(chord.root, 40);
        // The fifth is folded separately, so it may lie below the root: for C the root is 48 and
        // the fifth 43.
        const int fifth = keyFrom(chord.root + 7, 40);
        struct BassNote {
            int at, length, key;
        };
        const std::vector<BassNote> line =
            chord.eighths == 8 ? std::vector<BassNote>{{0, 2, root}, {2, 1, root}, {3, 1, fifth}, {4, 2, root + 12}, {6, 2, fifth}}
                               : std::vector<BassNote>{{0, 2, root}, {2, 2, fifth}};
        for (const BassNote& n : line)
            bassTrack.note(BassChannel, tick + n.at * kEighth, n.length * kEighth - kEighth / 6, n.key,
                           n.at == 0 ? 100 : 84);
        tick += chord.eighths * kEighth;
    }
}

void playDrums(Track& track, int bars) {
    constexpr int kick = 36, snare = 38, closedHat = 42, openHat = 46, crash = 49;
    for (int bar = 0; bar < bars; ++bar) {
        const int start = bar * kBar;
        const bool last = bar == bars - 1;
        if (bar % 8 == 0) track.note(DrumChannel, start, kEighth, crash, 90);
        // The closing bar gets a single kick and leaves the final chord without a beat.
        if (last) {
            track.note(DrumChannel, start, kEighth, kick, 100);
            continue;
        }
        for (int eighth = 0; eighth < 8; ++eighth)
            track.note(DrumChannel, start + eighth * kEighth, kEighth / 2, eighth == 7 && bar % 4 == 3 ? openHat : closedHat,
                       eighth % 2 == 0 ? 70 : 48);
        for (int eighth : {0, 4}) track.note(DrumChannel, start + eighth * kEighth, kEighth, kick, 100);
        if (bar % 2 == 1) track.note(DrumChannel, start + 7 * kEighth, kEighth, kick, 76);
        // Every eighth bar except the last swaps the backbeat for a snare roll rising through 60,
        // 68, 76 and 84. Each stroke ends on the tick where the next begins, which relies on
        // note-offs sorting first.
        if (bar % 8 == 7)
            for (int eighth : {4, 5, 6, 7}) track.note(DrumChannel, start + eighth * kEighth, kEighth, snare, 60 + 8 * (eighth - 4));
        else
            for (int eighth : {2, 6}) track.note(DrumChannel, start + eighth * kEighth, kEighth, snare, 88);
    }
}

void setUpChannel(Track& track, const std::string& name, int channel, std::uint8_t program, std::uint8_t volume,
                  std::uint8_t pan) {
    track.name(name);
    // The drum channel sends no program change, so the program argument has no effect there.
    if (channel != DrumChannel) track.program(channel, program);
    track.control(channel, 7, volume);
    track.control(channel, 10, pan);
    track.control(channel, 91, 40);  // a little reverb
}

}  // namespace

std::vector<std::uint8_t> composeTune() {
    // The sections total 256 eighths, as do the chords below, which is the 32 bars that `end` and
    // the drums assume.
    const std::string melodyText = std::string(kMelodyA) + kMelodyEndA + kMelodyA + kMelodyEndA2 + kMelodyB +
                                   kMelodyA + kMelodyEndA3;
    const std::vector<Note> tune = melody(melodyText);
    const std::vector<Chord> progression = chords(std::string(kChordsA) + kChordsA2 + kChordsB + kChordsA);
    constexpr int bars = 32;
    constexpr int end = bars * kBar;

    Track tempo, lead, comp, bass, bells, drums;
    tempo.name("Brixel");
    // Integer division gives 454545 microseconds, stored in three bytes as 6, 239, 145.
    const std::uint32_t microsPerQuarter = 60'000'000 / kBeatsPerMinute;
    tempo.meta(0, 0x51, {std::uint8_t(microsPerQuarter >> 16), std::uint8_t(microsPerQuarter >> 8),
                         std::uint8_t(microsPerQuarter)});
    // The denominator is a power of two, so 2 means quarters; then come 24 MIDI clocks per click
    // and 8 thirty-second notes per quarter.
    tempo.meta(0, 0x58, {4, 2, 24, 8});  // 4/4
    tempo.meta(0, 0x59, {0, 0});         // C major

    setUpChannel(lead, "Flute", MelodyChannel, 73, 110, 64);
    setUpChannel(comp, "Electric piano", ChordChannel, 4, 80, 40);
    setUpChannel(bass, "Bass", BassChannel, 33, 100, 64);
    setUpChannel(bells, "Glockenspiel", BellChannel, 9, 64, 90);
    setUpChannel(drums, "Drums", DrumChannel, 0, 90, 64);

    playMelody(lead, MelodyChannel, tune, 0, end, 0, 86);
    // The glockenspiel doubles the melody from the middle part on.
    playMelody(bells, BellChannel, tune, 16 * kBar, end, 0, 50);
    playHarmony(comp, bass, progression);
    playDrums(drums, bars);

    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    Track::appendBigEndian(file, 6, 4);
    Track::appendBigEndian(file, 1, 2);  // format 1: simultaneous tracks
    // Must equal the number of tracks in the loop below.
    Track::appendBigEndian(file, 6, 2);  // tracks
    Track::appendBigEndian(file, kTicksPerQuarter, 2);
    for (const Track* track : {&tempo, &lead, &comp, &bass, &bells, &drums}) {
        const std::vector<std::uint8_t> chunk = track->chunk(end);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

}  // namespace music
