#include "qt/sdl_audio_device.h"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <future>

#include "qt/sdl_library.h"
#include "sound/soft_limiter.h"
#include "toolkit/supplied_file.h"

namespace qtfront {
namespace {

// SDL_mixer's finished callbacks carry no user data, and SDL_mixer drives a single device per
// process; this is how its callbacks reach the device that has it open. Set while a device
// holds SDL_mixer, from its opening until its closing has finished.
std::atomic<SdlAudioDevice*> holder{nullptr};

// The General MIDI sound fonts, best first: a small one that loads quickly, then whatever the
// system names as its default.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};

// The General MIDI fonts the distribution ships take up to some 200 MiB.
constexpr std::uintmax_t MaxSoundFontBytes = 512 * 1024 * 1024;

// FluidSynth opens the font by its name itself: it is checked as every other file the game
// reads is, so that a FIFO or a device in its place never reaches the synthesiser.
std::string installedSoundFont() {
    for (const char* path : kSoundFonts)
        if (tk::checkSuppliedFile(path, MaxSoundFontBytes).usable()) return path;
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
void* silenceAudioLibraries(const SdlLibrary& sdl) {
    sdl.SDL_LogSetOutputFunction(&ignoreSdlLog, nullptr);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return nullptr;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
    return alsa;
}

extern "C" {
using SynthLogHandler = void (*)(int level, const char* message, void* data);
void ignoreSynthMessage(int, const char*, void*) {}
}

// The synthesiser prints its messages itself unless told where they go; and with a piece it
// cannot read it prints one for every block of samples it renders. Its messages go to the
// handler instead. The library is the one SDL_mixer brought along.
void routeSynthesiserLog(void* synth, SynthLogHandler handler, void* data) {
    using SetLogFunction = SynthLogHandler (*)(int level, SynthLogHandler, void* data);
    if (auto set = reinterpret_cast<SetLogFunction>(dlsym(synth, "fluid_set_log_function")))
        for (int level = 0; level <= 4; ++level) set(level, handler, data);  // panic to debugging
}

// The synthesiser renders on SDL's audio thread alone: its own rendering threads come only with
// more than one CPU core in its settings, and SDL_mixer leaves that at one. Where it was built
// with OpenMP, though, it reads the sound font's samples in parallel, and an OpenMP runtime told
// nothing starts a worker for every core of the machine for those few milliseconds of work.
// Pieces load on this thread, which is told to take no helpers: the setting is the calling
// thread's own. The OpenMP functions are looked up through the synthesiser's own dependencies,
// so they are found only where it has them, whichever runtime it was built with. (Its other
// parallel work, mixing its effects as it renders, asks for one thread per effects group itself,
// and SDL_mixer makes one group.)
void keepSynthesiserOnOneThread(void* synth) {
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(synth, "omp_set_num_threads"))) set(1);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::chrono::milliseconds idleClose)
    : idleClose_(idleClose), soundFont_(installedSoundFont()) {
    worker_ = std::thread([this] { work(); });
}

SdlAudioDevice::~SdlAudioDevice() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    waitForWorker(workerEnded_.get_future());
    worker_.join();
}

void SdlAudioDevice::endBy(std::chrono::steady_clock::time_point deadline, std::function<void()> stuck) {
    deadline_ = deadline;
    stuck_ = std::move(stuck);
}

void SdlAudioDevice::waitForWorker(const std::future<void>& done) {
    if (!deadline_) return done.wait();
    if (done.wait_until(*deadline_) == std::future_status::timeout) stuck_();
}

void SdlAudioDevice::post(std::function<void()> task) {
    // Every task finds the libraries loaded, or known to be missing.
    std::call_once(libraryAsked_, [this] { enqueue([this] { loadLibraries(); }); });
    enqueue(std::move(task));
}

void SdlAudioDevice::loadLibraries() {
    sdl_ = SdlLibrary::load();
    if (!sdl_) return;
    alsaLibrary_ = silenceAudioLibraries(*sdl_);
    // Held open so that the handler stays set while SDL_mixer loads and frees pieces.
    synthLibrary_ = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (synthLibrary_) {
        routeSynthesiserLog(synthLibrary_, &SdlAudioDevice::onSynthMessage, this);
        keepSynthesiserOnOneThread(synthLibrary_);
    }
    // Without this hint SDL takes over SIGINT and SIGTERM, and the game would no longer end on them.
    sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void SdlAudioDevice::enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SdlAudioDevice::postAndWait(const std::function<void()>& task) {
    std::promise<void> done;
    post([&] {
        task();
        done.set_value();
    });
    waitForWorker(done.get_future());
}

void SdlAudioDevice::wakeForIdleCheck() {
    {
        std::lock_guard lock(mutex_);
        idleCheckAsked_ = true;
    }
    wake_.notify_one();
}

void SdlAudioDevice::work() {
    std::unique_lock lock(mutex_);
    const auto asked = [this] { return !tasks_.empty() || idleCheckAsked_ || quit_; };
    for (;;) {
        if (!tasks_.empty()) {
            const std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
            continue;
        }
        if (quit_) break;
        idleCheckAsked_ = false;
        lock.unlock();
        const bool idle = open_ && !clientsPlaying();
        lock.lock();
        if (asked()) continue;
        if (!idle) {
            wake_.wait(lock, asked);
        } else if (!wake_.wait_for(lock, closeOnceSilent_ ? std::chrono::milliseconds(0) : idleClose_, asked)) {
            lock.unlock();
            if (!clientsPlaying()) close();
            lock.lock();
        }
    }
    lock.unlock();
    if (open_) close();
    if (sdl_) sdl_->Mix_Quit();
    if (alsaLibrary_) dlclose(alsaLibrary_);
    if (synthLibrary_) {
        // A later device of the process routes the messages to itself again.
        routeSynthesiserLog(synthLibrary_, &ignoreSynthMessage, nullptr);
        dlclose(synthLibrary_);
    }
    // SDL keeps its error text for each thread that calls it; this thread ends here.
    if (sdl_) sdl_->SDL_TLSCleanup();
    workerEnded_.set_value();
}

bool SdlAudioDevice::clientsPlaying() const {
    return std::any_of(clients_.begin(), clients_.end(), [](const AudioClient* client) { return client->playing(); });
}

bool SdlAudioDevice::open() {
    if (open_) return true;
    if (!sdl_) return false;
    SdlAudioDevice* none = nullptr;
    if (!holder.compare_exchange_strong(none, this)) return false;
    // Prepares the MIDI decoder, which SDL_mixer would otherwise only look for at the first
    // piece it loads.
    sdl_->Mix_Init(MIX_INIT_MID);
    if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        holder = nullptr;
        return false;
    }
    if (sdl_->Mix_OpenAudio(SampleRate, AUDIO_F32SYS, OutputChannels, 1024) != 0) {
        sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        holder = nullptr;
        return false;
    }
    // All of these are reset when the device closes.
    sdl_->Mix_AllocateChannels(MixerChannels);
    if (!soundFont_.empty()) sdl_->Mix_SetSoundFonts(soundFont_.c_str());
    sdl_->Mix_ChannelFinished(&SdlAudioDevice::onChannelFinished);
    sdl_->Mix_SetPostMix(&SdlAudioDevice::limitMixedOutput, nullptr);
    open_ = true;
    return true;
}

void SdlAudioDevice::close() {
    for (AudioClient* client : clients_) client->deviceClosing();
    sdl_->Mix_ChannelFinished(nullptr);
    sdl_->Mix_SetPostMix(nullptr, nullptr);
    sdl_->Mix_CloseAudio();
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The sound font alone takes megabytes in small pieces; hand them back to the system
    // while the game waits.
    malloc_trim(0);
    open_ = false;
    closeOnceSilent_ = false;
    holder = nullptr;
}

void SdlAudioDevice::addClient(AudioClient& client, Uses uses) {
    postAndWait([&] {
        clients_.push_back(&client);
        (uses == Uses::Channels ? channelClient_ : musicClient_) = &client;
    });
}

void SdlAudioDevice::removeClient(AudioClient& client) {
    postAndWait([&] {
        clients_.erase(std::remove(clients_.begin(), clients_.end(), &client), clients_.end());
        AudioClient* expected = &client;
        channelClient_.compare_exchange_strong(expected, nullptr);
        expected = &client;
        musicClient_.compare_exchange_strong(expected, nullptr);
    });
    wakeForIdleCheck();
}

void SdlAudioDevice::onChannelFinished(int channel) {
    if (SdlAudioDevice* device = holder.load())
        if (AudioClient* client = device->channelClient_.load()) client->channelFinished(channel);
}

void SdlAudioDevice::onSynthMessage(int level, const char* message, void* device) {
    // Panic and errors, then warnings; what it says for information or debugging goes nowhere.
    constexpr int errorLevel = 1, warningLevel = 2;
    if (level > warningLevel) return;
    if (AudioClient* client = static_cast<SdlAudioDevice*>(device)->musicClient_.load())
        client->synthMessage(level <= errorLevel, message);
}

void SdlAudioDevice::limitMixedOutput(void*, unsigned char* stream, int bytes) {
    sound::softLimit(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float));
}

}  // namespace qtfront
