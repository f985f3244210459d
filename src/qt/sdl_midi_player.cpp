#include "qt/sdl_midi_player.h"

#include "qt/sdl_library.h"


#include <fstream>

namespace qtfront {
namespace {

// SDL_mixer accepts files that are no music at all, so the header is checked here: "MThd",
// a header of at least six bytes and at least one track.
bool isStandardMidiFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[14] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const unsigned long length = (unsigned long)header[4] << 24 | header[5] << 16 | header[6] << 8 | header[7];
    const unsigned tracks = unsigned(header[10]) << 8 | header[11];
    return std::equal(header, header + 4, "MThd") && length >= 6 && tracks >= 1;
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
    if (!isStandardMidiFile(path) || device_->soundFont().empty()) return false;
    bool canPlay = false;
    device_->postAndWait([&] { canPlay = device_->open() && device_->sdl().Mix_HasMusicDecoder("MIDI"); });
    if (canPlay) path_ = path;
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

void SdlMidiPlayer::start(unsigned play, const std::string& path) {
    if (play != play_) return;  // stopped before it could start
    if (!device_->open()) {
        fail();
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
    musicPath_.clear();
}

}  // namespace qtfront
