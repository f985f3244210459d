#pragma once
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace qtfront {

// Something that plays through the audio device: the wave mixer or the MIDI player.
class AudioClient {
public:
    // Whether anything of this client still sounds or waits to sound (window thread).
    virtual bool playing() const = 0;
    // The device is about to close: free everything loaded into it (window thread).
    virtual void deviceClosing() = 0;
    // A mixer channel came to its end: on the audio thread, or inside a halting or freeing
    // call on the window thread.
    virtual void channelFinished(int /*channel*/) {}
    // The music came to its end or was halted: on the audio thread, or inside the halt.
    virtual void musicFinished() {}

protected:
    ~AudioClient() = default;
};

// The one SDL audio device that the waves and the music share. It is open only while something
// plays: an open device mixes silence many times a second, so it is closed once everything has
// ended and the idle delay has passed, and opened again by the next play. Everything the
// clients load into the device must be loaded again after it reopens.
class SdlAudioDevice : public QObject {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int OutputChannels = 2;  // 16-bit samples, interleaved
    static constexpr int MixerChannels = 7;

    // `idleClose` is how long the device stays open after the last sound has ended, so that a
    // burst of sounds does not reopen it for each one.
    explicit SdlAudioDevice(std::chrono::milliseconds idleClose);
    ~SdlAudioDevice() override;

    // Opens the device unless it is open; false when there is no usable audio output.
    bool open();
    bool isOpen() const { return open_; }
    // The General MIDI sound font the music is played with; empty when none is installed.
    const std::string& soundFont() const { return soundFont_; }

    // Something may have stopped: closes the device when no client plays, at once or after
    // the idle delay.
    void checkIdle(bool closeAtOnce = false);
    // The same, requested from any thread: it runs later on the window thread.
    void postIdleCheck();

    // A client uses either the mixer channels or the music; one client of each at a time.
    enum class Uses { Channels, Music };
    void addClient(AudioClient& client, Uses uses);
    void removeClient(AudioClient& client);

private:
    void close();
    void finishClosing();
    static void onChannelFinished(int channel);
    static void onMusicFinished();

    std::chrono::milliseconds idleClose_;
    std::string soundFont_;
    void* alsaLibrary_;
    bool open_ = false;
    QTimer idleTimer_;
    // Closing waits for the audio thread to end, which takes a buffer or two; that wait runs on
    // this thread so that the window thread never stalls on it.
    std::thread closer_;
    std::vector<AudioClient*> clients_;
    // Read on the audio thread: clients are added and removed only while nothing of theirs plays.
    std::atomic<AudioClient*> channelClient_{nullptr};
    std::atomic<AudioClient*> musicClient_{nullptr};
};

}  // namespace qtfront
