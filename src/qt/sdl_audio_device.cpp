#include "qt/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>

namespace qtfront {
namespace {

// SDL_mixer's finished callbacks carry no user data, and SDL_mixer drives a single device per
// process; this is how its callbacks reach the device that has it open. Set while a device
// holds SDL_mixer, from its opening until its closing has finished.
std::atomic<SdlAudioDevice*> holder{nullptr};

// The General MIDI sound fonts, best first: a small one that loads quickly, then whatever the
// system names as its default.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};

std::string installedSoundFont() {
    std::error_code error;
    for (const char* path : kSoundFonts)
        if (std::filesystem::is_regular_file(path, error)) return path;
    return {};
}

extern "C" {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
void ignoreSdlLog(void*, int, SDL_LogPriority, const char*) {}
}

// The game prints nothing in normal play, also when the machine has no sound card: SDL's own
// log goes nowhere, and so do the error lines the ALSA library writes to stderr when it finds
// no card. The library is held open, so that its handler stays set while SDL loads and
// unloads it.
void* silenceAudioLibraries() {
    SDL_LogSetOutputFunction(&ignoreSdlLog, nullptr);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return nullptr;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
    return alsa;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::chrono::milliseconds idleClose)
    : idleClose_(idleClose), soundFont_(installedSoundFont()), alsaLibrary_(silenceAudioLibraries()) {
    // Without this hint SDL takes over SIGINT and SIGTERM, and the game would no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(int(idleClose_.count()));
    connect(&idleTimer_, &QTimer::timeout, this, [this] { checkIdle(true); });
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) close();
    finishClosing();
    Mix_Quit();
    if (alsaLibrary_) dlclose(alsaLibrary_);
}

bool SdlAudioDevice::open() {
    if (open_) return true;
    finishClosing();
    SdlAudioDevice* none = nullptr;
    if (!holder.compare_exchange_strong(none, this)) return false;
    // Prepares the MIDI decoder, which SDL_mixer would otherwise only look for at the first
    // piece it loads; it stays prepared until the device object goes.
    Mix_Init(MIX_INIT_MID);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        holder = nullptr;
        return false;
    }
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, OutputChannels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        holder = nullptr;
        return false;
    }
    // Both are reset when the device closes.
    Mix_AllocateChannels(MixerChannels);
    if (!soundFont_.empty()) Mix_SetSoundFonts(soundFont_.c_str());
    Mix_ChannelFinished(&SdlAudioDevice::onChannelFinished);
    Mix_HookMusicFinished(&SdlAudioDevice::onMusicFinished);
    open_ = true;
    return true;
}

void SdlAudioDevice::checkIdle(bool closeAtOnce) {
    if (!open_) return;
    for (const AudioClient* client : clients_)
        if (client->playing()) {
            idleTimer_.stop();
            return;
        }
    if (closeAtOnce || idleClose_.count() <= 0) close();
    else idleTimer_.start();
}

void SdlAudioDevice::postIdleCheck() {
    QMetaObject::invokeMethod(this, [this] { checkIdle(); }, Qt::QueuedConnection);
}

void SdlAudioDevice::close() {
    idleTimer_.stop();
    for (AudioClient* client : clients_) client->deviceClosing();
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    open_ = false;
    closer_ = std::thread([] {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The sound font alone takes megabytes in small pieces; hand them back to the system
        // while the game waits.
        malloc_trim(0);
    });
}

void SdlAudioDevice::finishClosing() {
    if (!closer_.joinable()) return;
    closer_.join();
    holder = nullptr;
}

void SdlAudioDevice::addClient(AudioClient& client, Uses uses) {
    clients_.push_back(&client);
    (uses == Uses::Channels ? channelClient_ : musicClient_) = &client;
}

void SdlAudioDevice::removeClient(AudioClient& client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), &client), clients_.end());
    AudioClient* expected = &client;
    channelClient_.compare_exchange_strong(expected, nullptr);
    expected = &client;
    musicClient_.compare_exchange_strong(expected, nullptr);
}

void SdlAudioDevice::onChannelFinished(int channel) {
    if (SdlAudioDevice* device = holder.load())
        if (AudioClient* client = device->channelClient_.load()) client->channelFinished(channel);
}

void SdlAudioDevice::onMusicFinished() {
    if (SdlAudioDevice* device = holder.load())
        if (AudioClient* client = device->musicClient_.load()) client->musicFinished();
}

}  // namespace qtfront
