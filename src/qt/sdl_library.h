#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

namespace qtfront {

// The functions of SDL and SDL_mixer that the sound back end calls.
#define BRIXEL_SDL_FUNCTIONS(X)                                                                     \
    X(SDL_SetHint) X(SDL_LogSetOutputFunction) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)           \
    X(SDL_RWFromConstMem) X(SDL_LoadWAV_RW) X(SDL_FreeWAV) X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) \
    X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_SetSoundFonts) X(Mix_ChannelFinished)          \
    X(Mix_SetPostMix) X(Mix_HasMusicDecoder) X(Mix_LoadMUS_RW) X(Mix_FreeMusic) X(Mix_PlayMusic)   \
    X(Mix_HaltMusic) X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) \
    X(SDL_TLSCleanup)

// SDL and SDL_mixer, loaded when the sound is first wanted instead of with the program:
// SDL_mixer brings FluidSynth and some forty more libraries, which the system would otherwise
// load and link before the program's first line runs.
struct SdlLibrary {
#define BRIXEL_DECLARE_SDL_FUNCTION(name) decltype(&::name) name = nullptr;
    BRIXEL_SDL_FUNCTIONS(BRIXEL_DECLARE_SDL_FUNCTION)
#undef BRIXEL_DECLARE_SDL_FUNCTION

    // Loads both libraries once per process and keeps them; nothing when either or one of
    // their functions is missing.
    static const SdlLibrary* load();
};

}  // namespace qtfront
