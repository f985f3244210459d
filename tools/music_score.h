#pragma once
#include <cstdint>
#include <vector>

namespace music {

// The game's background tune as a Standard MIDI File of format 1: a tempo track, then one track
// each for the melody, the chords, the bass, a glockenspiel that joins in later, and the drums.
// It runs a little under a minute and ends on its home chord, so that starting it again from
// the beginning makes a seamless loop.
std::vector<std::uint8_t> composeTune();

}  // namespace music
