#include "qt/sdl_midi_player.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "qt/sdl_library.h"
#include "sound/midi_structure.h"

namespace qtfront {
namespace {

// How many of the synthesiser's messages a piece may print, of the thousands a broken one makes.
constexpr int SynthMessageLines = 3;

// SDL_mixer repeats the piece this many times before it ends. The synthesiser counts a piece it
// cannot read as played too, and goes on to the next pass at once: without a limit it would do
// so for ever on the audio thread. Tens of thousands of passes take an instant then, and hours
// or days of a piece that plays.
constexpr int Passes = 20000;

std::optional<std::string> readPiece(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string piece{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return piece;
}

}  // namespace

SdlMidiPlayer::SdlMidiPlayer(std::shared_ptr<SdlAudioDevice> device) : device_(std::move(device)) {
    device_->addClient(*this, SdlAudioDevice::Uses::Music);
}

SdlMidiPlayer::~SdlMidiPlayer() {
    device_->postAndWait([this] {
        halt();
        deviceClosing();
        alive_.reset();
        device_->closeOnceSilent();
    });
    device_->removeClient(*this);
}

bool SdlMidiPlayer::open(const std::string& path) {
    close();
    const std::optional<std::string> piece = readPiece(path);
    if (!piece) return false;
    // A piece that failed while it played stays refused until the file holds something else.
    const std::size_t contents = std::hash<std::string_view>()(*piece);
    if (path == refusedPath_ && contents == refusedContents_) return false;
    // SDL_mixer plays files that are no music at all, and the synthesiser takes a piece it
    // cannot read for one to retry at once; so the whole piece is read through first.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece->data());
    if (const sound::MidiFault fault = sound::midiStructureFault({bytes, piece->size()}); fault != sound::MidiFault::None) {
        std::fprintf(stderr, "Brixel: the music %s is not played: it holds %s\n", path.c_str(), sound::describe(fault));
        return false;
    }
    if (device_->soundFont().empty()) return false;
    bool canPlay = false;
    device_->postAndWait([&] { canPlay = device_->open() && device_->sdl().Mix_HasMusicDecoder("MIDI"); });
    if (canPlay) {
        path_ = path;
        contents_ = contents;
    }
    return canPlay;
}

void SdlMidiPlayer::close() {
    stop();
    path_.clear();
    failed_ = false;
    device_->post([this] { deviceClosing(); });
}

void SdlMidiPlayer::play() {
    if (path_.empty() || failed_ || playing_) return;
    playing_ = true;
    const unsigned play = ++play_;
    device_->post([this, play, path = path_] { start(play, path); });
}

void SdlMidiPlayer::stop() {
    if (!playing_) return;
    playing_ = false;
    ++play_;
    device_->post([this] {
        halt();
        QMetaObject::invokeMethod(
            this, [this] { report(0, sound::MidiNotification::Stopped, false); }, Qt::QueuedConnection);
    });
}

void SdlMidiPlayer::report(unsigned play, sound::MidiNotification what, bool pieceRefused) {
    if (what == sound::MidiNotification::Failed) {
        if (play != play_) return;  // stopped or played again since
        playing_ = false;
        failed_ = true;
        if (pieceRefused) {
            refusedPath_ = path_;
            refusedContents_ = contents_;
        }
    }
    if (onNotify) onNotify(what);
}

void SdlMidiPlayer::start(unsigned play, const std::string& path) {
    if (play != play_) return;  // stopped before it could start
    if (!device_->open()) {
        fail(false);
        return;
    }
    sounding_ = true;
    if (musicPath_ == path && (music_ || loader_.joinable())) {
        // Loaded, or being loaded for an earlier play, which then begins this one.
        if (music_) begin();
        return;
    }
    deviceClosing();
    musicPath_ = path;
    synthMessages_ = 0;
    synthFailed_ = false;
    loader_ = std::thread([this, alive = std::weak_ptr<bool>(alive_)] {
        loadedMusic_ = device_->sdl().Mix_LoadMUS(musicPath_.c_str());
        device_->sdl().SDL_TLSCleanup();
        device_->post([this, alive] {
            if (!alive.expired()) loaded();
        });
    });
}

void SdlMidiPlayer::loaded() {
    if (!loader_.joinable()) return;  // the device closed meanwhile and took the result
    loader_.join();
    music_ = loadedMusic_;
    loadedMusic_ = nullptr;
    if (!music_) musicPath_.clear();
    if (sounding_) begin();
}

void SdlMidiPlayer::begin() {
    // A piece the synthesiser failed at while it loaded does not play.
    if (synthFailed_ || !music_ || device_->sdl().Mix_PlayMusic(music_, Passes) != 0) fail(synthFailed_);
}

void SdlMidiPlayer::fail(bool pieceRefused) {
    sounding_ = false;
    const unsigned play = play_;
    QMetaObject::invokeMethod(
        this, [this, play, pieceRefused] { report(play, sound::MidiNotification::Failed, pieceRefused); },
        Qt::QueuedConnection);
}

void SdlMidiPlayer::synthMessage(bool error, const char* text) {
    if (synthMessages_.fetch_add(1) < SynthMessageLines) std::fprintf(stderr, "Brixel: synthesiser: %s\n", text);
    if (error && !synthFailed_.exchange(true))
        device_->post([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) synthFailedWhilePlaying();
        });
}

void SdlMidiPlayer::synthFailedWhilePlaying() {
    if (!sounding_ || !music_) return;  // a load that failed reports itself once it has ended
    halt();
    fail(true);
}

void SdlMidiPlayer::halt() {
    if (!sounding_) return;
    sounding_ = false;
    if (device_->isOpen()) device_->sdl().Mix_HaltMusic();
}

void SdlMidiPlayer::deviceClosing() {
    if (loader_.joinable()) {
        loader_.join();
        if (loadedMusic_) device_->sdl().Mix_FreeMusic(loadedMusic_);
        loadedMusic_ = nullptr;
    }
    if (music_) device_->sdl().Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

}  // namespace qtfront
