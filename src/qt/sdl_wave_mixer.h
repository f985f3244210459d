#pragma once
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "qt/sdl_audio_device.h"
#include "sound/sound_devices.h"

struct Mix_Chunk;

namespace qtfront {

// The game's wave mixer over SDL_mixer: seven channels, each playing its waves one after the
// other from a queue of its own. SDL_mixer has no queues, so the next wave of a channel is
// started from the callback that reports the end of the one before, which is gapless.
// Everything but the answers to setActivated and openWave is done later on the device's worker.
class SdlWaveMixer final : public sound::WaveMixer, private AudioClient {
public:
    explicit SdlWaveMixer(std::shared_ptr<SdlAudioDevice> device);
    ~SdlWaveMixer() override;

    bool setActivated(bool active) override;
    Handle openWave(const std::string& path) override;
    void play(int channel, Handle wave) override;
    void freeWave(Handle wave) override;

private:
    // A loaded wave keeps its file, so that it can be loaded into the device again whenever the
    // device reopens; its chunk exists only while the device is open.
    struct Wave {
        std::string file;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        bool busy = false;
        std::deque<Mix_Chunk*> queue;
    };

    // These run on the worker.
    void start(int channel, Handle wave);
    void forget(Handle wave);
    bool playing() const override;
    void deviceClosing() override;
    void channelFinished(int channel) override;
    Mix_Chunk* chunkOf(Wave& wave);
    // Ends every channel and empties the queues.
    void haltAll();

    std::shared_ptr<SdlAudioDevice> device_;
    bool active_ = false;  // window thread
    Handle lastHandle_ = 0;  // window thread
    std::map<Handle, Wave> waves_;  // worker
    // Guards the channels, which the audio thread changes too. It is never held while calling
    // into SDL_mixer: SDL_mixer calls back with its own lock held.
    mutable std::mutex mutex_;
    std::array<Channel, SdlAudioDevice::MixerChannels> channels_;
};

}  // namespace qtfront
