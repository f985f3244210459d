#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qtfront {

struct SdlLibrary;

// Something that plays through the audio device: the wave mixer or the MIDI player. Its
// methods run on the device's worker thread unless they say otherwise.
class AudioClient {
public:
    // Whether anything of this client still sounds or waits to sound.
    virtual bool playing() const = 0;
    // The device is about to close: free everything loaded into it.
    virtual void deviceClosing() = 0;
    // A mixer channel came to its end: on the audio thread, or inside a halting or freeing
    // call on the worker.
    virtual void channelFinished(int /*channel*/) {}
    // A message of the synthesiser, on whichever thread made it call: the audio thread while it
    // renders, the worker or a loader while a piece loads or frees. `error` when the synthesiser
    // failed at something, which with a piece it cannot read it does again for as long as it plays.
    virtual void synthMessage(bool /*error*/, const char* /*text*/) {}

protected:
    ~AudioClient() = default;
};

// The one SDL audio device that the waves and the music share, and the worker thread that makes
// every call into SDL_mixer: opening and closing the device takes a buffer or two, and loading
// a piece of music loads the sound font, so none of it may run on the window thread.
//
// The device is open only while something plays: an open device mixes silence many times a
// second, so it is closed once everything has ended and the idle delay has passed, and opened
// again by the next play. Everything the clients load into the device must be loaded again
// after it reopens. While the device is closed and nothing is asked of it, the worker sleeps.
class SdlAudioDevice {
public:
    static constexpr int SampleRate = 44100;
    // Samples are mixed as 32-bit floats, which do not clip while they add up; the soft
    // limiter then brings the sum below full scale.
    static constexpr int OutputChannels = 2;  // interleaved
    static constexpr int MixerChannels = 7;

    // `idleClose` is how long the device stays open after the last sound has ended, so that a
    // burst of sounds does not reopen it for each one.
    explicit SdlAudioDevice(std::chrono::milliseconds idleClose);
    ~SdlAudioDevice();

    // Runs the task on the worker, after everything asked before it. SDL and SDL_mixer are
    // loaded there before the first task runs: not before the sound is first wanted.
    void post(std::function<void()> task);
    // The same, returning once the task has run: for the few answers the game needs at once.
    void postAndWait(const std::function<void()>& task);
    // For the end of the program, on the window thread: no later wait for the worker lasts past
    // the deadline, the destructor's included. A worker still busy then is stuck in a library
    // call that never returns, and `stuck` is called instead of waiting on: it must not return.
    void endBy(std::chrono::steady_clock::time_point deadline, std::function<void()> stuck);
    // Something may have stopped playing; from any thread. The worker then checks whether the
    // device can close.
    void wakeForIdleCheck();
    // On the worker: the device closes as soon as nothing plays, without the idle delay. Asked
    // while it is closed, there is nothing to close, and a later opening keeps its idle delay.
    void closeOnceSilent() { closeOnceSilent_ = open_; }

    // On the worker: opens the device unless it is open; false when there is no usable output.
    bool open();
    bool isOpen() const { return open_; }
    // SDL and SDL_mixer, for the clients on the worker and in callbacks; set once they are
    // loaded.
    const SdlLibrary& sdl() const { return *sdl_; }
    bool libraryLoaded() const { return sdl_ != nullptr; }
    // The General MIDI sound font the music is played with; empty when none is installed.
    const std::string& soundFont() const { return soundFont_; }

    // A client uses either the mixer channels or the music; one client of each at a time.
    // Both wait for the worker.
    enum class Uses { Channels, Music };
    void addClient(AudioClient& client, Uses uses);
    void removeClient(AudioClient& client);

private:
    void enqueue(std::function<void()> task);
    void loadLibraries();
    void work();
    bool clientsPlaying() const;
    void close();
    // Waits for `done` until the deadline, if one is set; calls `stuck_` past it.
    void waitForWorker(const std::future<void>& done);
    static void onChannelFinished(int channel);
    static void onSynthMessage(int level, const char* message, void* device);
    static void limitMixedOutput(void*, unsigned char* stream, int bytes);

    const std::chrono::milliseconds idleClose_;
    const std::string soundFont_;
    // Worker state.
    const SdlLibrary* sdl_ = nullptr;
    void* alsaLibrary_ = nullptr;
    void* synthLibrary_ = nullptr;
    bool open_ = false;
    bool closeOnceSilent_ = false;
    std::vector<AudioClient*> clients_;
    std::atomic<AudioClient*> channelClient_{nullptr};  // read on the audio thread
    std::atomic<AudioClient*> musicClient_{nullptr};  // read wherever the synthesiser runs
    // Window thread.
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::function<void()> stuck_;

    std::once_flag libraryAsked_;
    std::mutex mutex_;  // guards what follows; never held while calling into SDL
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool idleCheckAsked_ = false;
    bool quit_ = false;
    std::promise<void> workerEnded_;
    std::thread worker_;
};

}  // namespace qtfront
