#include "qt/sdl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace qtfront {

const SdlLibrary* SdlLibrary::load() {
    static SdlLibrary library;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // SDL_mixer needs SDL itself, which comes with it.
        void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!mixer) return;
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!sdl) return;
        loaded = true;
#define BRIXEL_FIND_SDL_FUNCTION(name)                                                             \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(#name[0] == 'M' ? mixer : sdl, #name)); \
    loaded = loaded && library.name;
        BRIXEL_SDL_FUNCTIONS(BRIXEL_FIND_SDL_FUNCTION)
#undef BRIXEL_FIND_SDL_FUNCTION
    });
    return loaded ? &library : nullptr;
}

}  // namespace qtfront
