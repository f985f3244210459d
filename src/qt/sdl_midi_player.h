#pragma once
#include <QObject>
#include <atomic>
#include <memory>
#include <string>

#include "qt/sdl_audio_device.h"
#include "sound/sound_devices.h"

typedef struct _Mix_Music Mix_Music;

namespace qtfront {

// The game's MIDI player over SDL_mixer and FluidSynth. SDL_mixer cannot seek in MIDI music, so
// every play starts the piece from its beginning, after a stop as after its end. The end of
// a play arrives on the audio thread and is passed on to `onNotify` on the window thread.
class SdlMidiPlayer final : public QObject, public sound::MidiPlayer, private AudioClient {
public:
    explicit SdlMidiPlayer(std::shared_ptr<SdlAudioDevice> device);
    ~SdlMidiPlayer() override;

    // Checks that the file is a Standard MIDI File and that the music can be played; the piece
    // itself is loaded when it first plays, as loading the sound font takes a while.
    bool open(const std::string& path) override;
    void close() override;
    void play() override;
    void stop() override;
    bool stopped() const override { return !playing_; }

private:
    bool playing() const override { return playing_; }
    void deviceClosing() override;
    void musicFinished() override;
    void finished(unsigned play);
    void halt();

    std::shared_ptr<SdlAudioDevice> device_;
    std::string path_;
    Mix_Music* music_ = nullptr;
    bool playing_ = false;
    // Counts plays and stops, so that the report of a play that has since been stopped or
    // replaced changes nothing. Read on the audio thread.
    std::atomic<unsigned> play_{0};
};

}  // namespace qtfront
