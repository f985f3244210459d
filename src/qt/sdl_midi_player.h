#pragma once
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/sdl_audio_device.h"
#include "sound/sound_devices.h"
#include "sound/sound_font_subset.h"

typedef struct _Mix_Music Mix_Music;

namespace qtfront {

// The game's MIDI player over SDL_mixer and FluidSynth. It repeats the piece inside SDL_mixer,
// which starts each pass right after the last, where waiting for the report of the end would
// leave seconds of silence (the report comes only once the sound font's release has faded).
// SDL_mixer cannot seek in MIDI music, so every play starts the piece from its beginning.
//
// Loading a piece loads the sound font: some ten milliseconds with the game's own font, on the
// audio worker, never on the window thread. A wave asked for meanwhile starts once the piece
// has loaded; one thread fewer comes and goes at every first play. The ends of plays are
// reported to `onNotify` on the window thread.
class SdlMidiPlayer final : public QObject, public sound::MidiPlayer, private AudioClient {
public:
    explicit SdlMidiPlayer(std::shared_ptr<SdlAudioDevice> device);
    ~SdlMidiPlayer() override;

    // Reads the piece (see tk::readSuppliedFile) and checks that it is a well-formed Standard
    // MIDI File and that music can be played; the piece is loaded into the device from the bytes
    // read here when it first plays, so the file is read only once. A piece that failed as it
    // played is refused until its file changes.
    bool open(const std::string& path) override;
    void close() override;
    void play() override;
    void stop() override;
    bool stopped() const override { return !playing_; }

private:
    // The bytes of a piece and the presets it plays (none when it does more than can be
    // followed), shared by the window thread and the worker; they live as long as music loaded
    // from them.
    struct PieceData {
        std::string bytes;
        std::optional<std::vector<sound::SoundFontPreset>> presets;
    };
    using Piece = std::shared_ptr<const PieceData>;

    // These run on the worker.
    void start(unsigned play, const Piece& piece);
    void load(const Piece& piece);
    void begin();
    // `pieceRefused` when the piece itself is at fault, not the device: it is not opened again
    // until its file changes.
    void fail(bool pieceRefused);
    void synthFailedWhilePlaying();
    void halt();
    bool playing() const override { return sounding_; }
    void deviceClosing() override;
    // Wherever the synthesiser runs.
    void synthMessage(bool error, const char* text) override;

    // On the window thread: the end of a play; a failure counts only for the latest play.
    void report(unsigned play, sound::MidiNotification what, bool pieceRefused);

    std::shared_ptr<SdlAudioDevice> device_;
    // Window thread.
    std::string path_;
    std::size_t contents_ = 0;  // a hash of what the file held when it was opened
    Piece piece_;               // the piece opened
    bool playing_ = false;
    bool failed_ = false;  // the piece could not be played; nothing plays until it is opened again
    // The piece that failed while it played, and what its file held then.
    std::string refusedPath_;
    std::size_t refusedContents_ = 0;
    // Counts plays and stops, so that the report of a play that has since been stopped or
    // replaced changes nothing. Written on the window thread, read on the worker.
    std::atomic<unsigned> play_{0};
    // Worker.
    Mix_Music* music_ = nullptr;
    Piece musicPiece_;  // the piece music_ was loaded from
    bool sounding_ = false;
    // The synthesiser's messages and errors since the piece began to load; from any thread.
    std::atomic<int> synthMessages_{0};
    std::atomic<bool> synthFailed_{false};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // reset on the worker when going
};

}  // namespace qtfront
