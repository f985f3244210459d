/*
 * Checks the structure of a Standard MIDI File held in memory and works out which sound font
 * presets its notes may need. Both public queries share one pass: the header is checked first,
 * then the chunks are walked, and a fresh TrackReader goes through the events of each track. The
 * first fault ends the pass and is returned. When presets are wanted, the readers of all tracks
 * report into one PieceChannels, which is evaluated only after the whole piece has passed.
 */
#include "sound/midi_structure.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace sound {
namespace {

// The first byte is the most significant: 01 E0 gives 480. Callers pass two or four bytes, which
// fit the 32-bit result.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

// Channels count from 0 here, so 9 is the one usually called channel 10.
constexpr int PercussionChannel = 9, PercussionBank = 128;

// What the notes of a piece are played with: per channel, the programs it changes to and the
// first ticks of its notes and program changes (tracks of format 0 and 1 share their time).
struct ChannelUse {
    std::set<int> programs;
    // -1 means none seen yet; real ticks start at 0.
    long firstNote = -1, firstProgramChange = -1;
};
struct PieceChannels {
    std::map<int, ChannelUse> channels;
    bool followed = true;  // false after a bank select or a system-exclusive message

    // The caller has already checked that the data bytes of this status are there, so data[1] is
    // read only for a message that has two.
    void channelMessage(long tick, std::uint8_t status, const std::uint8_t* data) {
        ChannelUse& use = channels[status & 0x0f];
        // Keeps the smallest tick, not the first one reported: tracks are read one after another,
        // so a later track can hold an earlier event. Notes at 480 in one track and 96 in the next
        // leave 96.
        const auto first = [tick](long& at) {
            if (at < 0 || tick < at) at = tick;
        };
        switch (status & 0xf0) {
            case 0x90:
                // A note-on with velocity 0 is a note-off and plays nothing.
                if (data[1] > 0) first(use.firstNote);
                break;
            case 0xc0:
                use.programs.insert(data[0]);
                first(use.firstProgramChange);
                break;
            case 0xb0:
                // Controllers 0 and 32 are the two halves of a bank select.
                if (data[0] == 0 || data[0] == 32) followed = false;
                break;
        }
    }
};

// Reads the events of one track chunk's data, from its first delta time to its end of track;
// tells `channels` of the channel messages and system-exclusive ones, where it is given.
class TrackReader {
public:
    TrackReader(std::span<const std::uint8_t> track, PieceChannels* channels) : track_(track), channels_(channels) {}

    MidiFault read() {
        for (;;) {
            // Running out of bytes between events is a fault, because a track has to finish with
            // its end-of-track event. Bytes after that event are not looked at.
            if (at_ == track_.size()) return MidiFault::NoEndOfTrack;
            std::uint32_t delta = 0;
            if (!quantity(delta)) return MidiFault::Quantity;
            tick_ += delta;
            if (at_ == track_.size()) return MidiFault::EventPastEnd;
            // A byte without the top bit is not consumed here: it is the first data byte of a
            // message that reuses the last status. After 90 3C 40, the bytes 00 3E 40 are a delta
            // of 0 and another note-on.
            if (track_[at_] & 0x80) status_ = track_[at_++];
            else if (!runningChannelMessage_) return MidiFault::RunningStatus;
            const MidiFault fault = event();
            if (fault != MidiFault::None || ended_) return fault;
        }
    }

private:
    MidiFault event() {
        // A system-exclusive or meta event clears this, so the next event must bring its own
        // status.
        runningChannelMessage_ = status_ < 0xf0;
        if (runningChannelMessage_) {
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            const std::size_t data = (status_ & 0xf0) == 0xc0 || (status_ & 0xf0) == 0xd0 ? 1 : 2;
            if (data > track_.size() - at_) return MidiFault::EventPastEnd;
            if (channels_) channels_->channelMessage(tick_, status_, &track_[at_]);
            at_ += data;
            return MidiFault::None;
        }
        std::uint32_t length = 0;
        if (status_ == 0xf0 || status_ == 0xf7) {
            if (channels_) channels_->followed = false;
            return dataWithLength(length);
        }
        if (status_ != 0xff) return MidiFault::UnknownEvent;
        if (at_ == track_.size()) return MidiFault::EventPastEnd;
        const std::uint8_t type = track_[at_++];
        if (const MidiFault fault = dataWithLength(length); fault != MidiFault::None) return fault;
        // The meta events of a fixed length, which the synthesiser refuses when it is wrong.
        static constexpr std::pair<std::uint8_t, std::uint32_t> fixedLengths[] = {
            {0x2f, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
        for (const auto& [fixedType, fixedLength] : fixedLengths)
            if (type == fixedType && length != fixedLength) return MidiFault::MetaLength;
        // The length check above has already made sure that an end of track carries no data.
        ended_ = type == 0x2f;
        return MidiFault::None;
    }

    // A length as a variable-length quantity, then that many bytes of data.
    MidiFault dataWithLength(std::uint32_t& length) {
        if (!quantity(length)) return MidiFault::Quantity;
        return skip(length) ? MidiFault::None : MidiFault::EventPastEnd;
    }

    // At most four bytes of seven bits each, all but the last with the top bit set.
    bool quantity(std::uint32_t& value) {
        // For example, 81 48 gives 1 × 128 + 72 = 200. Four bytes hold 28 bits, so the value
        // cannot overflow; a fourth byte that still has the top bit set fails, as does a track
        // that ends midway.
        value = 0;
        for (int bytes = 0; bytes < 4 && at_ < track_.size(); ++bytes) {
            const std::uint8_t byte = track_[at_++];
            value = value << 7 | (byte & 0x7f);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }

    bool skip(std::size_t bytes) {
        // Compared with what remains, since at_ never exceeds the track's size and the subtraction
        // therefore cannot wrap.
        if (bytes > track_.size() - at_) return false;
        at_ += bytes;
        return true;
    }

    std::span<const std::uint8_t> track_;
    // Null when only the structure is checked.
    PieceChannels* channels_;
    std::size_t at_ = 0;
    long tick_ = 0;
    std::uint8_t status_ = 0;
    bool runningChannelMessage_ = false;
    bool ended_ = false;
};

bool isChunkType(std::span<const std::uint8_t> type) {
    return std::all_of(type.begin(), type.end(), [](std::uint8_t c) { return c < 0x80 && std::isprint(c); });
}

MidiFault headerFault(std::span<const std::uint8_t> piece) {
    if (piece.size() < 8 || !std::equal(piece.begin(), piece.begin() + 4, "MThd")) return MidiFault::NoHeader;
    const std::uint32_t length = bigEndian(piece.subspan(4, 4));
    // Past this line at least 14 bytes are present, which the fixed reads up to piece[13] rely on.
    if (length < 6 || length > piece.size() - 8) return MidiFault::HeaderLength;
    if (bigEndian(piece.subspan(8, 2)) > 2) return MidiFault::Format;
    if (bigEndian(piece.subspan(10, 2)) == 0) return MidiFault::TrackCount;
    const std::uint8_t high = piece[12], low = piece[13];
    // With the top bit set the division counts time code: E7 28 is -25, so 25 frames a second,
    // with 40 ticks to a frame.
    if (high & 0x80) {
        // Frames a second as a negative number, then the ticks of a frame.
        const int framesPerSecond = -std::int8_t(high);
        const bool knownRate = framesPerSecond == 24 || framesPerSecond == 25 || framesPerSecond == 29 ||
                               framesPerSecond == 30;
        if (!knownRate || low == 0) return MidiFault::Division;
    } else if (high == 0 && low == 0) {
        return MidiFault::Division;
    }
    return MidiFault::None;
}

MidiFault readPiece(std::span<const std::uint8_t> piece, PieceChannels* channels) {
    if (const MidiFault fault = headerFault(piece); fault != MidiFault::None) return fault;
    const std::uint32_t tracks = bigEndian(piece.subspan(10, 2));
    // Starts after the header's declared length, so a header longer than six bytes is stepped over
    // whole.
    std::size_t at = 8 + bigEndian(piece.subspan(4, 4));
    for (std::uint32_t found = 0; found < tracks;) {
        if (piece.size() - at < 8) return MidiFault::MissingTrack;
        const std::span<const std::uint8_t> type = piece.subspan(at, 4);
        if (!isChunkType(type)) return MidiFault::ChunkType;
        const std::uint32_t length = bigEndian(piece.subspan(at + 4, 4));
        at += 8;
        if (length > piece.size() - at) return MidiFault::ChunkPastEnd;
        if (std::equal(type.begin(), type.end(), "MTrk")) {
            if (const MidiFault fault = TrackReader(piece.subspan(at, length), channels).read(); fault != MidiFault::None)
                return fault;
            // Only MTrk chunks count towards the announced number; other chunks with a printable
            // type are skipped. Whatever follows the last announced track is not read.
            ++found;
        }
        at += length;
    }
    return MidiFault::None;
}

}  // namespace

MidiFault midiStructureFault(std::span<const std::uint8_t> piece) { return readPiece(piece, nullptr); }

std::optional<std::vector<SoundFontPreset>> presetsPlayed(std::span<const std::uint8_t> piece) {
    PieceChannels channels;
    // The tracks of format 2 are separate sequences with no common time, so their ticks cannot be
    // compared. The format is read last, once readPiece has shown that the header is there.
    if (readPiece(piece, &channels) != MidiFault::None || !channels.followed || bigEndian(piece.subspan(8, 2)) == 2)
        return std::nullopt;
    std::set<SoundFontPreset> presets;
    for (const auto& [channel, use] : channels.channels) {
        // A channel that changes program but plays no note needs no preset. A piece without notes
        // thus gives an empty list, not nullopt.
        if (use.firstNote < 0) continue;
        const int bank = channel == PercussionChannel ? PercussionBank : 0;
        // Takes in each program the channel changes to, whether or not a note follows it. Program
        // 0 is added for notes that may sound before the first change: a note at tick 0 and a
        // change to 24 at tick 96 give programs 0 and 24.
        for (int program : use.programs) presets.insert({bank, program});
        // A note in the same tick as the first program change may come before it.
        if (use.firstProgramChange < 0 || use.firstNote <= use.firstProgramChange) presets.insert({bank, 0});
    }
    return std::vector<SoundFontPreset>(presets.begin(), presets.end());
}

const char* describe(MidiFault fault) {
    switch (fault) {
        case MidiFault::None: return "a Standard MIDI File";
        case MidiFault::NoHeader: return "no MIDI header";
        case MidiFault::HeaderLength: return "a MIDI header of the wrong length";
        case MidiFault::Format: return "an unknown MIDI format";
        case MidiFault::TrackCount: return "no tracks";
        case MidiFault::Division: return "no valid time division";
        case MidiFault::MissingTrack: return "fewer tracks than its header announces";
        case MidiFault::ChunkType: return "a chunk that is no MIDI chunk";
        case MidiFault::ChunkPastEnd: return "a chunk longer than the file";
        case MidiFault::Quantity: return "a broken delta time or length";
        case MidiFault::RunningStatus: return "data without a status";
        case MidiFault::UnknownEvent: return "an unknown event";
        case MidiFault::EventPastEnd: return "an event longer than its track";
        case MidiFault::MetaLength: return "a meta event of the wrong length";
        case MidiFault::NoEndOfTrack: return "a track without its end";
    }
    // Reached only by a value that is none of the enumerators above.
    return "an unknown fault";
}

}  // namespace sound
