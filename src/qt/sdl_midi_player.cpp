#include "qt/sdl_midi_player.h"

#include <SDL_mixer.h>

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
    if (device_->isOpen()) {
        if (playing_) halt();
        deviceClosing();
    }
    device_->removeClient(*this);
    device_->checkIdle(true);
}

bool SdlMidiPlayer::open(const std::string& path) {
    close();
    if (!isStandardMidiFile(path) || device_->soundFont().empty() || !device_->open()) return false;
    const bool canPlay = Mix_HasMusicDecoder("MIDI");
    device_->checkIdle();
    if (canPlay) path_ = path;
    return canPlay;
}

void SdlMidiPlayer::close() {
    if (playing_) halt();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    path_.clear();
    device_->checkIdle();
}

void SdlMidiPlayer::play() {
    if (path_.empty() || playing_ || !device_->open()) return;
    if (!music_) music_ = Mix_LoadMUS(path_.c_str());
    // Counted before it starts, since a piece that ends at once reports its end at once.
    ++play_;
    playing_ = true;
    if (!music_ || Mix_PlayMusic(music_, 0) != 0) {
        ++play_;
        playing_ = false;
        device_->checkIdle();
    }
}

void SdlMidiPlayer::stop() {
    if (!playing_) return;
    halt();
    device_->checkIdle();
}

void SdlMidiPlayer::halt() {
    ++play_;
    playing_ = false;
    // Reports the end of the music, which comes back as a notification.
    Mix_HaltMusic();
}

void SdlMidiPlayer::deviceClosing() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMidiPlayer::musicFinished() {
    const unsigned play = play_;
    QMetaObject::invokeMethod(this, [this, play] { finished(play); }, Qt::QueuedConnection);
}

void SdlMidiPlayer::finished(unsigned play) {
    if (play == play_) playing_ = false;
    if (onNotify) onNotify();
    // After the notification, which may well have started the music again.
    device_->checkIdle();
}

}  // namespace qtfront
