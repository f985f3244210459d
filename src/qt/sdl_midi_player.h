#pragma once
#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "qt/sdl_audio_device.h"
#include "sound/sound_devices.h"

typedef struct _Mix_Music Mix_Music;

namespace qtfront {

// The game's MIDI player over SDL_mixer and FluidSynth. It repeats the piece inside SDL_mixer,
// which starts each pass right after the last, where waiting for the report of the end would
// leave seconds of silence (the report comes only once the sound font's release has faded).
// SDL_mixer cannot seek in MIDI music, so every play starts the piece from its beginning.
//
// Loading a piece loads the sound font, which takes a while: it is loaded on a thread of its
// own, away from both the window thread and the worker that plays the waves, and a play asked
// for meanwhile begins once it is ready. The ends of plays are reported to `onNotify` on the
// window thread.
class SdlMidiPlayer final : public QObject, public sound::MidiPlayer, private AudioClient {
public:
    explicit SdlMidiPlayer(std::shared_ptr<SdlAudioDevice> device);
    ~SdlMidiPlayer() override;

    // Reads the piece (see tk::readSuppliedFile) and checks that it is a Standard MIDI File and
    // that music can be played; the piece is loaded into the device from the bytes read here
    // when it first plays, so the file is read only once.
    bool open(const std::string& path) override;
    void close() override;
    void play() override;
    void stop() override;
    bool stopped() const override { return !playing_; }

private:
    // The bytes of a piece, shared by the window thread and the worker; they live as long as
    // music loaded from them.
    using Piece = std::shared_ptr<const std::string>;

    // These run on the worker.
    void start(unsigned play, const Piece& piece);
    void loaded();
    void begin();
    void fail();
    void halt();
    bool playing() const override { return sounding_; }
    void deviceClosing() override;

    // On the window thread: the end of a play; a failure counts only for the latest play.
    void report(unsigned play, sound::MidiNotification what);

    std::shared_ptr<SdlAudioDevice> device_;
    // Window thread.
    Piece piece_;  // the piece opened
    bool playing_ = false;
    bool failed_ = false;  // the piece could not be played; nothing plays until it is opened again
    // Counts plays and stops, so that the report of a play that has since been stopped or
    // replaced changes nothing. Written on the window thread, read on the worker.
    std::atomic<unsigned> play_{0};
    // Worker.
    Mix_Music* music_ = nullptr;
    Piece musicPiece_;  // the piece music_ was loaded from, or is being loaded from
    bool sounding_ = false;  // playing, or loading to play
    std::thread loader_;
    Mix_Music* loadedMusic_ = nullptr;  // the loader's result, taken once it has been joined
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // reset on the worker when going
};

}  // namespace qtfront
