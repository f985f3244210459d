#include "qt/sdl_midi_player.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "qt/sdl_library.h"
#include "sound/midi_structure.h"
#include "toolkit/supplied_file.h"

namespace qtfront {
namespace {

// How many of the synthesiser's messages a piece may print, of the thousands a broken one makes.
constexpr int SynthMessageLines = 3;

// SDL_mixer repeats the piece this many times before it ends. The synthesiser counts a piece it
// cannot read as played too, and goes on to the next pass at once: without a limit it would do
// so for ever on the audio thread. Tens of thousands of passes take an instant then, and hours
// or days of a piece that plays.
constexpr int Passes = 20000;

// A piece of game music takes some tens of KB; a file beyond this is no piece to loop through
// a game, and reading it whole would only cost memory.
constexpr std::uintmax_t MaxPieceBytes = 4 * 1024 * 1024;

// A file in memory holding the part of the sound font that plays the presets; -1 when the font
// cannot be copied so, and the whole of it plays. The font is mapped, not read: a fallback font
// of the system may take a couple of hundred MiB.
int soundFontCopy(const std::string& fontPath, const std::vector<sound::SoundFontPreset>& presets) {
    const int font = ::open(fontPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (font < 0) return -1;
    struct stat status {};
    void* mapped = MAP_FAILED;
    if (fstat(font, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        mapped = mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, font, 0);
    ::close(font);
    if (mapped == MAP_FAILED) return -1;
    const std::string copy =
        sound::soundFontSubset({static_cast<const char*>(mapped), std::size_t(status.st_size)}, presets);
    munmap(mapped, std::size_t(status.st_size));
    if (copy.empty()) return -1;
    const int file = memfd_create("brixel-sound-font", MFD_CLOEXEC);
    if (file < 0) return -1;
    for (std::size_t written = 0; written < copy.size();) {
        const ssize_t wrote = ::write(file, copy.data() + written, copy.size() - written);
        if (wrote <= 0) {
            ::close(file);
            return -1;
        }
        written += std::size_t(wrote);
    }
    return file;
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
    if (!piece.usable()) return false;
    // A piece that failed while it played stays refused until the file holds something else.
    const std::size_t contents = std::hash<std::string_view>()(piece.bytes);
    if (path == refusedPath_ && contents == refusedContents_) return false;
    // SDL_mixer plays files that are no music at all, and the synthesiser takes a piece it
    // cannot read for one to retry at once; so the whole piece is read through first. This is
    // the one place a piece is checked before it goes to SDL_mixer.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece.bytes.data());
    if (const sound::MidiFault fault = sound::midiStructureFault({bytes, piece.bytes.size()}); fault != sound::MidiFault::None) {
        std::fprintf(stderr, "Brixel: the music %s is not played: it holds %s\n", path.c_str(), sound::describe(fault));
        return false;
    }
    if (device_->soundFont().empty()) return false;
    bool canPlay = false;
    device_->postAndWait([&] { canPlay = device_->open() && device_->sdl().Mix_HasMusicDecoder("MIDI"); });
    if (canPlay) {
        path_ = path;
        contents_ = contents;
        auto presets = sound::presetsPlayed({bytes, piece.bytes.size()});
        piece_ = std::make_shared<const PieceData>(PieceData{std::move(piece.bytes), std::move(presets)});
    }
    return canPlay;
}

void SdlMidiPlayer::close() {
    stop();
    path_.clear();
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

void SdlMidiPlayer::start(unsigned play, const Piece& piece) {
    if (play != play_) return;  // stopped before it could start
    if (!device_->open()) {
        fail(false);
        return;
    }
    sounding_ = true;
    if (musicPiece_ != piece || !music_) load(piece);
    begin();
}

void SdlMidiPlayer::load(const Piece& piece) {
    deviceClosing();
    synthMessages_ = 0;
    synthFailed_ = false;
    const SdlLibrary& sdl = device_->sdl();
    // The synthesiser keeps every sample of the font it loads, most of them never played by a
    // piece of a few instruments: it is given a copy of the font with the piece's presets alone,
    // in a file in memory that it opens by name and that goes once it has been read.
    const int fontCopy = piece->presets ? soundFontCopy(device_->soundFont(), *piece->presets) : -1;
    if (fontCopy >= 0) sdl.Mix_SetSoundFonts(("/proc/self/fd/" + std::to_string(fontCopy)).c_str());
    // SDL_mixer reads the bytes as it loads; they stay with the music.
    music_ = sdl.Mix_LoadMUS_RW(sdl.SDL_RWFromConstMem(piece->bytes.data(), int(piece->bytes.size())), 1);
    if (fontCopy >= 0) {
        sdl.Mix_SetSoundFonts(device_->soundFont().c_str());
        ::close(fontCopy);
    }
    if (music_) musicPiece_ = piece;
    // Reading the sound font leaves megabytes of its working copies freed in small pieces
    // among what it keeps: their pages go back to the system.
    malloc_trim(0);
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
    if (!sounding_ || !music_) return;  // a load that failed has reported itself
    halt();
    fail(true);
}

void SdlMidiPlayer::halt() {
    if (!sounding_) return;
    sounding_ = false;
    if (device_->isOpen()) device_->sdl().Mix_HaltMusic();
}

void SdlMidiPlayer::deviceClosing() {
    if (music_) device_->sdl().Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPiece_.reset();
}

}  // namespace qtfront
