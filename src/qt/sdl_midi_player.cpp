#include "qt/sdl_midi_player.h"

#include "qt/sdl_library.h"
#include "toolkit/supplied_file.h"

#include <algorithm>

namespace qtfront {
namespace {

// A piece of game music takes some tens of KB; a file beyond this is no piece to loop through
// a game, and reading it whole would only cost memory.
constexpr std::uintmax_t MaxPieceBytes = 4 * 1024 * 1024;

// Whether the bytes read are a piece that may be loaded: every check of a piece before it goes
// to SDL_mixer is made here. SDL_mixer accepts files that are no music at all, so the header is
// checked: "MThd", a header of at least six bytes and at least one track.
bool isStandardMidiFile(const std::string& piece) {
    if (piece.size() < 14) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(piece[i]); };
    const unsigned long length = (unsigned long)byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7);
    const unsigned tracks = unsigned(byte(10)) << 8 | byte(11);
    return piece.compare(0, 4, "MThd") == 0 && length >= 6 && tracks >= 1;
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
    // A file that is not read counts as a missing one.
    tk::SuppliedFile piece = tk::readSuppliedFile(path, MaxPieceBytes);
    if (!piece.usable() || !isStandardMidiFile(piece.bytes) || device_->soundFont().empty()) return false;
    bool canPlay = false;
    device_->postAndWait([&] { canPlay = device_->open() && device_->sdl().Mix_HasMusicDecoder("MIDI"); });
    if (canPlay) piece_ = std::make_shared<const std::string>(std::move(piece.bytes));
    return canPlay;
}

void SdlMidiPlayer::close() {
    stop();
    piece_.reset();
    failed_ = false;
    device_->post([this] { deviceClosing(); });
}

void SdlMidiPlayer::play() {
    if (!piece_ || failed_ || playing_) return;
    playing_ = true;
    const unsigned play = ++play_;
    device_->post([this, play, piece = piece_] { start(play, piece); });
}

void SdlMidiPlayer::stop() {
    if (!playing_) return;
    playing_ = false;
    ++play_;
    device_->post([this] {
        halt();
        QMetaObject::invokeMethod(
            this, [this] { report(0, sound::MidiNotification::Stopped); }, Qt::QueuedConnection);
    });
}

void SdlMidiPlayer::report(unsigned play, sound::MidiNotification what) {
    if (what == sound::MidiNotification::Failed) {
        if (play != play_) return;  // stopped or played again since
        playing_ = false;
        failed_ = true;
    }
    if (onNotify) onNotify(what);
}

void SdlMidiPlayer::start(unsigned play, const Piece& piece) {
    if (play != play_) return;  // stopped before it could start
    if (!device_->open()) {
        fail();
        return;
    }
    sounding_ = true;
    if (musicPiece_ == piece && (music_ || loader_.joinable())) {
        // Loaded, or being loaded for an earlier play, which then begins this one.
        if (music_) begin();
        return;
    }
    deviceClosing();
    musicPiece_ = piece;
    loader_ = std::thread([this, alive = std::weak_ptr<bool>(alive_)] {
        const SdlLibrary& sdl = device_->sdl();
        loadedMusic_ = sdl.Mix_LoadMUS_RW(sdl.SDL_RWFromConstMem(musicPiece_->data(), int(musicPiece_->size())), 1);
        sdl.SDL_TLSCleanup();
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
    if (!music_) musicPiece_.reset();
    if (sounding_) begin();
}

void SdlMidiPlayer::begin() {
    // -1: the piece repeats until it is halted.
    if (!music_ || device_->sdl().Mix_PlayMusic(music_, -1) != 0) fail();
}

void SdlMidiPlayer::fail() {
    sounding_ = false;
    const unsigned play = play_;
    QMetaObject::invokeMethod(
        this, [this, play] { report(play, sound::MidiNotification::Failed); }, Qt::QueuedConnection);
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
    musicPiece_.reset();
}

}  // namespace qtfront
