#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sound/sound_font_subset.h"

namespace sound {

// Why a piece of music cannot be played. The synthesiser checks no more than the header before
// it plays, and a piece it then fails to read makes it retry for ever on the audio thread; so a
// piece is read through once here, and refused unless every chunk and event is where it belongs.
enum class MidiFault {
    None,
    NoHeader,        // the file does not begin with an "MThd" chunk
    HeaderLength,    // a header chunk shorter than six bytes, or longer than the file
    Format,          // a format other than 0, 1 and 2
    TrackCount,      // no track at all
    Division,        // zero ticks a quarter note, or a time-code division of no known frame rate
    MissingTrack,    // fewer track chunks than the header announces
    ChunkType,       // a chunk whose type is not four letters
    ChunkPastEnd,    // a chunk whose length runs past the end of the file
    Quantity,        // a delta time or length longer than four bytes or cut off by its track's end
    RunningStatus,   // data bytes without a channel message before them
    UnknownEvent,    // a status byte that no event in a file may have
    EventPastEnd,    // an event whose data runs past the end of its track
    MetaLength,      // an end of track, tempo, time or key signature of the wrong length
    NoEndOfTrack,    // a track that ends without its end-of-track event
};

MidiFault midiStructureFault(std::span<const std::uint8_t> piece);

// The presets a well-formed piece plays its notes with: every program a channel with notes
// changes to, and program 0 where a note may come before the channel's first program change,
// all of bank 128 on the percussion channel (the tenth) and of bank 0 on the others. None when
// the piece selects banks or sends system-exclusive messages (which can select banks and
// percussion channels too), or is of format 2, whose tracks do not share their time.
std::optional<std::vector<SoundFontPreset>> presetsPlayed(std::span<const std::uint8_t> piece);

// A few words for the one line that says why a piece was refused.
const char* describe(MidiFault fault);

}  // namespace sound
