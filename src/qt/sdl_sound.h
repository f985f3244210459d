#pragma once
#include <chrono>

#include "sound/sound_devices.h"

namespace qtfront {

struct SoundOptions {
    // How long the audio device stays open after the last sound or music has ended: long enough
    // that the sounds of a running game do not reopen it each time, short enough that a waiting
    // or paused game soon leaves the machine idle.
    std::chrono::milliseconds idleClose{3000};
};

// The game's sound devices over SDL_mixer: the wave mixer and the MIDI player share one audio
// device. The mixer is not made when no audio device can be opened; the player then fails to
// open its file. SDL and SDL_mixer load on the audio thread when `prepare` asks, or else when the
// first device is made.
sound::SoundDevices makeSoundDevices(const SoundOptions& options = {});

}  // namespace qtfront
