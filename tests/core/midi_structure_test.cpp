// The check of a piece of music before it reaches the synthesiser, and the presets it plays:
// small pieces built here, each broken or changed in one place, and the game's own music.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sound/midi_structure.h"

namespace {

using sound::MidiFault;
using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes bigEndian(std::uint32_t value, int bytes) {
    Bytes out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
    return out;
}

Bytes chunk(const char* type, const Bytes& data, std::uint32_t length) {
    return Bytes(type, type + 4) + bigEndian(length, 4) + data;
}
Bytes chunk(const char* type, const Bytes& data) { return chunk(type, data, std::uint32_t(data.size())); }

Bytes header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
    return chunk("MThd", bigEndian(format, 2) + bigEndian(tracks, 2) + bigEndian(division, 2));
}

// A note on and off, in running status, and the end of the track.
const Bytes notes{0x00, 0x90, 60, 100, 0x60, 60, 0, 0x00, 0xff, 0x2f, 0x00};
const Bytes endOfTrack{0x00, 0xff, 0x2f, 0x00};
const Bytes valid = header(0, 1, 96) + chunk("MTrk", notes);

TEST(MidiStructure, AcceptsWellFormedPiecesAndNamesTheFaultOfEachBrokenOne) {
    const struct {
        const char* what;
        Bytes piece;
        MidiFault fault;
    } cases[] = {
        {"minimal piece", valid, MidiFault::None},
        {"two tracks of format 1 around an unknown chunk, tempo and sysex",
         header(1, 2, 480) + chunk("MTrk", Bytes{0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20} + endOfTrack) +
             chunk("XFIH", {1, 2, 3}) + chunk("MTrk", Bytes{0x81, 0x80, 0x80, 0x00, 0xf0, 0x02, 0x7e, 0xf7} + notes),
         MidiFault::None},
        {"time-code division, longer header",
         chunk("MThd", bigEndian(0, 2) + bigEndian(1, 2) + Bytes{0xe7, 40, 0, 0}) + chunk("MTrk", notes),
         MidiFault::None},
        {"empty file", {}, MidiFault::NoHeader},
        {"another chunk first", chunk("RIFF", Bytes(6, 0)) + chunk("MTrk", notes), MidiFault::NoHeader},
        {"bad header length", chunk("MThd", Bytes{0, 0, 0, 1}) + chunk("MTrk", notes), MidiFault::HeaderLength},
        {"header length past the file", Bytes{'M', 'T', 'h', 'd', 0xff, 0xff, 0xff, 0xff, 0, 1, 0xff, 0xff, 0, 0},
         MidiFault::HeaderLength},
        {"format 3", header(3, 1, 96) + chunk("MTrk", notes), MidiFault::Format},
        {"no tracks", header(1, 0, 96), MidiFault::TrackCount},
        {"huge track count", header(1, 0xffff, 96) + chunk("MTrk", notes), MidiFault::MissingTrack},
        {"zero division", header(0, 1, 0) + chunk("MTrk", notes), MidiFault::Division},
        {"time code of no frame rate", header(0, 1, 0xe028) + chunk("MTrk", notes), MidiFault::Division},
        {"time code of no ticks a frame", header(0, 1, 0xe700) + chunk("MTrk", notes), MidiFault::Division},
        {"truncated track", Bytes(valid.begin(), valid.end() - 4), MidiFault::ChunkPastEnd},
        {"huge track length", header(0, 1, 96) + chunk("MTrk", notes, 0x7fffffff), MidiFault::ChunkPastEnd},
        {"random bytes after the header",
         header(0, 1, 96) + Bytes{0x9c, 0x03, 0xe1, 0x5a, 0x77, 0x10, 0xfe, 0x42, 0x08, 0xcd, 0x31}, MidiFault::ChunkType},
        {"running status at the start", header(0, 1, 96) + chunk("MTrk", Bytes{0x00, 60, 100} + endOfTrack),
         MidiFault::RunningStatus},
        {"running status after a meta event",
         header(0, 1, 96) + chunk("MTrk", Bytes{0x00, 0xff, 0x01, 0x01, 'a', 0x00, 60, 100} + endOfTrack),
         MidiFault::RunningStatus},
        {"unterminated delta time", header(0, 1, 96) + chunk("MTrk", {0x00, 0x90, 60, 100, 0x81, 0x82}),
         MidiFault::Quantity},
        {"delta time of five bytes",
         header(0, 1, 96) + chunk("MTrk", Bytes{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100} + endOfTrack),
         MidiFault::Quantity},
        {"meta length past its track", header(0, 1, 96) + chunk("MTrk", Bytes{0x00, 0xff, 0x01, 0x40, 'a'} + endOfTrack),
         MidiFault::EventPastEnd},
        {"sysex length past its track", header(0, 1, 96) + chunk("MTrk", {0x00, 0xf0, 0x7f, 0x7e}),
         MidiFault::EventPastEnd},
        {"note cut off by the track's end", header(0, 1, 96) + chunk("MTrk", {0x00, 0x90, 60}), MidiFault::EventPastEnd},
        {"system message in a file", header(0, 1, 96) + chunk("MTrk", Bytes{0x00, 0xf8} + endOfTrack),
         MidiFault::UnknownEvent},
        {"tempo of two bytes", header(0, 1, 96) + chunk("MTrk", Bytes{0x00, 0xff, 0x51, 0x02, 0x07, 0xa1} + endOfTrack),
         MidiFault::MetaLength},
        {"no end of track", header(0, 1, 96) + chunk("MTrk", {0x00, 0x90, 60, 100}), MidiFault::NoEndOfTrack},
        {"second announced track missing", header(1, 2, 96) + chunk("MTrk", notes), MidiFault::MissingTrack},
    };
    for (const auto& c : cases) EXPECT_EQ(sound::midiStructureFault(c.piece), c.fault) << c.what;
}

TEST(MidiStructure, AcceptsTheGamesOwnMusicAndFollowsItsPresets) {
    std::ifstream in(BRIXEL_PROGRAM_DIR "/Music.mid", std::ios::binary);
    const Bytes piece{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(piece.size(), 100u);
    EXPECT_EQ(sound::midiStructureFault(piece), MidiFault::None);
    const auto presets = sound::presetsPlayed(piece);
    ASSERT_TRUE(presets.has_value());
    EXPECT_NE(std::find(presets->begin(), presets->end(), sound::SoundFontPreset{128, 0}), presets->end())
        << "the percussion kit";
}

// Two tracks of format 1 that share their time: a program change in one applies to the notes of
// the other from its tick on.
TEST(MidiPresets, EveryProgramOfAChannelWithNotesAndProgramZeroBeforeTheFirstChange) {
    using Presets = std::vector<sound::SoundFontPreset>;
    const auto piece = [](const Bytes& first, const Bytes& second) {
        return header(1, 2, 96) + chunk("MTrk", first + endOfTrack) + chunk("MTrk", second + endOfTrack);
    };
    const Bytes program5{0x00, 0xc0, 5}, program7Later{0x60, 0xc0, 7}, noteOn{0x00, 0x90, 60, 100};
    const Bytes noteLater{0x70, 0x90, 60, 100}, drumLater{0x10, 0x99, 36, 100}, drumKit8{0x00, 0xc9, 8};
    const struct {
        const char* what;
        Bytes piece;
        std::optional<Presets> presets;
    } cases[] = {
        {"no program change: program 0", piece(noteOn, {}), Presets{{0, 0}}},
        {"a change after the first note", piece(noteOn, program7Later), Presets{{0, 0}, {0, 7}}},
        {"a change in the same tick as the first note, in another track", piece(noteOn, program5),
         Presets{{0, 0}, {0, 5}}},
        {"changes before the first note", piece(program5 + program7Later, noteLater), Presets{{0, 5}, {0, 7}}},
        {"a channel that changes program but plays nothing", piece(program5 + Bytes{0x00, 0xc1, 9}, noteLater),
         Presets{{0, 5}}},
        {"a note off as a note on of velocity 0 plays nothing", piece(Bytes{0x00, 0x91, 60, 0}, {}), Presets{}},
        {"the percussion channel plays bank 128", piece(drumKit8 + drumLater, {}), Presets{{128, 8}}},
        {"a bank select", piece(Bytes{0x00, 0xb0, 0, 1} + noteOn, {}), std::nullopt},
        {"a bank select of the fine byte", piece(Bytes{0x00, 0xb0, 32, 1} + noteOn, {}), std::nullopt},
        {"a system-exclusive message", piece(Bytes{0x00, 0xf0, 0x02, 0x7e, 0xf7} + noteOn, {}), std::nullopt},
        {"format 2: tracks one after the other",
         header(2, 2, 96) + chunk("MTrk", noteOn + endOfTrack) + chunk("MTrk", program5 + endOfTrack), std::nullopt},
        {"a broken piece", header(0, 1, 96) + chunk("MTrk", noteOn), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(sound::presetsPlayed(c.piece), c.presets) << c.what;
}

}  // namespace
