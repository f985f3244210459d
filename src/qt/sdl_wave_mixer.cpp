/*
 * Plays waves on a fixed set of channels by posting work from the window thread to the device's
 * worker. The worker alone touches the wave map and turns a wave's bytes into a chunk at its first
 * play. A channel's busy flag and queue are shared with the callback that reports a finished
 * channel, hence the mutex. A wave must leave the queues before its chunk is freed, since they
 * hold bare pointers.
 */
#include "qt/sdl_wave_mixer.h"

#include "qt/sdl_library.h"
#include "toolkit/supplied_file.h"

#include <algorithm>

namespace qtfront {
namespace {

// The game's own waves are at most a few hundred KB; a wave beyond this is no sound effect,
// and holding it would only cost memory.
constexpr std::uintmax_t MaxWaveFileBytes = 8 * 1024 * 1024;

// Whether SDL can decode the file as a wave; this needs no open device.
bool isUsableWave(const SdlLibrary& sdl, const std::string& file) {
    if (file.empty()) return false;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close the memory stream even when decoding fails, so only the samples are left
    // to free. The size limit on files keeps the cast to int in range.
    if (!sdl.SDL_LoadWAV_RW(sdl.SDL_RWFromConstMem(file.data(), int(file.size())), 1, &spec, &samples, &length)) return false;
    sdl.SDL_FreeWAV(samples);
    return length > 0;
}

}  // namespace

SdlWaveMixer::SdlWaveMixer(std::shared_ptr<SdlAudioDevice> device) : device_(std::move(device)) {
    device_->addClient(*this, SdlAudioDevice::Uses::Channels);
}

SdlWaveMixer::~SdlWaveMixer() {
    // Waits because the task uses this object, which must outlive it.
    device_->postAndWait([this] {
        deviceClosing();
        device_->closeOnceSilent();
    });
    device_->removeClient(*this);
}

bool SdlWaveMixer::setActivated(bool active) {
    if (!active) {
        active_ = false;
        device_->post([this] {
            haltAll();
            device_->closeOnceSilent();
        });
        return true;
    }
    // The worker writes active_ while this thread waits for it, so the two never touch it at once.
    device_->postAndWait([this] { active_ = device_->open(); });
    return active_;
}

sound::WaveMixer::Handle SdlWaveMixer::openWave(const std::string& path) {
    // Anything that is not read counts as a missing wave.
    std::string file = tk::readSuppliedFile(path, MaxWaveFileBytes).bytes;
    bool usable = false;
    device_->postAndWait([&] { usable = device_->libraryLoaded() && isUsableWave(device_->sdl(), file); });
    if (!usable) return 0;
    // Counting starts at 1, which leaves 0 to mean failure.
    const Handle handle = ++lastHandle_;
    device_->post([this, handle, file = std::move(file)]() mutable { waves_[handle].file = std::move(file); });
    return handle;
}

void SdlWaveMixer::play(int channel, Handle wave) {
    if (!active_ || channel < 0 || channel >= int(channels_.size())) return;
    device_->post([this, channel, wave] { start(channel, wave); });
}

void SdlWaveMixer::freeWave(Handle wave) {
    device_->post([this, wave] { forget(wave); });
}

void SdlWaveMixer::start(int channel, Handle wave) {
    const auto found = waves_.find(wave);
    // The handle is looked up first, so a freed wave does not reopen a device that has closed.
    if (found == waves_.end() || !device_->open()) return;
    Mix_Chunk* chunk = chunkOf(found->second);
    if (!chunk) return;
    bool startNow = false;
    {
        std::lock_guard lock(mutex_);
        Channel& queued = channels_[std::size_t(channel)];
        // Two plays in a row on an idle channel: the first sets busy and starts, the second finds
        // busy set and queues its chunk for channelFinished to take.
        if (queued.busy) queued.queue.push_back(chunk);
        else startNow = queued.busy = true;
    }
    // Zero loops plays the wave once, and -1 sets no time limit. If it fails, busy must be
    // cleared, or later waves would queue behind a sound that never ends.
    if (startNow && device_->sdl().Mix_PlayChannelTimed(channel, chunk, 0, -1) < 0) {
        std::lock_guard lock(mutex_);
        channels_[std::size_t(channel)].busy = false;
    }
}

void SdlWaveMixer::forget(Handle wave) {
    const auto found = waves_.find(wave);
    if (found == waves_.end()) return;
    if (Mix_Chunk* chunk = found->second.chunk) {
        {
            std::lock_guard lock(mutex_);
            // One chunk may be queued several times and on several channels; a pointer left behind
            // would be played after it was freed.
            for (Channel& channel : channels_)
                channel.queue.erase(std::remove(channel.queue.begin(), channel.queue.end(), chunk), channel.queue.end());
        }
        // Halts the channels still playing it, which then go on with their queues.
        device_->sdl().Mix_FreeChunk(chunk);
    }
    waves_.erase(found);
}

bool SdlWaveMixer::playing() const {
    std::lock_guard lock(mutex_);
    return std::any_of(channels_.begin(), channels_.end(), [](const Channel& channel) { return channel.busy; });
}

void SdlWaveMixer::deviceClosing() {
    haltAll();
    // The entries stay, so handles remain valid and chunkOf loads the chunks anew after a
    // reopening.
    for (auto& [handle, wave] : waves_) {
        if (wave.chunk) device_->sdl().Mix_FreeChunk(wave.chunk);
        wave.chunk = nullptr;
    }
}

void SdlWaveMixer::haltAll() {
    {
        std::lock_guard lock(mutex_);
        for (Channel& channel : channels_) channel.queue.clear();
    }
    // Reports every channel it stops as finished; with the queues empty nothing starts again.
    if (device_->isOpen()) device_->sdl().Mix_HaltChannel(-1);
}

void SdlWaveMixer::channelFinished(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    Mix_Chunk* next = nullptr;
    {
        std::lock_guard lock(mutex_);
        Channel& finished = channels_[std::size_t(channel)];
        if (finished.queue.empty()) {
            finished.busy = false;
        } else {
            // busy stays set while the next wave starts, so a play arriving in between joins the
            // queue instead of taking the channel.
            next = finished.queue.front();
            finished.queue.pop_front();
        }
    }
    if (next && device_->sdl().Mix_PlayChannelTimed(channel, next, 0, -1) >= 0) return;
    if (next) {
        std::lock_guard lock(mutex_);
        channels_[std::size_t(channel)].busy = false;
        // With nothing sounding, no further callback would come to drain the rest of the queue.
        channels_[std::size_t(channel)].queue.clear();
    }
    device_->wakeForIdleCheck();
}

Mix_Chunk* SdlWaveMixer::chunkOf(Wave& wave) {
    // A failed load leaves the chunk null, so the next play tries again.
    if (!wave.chunk) wave.chunk = device_->sdl().Mix_LoadWAV_RW(device_->sdl().SDL_RWFromConstMem(wave.file.data(), int(wave.file.size())), 1);
    return wave.chunk;
}

}  // namespace qtfront
