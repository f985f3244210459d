#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace sound {

// The seven sounds; each kind is loaded from its own file and always played on the channel of
// the same number, so different sounds overlap while repeats of one sound queue up.
enum SoundKind { SoundStart = 0, SoundPut, SoundLine, SoundWarning, SoundFull, SoundInsect, SoundBest };
constexpr int SoundKindCount = 7;

inline const std::array<const char*, SoundKindCount>& soundFileNames() {
    static constexpr std::array<const char*, SoundKindCount> names{
        "SoundStart.wav", "SoundPut.wav",   "SoundLine.wav", "SoundWarning.wav",
        "SoundFull.wav",  "SoundInsect.wav", "SoundBest.wav"};
    return names;
}

// A mixer of wave sounds on channels, each channel with its own queue.
class WaveMixer {
public:
    using Handle = int;  // 0 is no sound
    virtual ~WaveMixer() = default;
    // Opens (true) or releases (false) the output device; false when opening failed.
    virtual bool setActivated(bool active) = 0;
    // Loads a PCM wave file; 0 when it is missing or unusable.
    virtual Handle openWave(const std::string& path) = 0;
    // Queues the wave on the channel behind whatever is playing or queued there.
    virtual void play(int channel, Handle wave) = 0;
    virtual void freeWave(Handle wave) = 0;
};

// Why a play of the music ended.
enum class MidiNotification {
    Stopped,  // stop() ended it, as asked
    Failed,   // the piece could not be played
};

// A MIDI sequencer playing one file.
class MidiPlayer {
public:
    virtual ~MidiPlayer() = default;
    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    // Plays the piece from its beginning and repeats it without a gap until it is stopped.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool stopped() const = 0;
    // Called later on the window thread, never inside play() or stop(), for each play that
    // ended: after a stop as after a failure.
    std::function<void(MidiNotification)> onNotify;
};

// How the program makes its devices; either may give nothing when the device cannot be had.
struct SoundDevices {
    std::function<std::unique_ptr<WaveMixer>()> createMixer;
    std::function<std::unique_ptr<MidiPlayer>()> createMidiPlayer;
    // Does in the background what making the devices needs (loading the sound libraries) and
    // then calls `ready`, later and on the window thread; the devices are then made without a
    // wait. May be empty: the devices are then made without preparing.
    std::function<void(std::function<void()> ready)> prepare;
    // For the end of the program, before the devices are released: no later wait for the sound
    // system lasts past the deadline. A sound library stuck in a call that never returns would
    // hold the program for ever; `stuck` is called instead, and must end the program.
    std::function<void(std::chrono::steady_clock::time_point deadline, std::function<void()> stuck)> endBy;
};

}  // namespace sound
